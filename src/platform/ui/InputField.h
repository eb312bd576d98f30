#pragma once
// InputField: editable one-line text. A press on it gives it the keyboard focus; typed text is
// inserted at the caret; Backspace and Delete remove the character before or after it; Left,
// Right, Home and End move it; Return or a press elsewhere ends the edit. Texts are UTF-8 and
// the caret always stands between whole characters.

#include <functional>
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

class InputField : public ComponentBase<InputField, Graphic> {
  public:
    std::string text;
    float fontSize = 28;
    Color textColor = Color::Black();
    Color background = Color::White();
    size_t characterLimit = 0;  // 0: no limit (characters, not bytes)
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    // Replaces the text and puts the caret at its end (no callbacks).
    void SetText(std::string value);
    bool focused() const;
    // Byte offset of the caret in text.
    size_t caret() const { return caret_ > text.size() ? text.size() : caret_; }
    // Takes the keyboard focus (the caret goes to the end of the text).
    void Focus();
    // Gives the focus up and reports the end of the edit.
    void Blur();

    unsigned PointerEvents() const override { return kPointerDown; }
    void OnPointerDown(const PointerEvent&) override { Focus(); }
    void OnTextInput(const std::string& utf8) override;
    void OnKey(int key) override;
    void OnDisable() override;
    void OnFocusLost() override;
    void Draw(DrawContext& ctx) const override;

  private:
    size_t caret_ = 0;
};

}  // namespace Platform
