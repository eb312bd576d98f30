#pragma once
// InputField: editable one-line text. A press on it gives it the keyboard focus and puts the
// caret under the pointer; a double click selects the whole text. Typed text replaces the
// selection or goes in at the caret; Backspace and Delete remove the selection or the character
// before or after the caret; Left, Right, Home and End move the caret, with Shift they extend
// the selection; Ctrl+A selects everything; Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste
// through the engine's clipboard; Tab and Shift+Tab move the focus to the next or previous
// shown field (selecting its text); Return or a press elsewhere ends the edit. The focused
// field draws a blinking caret and its selection. Texts are UTF-8 and the caret always stands
// between whole characters. Keys it has no use for go on as shortcuts.
//
// Sections: text and focus, selection, input hooks, drawing.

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
    Color selectionColor = Color{0.55f, 0.75f, 1, 1};
    size_t characterLimit = 0;  // 0: no limit (characters, not bytes)
    // What the field is for, so that a phone's on-screen keyboard can fit it (the field itself
    // takes any text): words, whole numbers, numbers with a decimal point, or those with a sign.
    enum class Content { Text, WholeNumber, Decimal, SignedDecimal };
    Content content = Content::Text;
    // Above 0: Tab and Shift+Tab keep to the shown fields under this field's ancestor so many
    // levels up (a form of its own); 0: every shown field of the scene.
    int tabScopeUp = 0;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    // Seconds of one caret blink: shown for the first half, hidden for the second.
    static constexpr double kBlinkSeconds = 1.0;
    // Two presses closer than this in time make a double click.
    static constexpr double kDoubleClickSeconds = 0.4;

    // --- Text and focus ---
    // Replaces the text and puts the caret at its end (no callbacks).
    void SetText(std::string value);
    bool focused() const;
    // Byte offset of the caret in text.
    size_t caret() const { return caret_ > text.size() ? text.size() : caret_; }
    // Takes the keyboard focus (the caret goes to the end of the text).
    void Focus();
    // Gives the focus up and reports the end of the edit.
    void Blur();

    // --- Selection (byte offsets; empty when start equals end) ---
    size_t selectionStart() const;
    size_t selectionEnd() const;
    std::string SelectedText() const;
    // Selects the whole text, the caret at its end.
    void SelectAll();
    // The byte offset between characters nearest to a screen point's horizontal position.
    size_t OffsetAt(Vec2 screenPoint) const;
    // True while the caret is drawn (focused, in the shown half of its blink).
    bool CaretShown() const;

    // --- Input hooks ---
    unsigned PointerEvents() const override { return kPointerDown; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnTextInput(const std::string& utf8) override;
    bool OnKey(int key) override;
    void OnDisable() override;
    void OnFocusLost() override;

    // --- Drawing ---
    void Draw(DrawContext& ctx) const override;

  private:
    // Replaces the selection (or inserts at the caret) with text, within the character limit.
    void Insert(const std::string& utf8);
    // Removes the selection; false when there is none.
    bool EraseSelection();
    // Moves the caret, extending the selection when extend, else collapsing it.
    void MoveCaret(size_t to, bool extend);
    // Focuses the next (or previous) shown field of the scene, with its text selected.
    void FocusNeighbour(bool backwards);
    // Screen x of the left end of the text, which is drawn centred.
    float TextLeft(float centreX, float scale) const;
    void Changed();
    void Touched() const;  // restarts the caret's blink

    size_t caret_ = 0;
    size_t anchor_ = 0;              // the selection's other end
    mutable double blinkStart_ = 0;  // clock time the blink restarted
    double lastPress_ = -1;          // clock time of the last press, for double clicks
};

}  // namespace Platform
