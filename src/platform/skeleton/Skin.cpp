/*
 * Stores attachments under slot index and name together, so one name can mean different things in
 * different slots.
 */
#include "platform/skeleton/Skin.h"

namespace Platform {

void Skin::SetAttachment(int slotIndex, const std::string& attachmentName,
                         AttachmentRef attachment) {
    // Setting an empty attachment removes the entry, so no empty one is ever stored.
    if (!attachment) {
        auto it = attachments_.find(KeyView{slotIndex, attachmentName});
        if (it != attachments_.end()) attachments_.erase(it);
        return;
    }
    attachments_.insert_or_assign(Key{slotIndex, attachmentName}, std::move(attachment));
}

void Skin::AddSkin(const Skin& other) {
    // Avoids inserting into the map while looping over it.
    if (&other == this) return;
    for (const auto& [key, attachment] : other.attachments_)
        attachments_.insert_or_assign(key, attachment);
}

const AttachmentRef& Skin::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    // A miss needs something lasting to refer to.
    static const AttachmentRef none;
    auto it = attachments_.find(KeyView{slotIndex, attachmentName});
    return it == attachments_.end() ? none : it->second;
}

}  // namespace Platform
