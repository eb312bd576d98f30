#pragma once
// WebTextField: typing into the engine's text fields in the page, with a phone's on-screen
// keyboard or an input method. While an InputField has the keyboard focus, the page's hidden
// <input> (index.html) lies over it, with a keyboard that fits the field's content, and holds
// the browser's focus, so that a phone opens its keyboard and scrolls the field into view; it
// mirrors the field's text and caret. Whatever changes the hidden input's text (keys, an input
// method's composition, Backspace, a paste) comes back as one edit of the field: the characters
// from..to replaced by a text, then the hidden input's selection. Return and the other keys go the
// usual way (WebInput). When the field loses the focus the hidden input gives the browser's focus
// up and the keyboard closes. Internal to the web backend.

#include <string>

#include "platform/backend/Letterbox.h"

namespace Platform {

class Engine;
class InputField;

class WebTextField {
  public:
    explicit WebTextField(Engine& engine) : engine_(engine) {}
    WebTextField(const WebTextField&) = delete;
    WebTextField& operator=(const WebTextField&) = delete;
    ~WebTextField();

    // Once a frame: shows the hidden input over the focused field (css: where the reference
    // screen lies in CSS pixels) with the field's text and selection, or hides it when no field
    // has the focus. Tells the page only what changed.
    void Sync(const Letterbox& css);

    // From the page: replaces the characters from..to (counted in characters, not bytes) of the
    // field's text with utf8, then selects the characters start..end (the caret at end). Dropped
    // unless the field the page shows is still the focused one, so that an edit never reaches a
    // screen as a shortcut. The page hears the field's text and selection after the edit at once (a
    // full field may have refused some of it).
    void Edit(int from, int to, const std::string& utf8, int start, int end);

  private:
    struct Shown {
        float x = 0, y = 0, width = 0, height = 0;  // CSS pixels, top-left
        std::string text;
        size_t start = 0, end = 0;  // the selection in characters
        int content = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown Describe(const InputField& field, const Letterbox& css);
    InputField* Focused() const;
    // Tells the page the field's place, text and selection when they changed (or always).
    void Show(InputField& field, bool always);
    void Hide();

    Engine& engine_;
    Letterbox css_;
    InputField* field_ = nullptr;  // the field the hidden input stands for
    Shown shown_;
};

}  // namespace Platform
