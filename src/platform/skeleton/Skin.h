#pragma once
// Skin: a named set of attachments keyed by (slot index, attachment name). A skeleton looks an
// attachment up in its current skin first, then in its data's default skin.

#include <map>
#include <string>
#include <string_view>

#include "platform/skeleton/Attachment.h"

namespace Platform {

class Skin {
  public:
    struct Key {
        int slotIndex;
        std::string name;
    };
    struct KeyView {
        int slotIndex;
        std::string_view name;
    };
    // Orders keys by slot, then name; finds by a view without building a string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.slotIndex != b.slotIndex) return a.slotIndex < b.slotIndex;
            return std::string_view(a.name) < std::string_view(b.name);
        }
    };
    using Map = std::map<Key, AttachmentRef, KeyLess>;

    explicit Skin(std::string skinName) : name_(std::move(skinName)) {}

    const std::string& name() const { return name_; }
    // Puts an attachment at (slot index, name), replacing the one there; nullptr removes it.
    void SetAttachment(int slotIndex, const std::string& attachmentName, AttachmentRef attachment);
    // Puts every attachment of another skin into this one, replacing those at the same keys.
    void AddSkin(const Skin& other);
    // The attachment at (slot index, name), or nullptr.
    const AttachmentRef& GetAttachment(int slotIndex, std::string_view attachmentName) const;
    // Every attachment with its key, by slot and then name.
    const Map& Attachments() const { return attachments_; }
    int Count() const { return static_cast<int>(attachments_.size()); }

  private:
    std::string name_;
    Map attachments_;
};

}  // namespace Platform
