/*
 * Mirrors the focused text field to the page's hidden input and applies the page's edits to that
 * field. Sync describes the field each frame, and Show passes the description on only when it
 * differs from the last one sent. Edits arrive through kolvar_text_edit, and Edit replays them as
 * key presses on the field, then sends the result back. field_ and shown_ record what the page was
 * last told.
 */
#include "platform/web/WebTextField.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/InputField.h"

namespace Platform {
namespace {

// Counts the characters that start within the first bytes of text by skipping UTF-8 continuation
// bytes (binary 10xxxxxx). In "né", stored as 6E C3 A9, offset 3 is character 2.
size_t Characters(const std::string& text, size_t bytes) {
    size_t n = 0;
    for (size_t i = 0; i < bytes && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

WebTextField::~WebTextField() {
    if (field_) Hide();
}

InputField* WebTextField::Focused() const {
    return dynamic_cast<InputField*>(engine_.focused());
}

WebTextField::Shown WebTextField::Describe(const InputField& field, const Letterbox& css) {
    // Interface space: reference pixels from the screen's centre, y up.
    const Rect r = field.WorldRect();
    // min and max find the top left corner even when a side is negative: x = 100 with w = -40
    // gives 60. Since y points up, the top is the larger y.
    const Vec2 topLeft = css.ToWindow({css.width * 0.5f + std::min(r.x, r.x + r.w),
                                       css.height * 0.5f + std::max(r.y, r.y + r.h)});
    Shown s;
    s.x = topLeft.x;
    s.y = topLeft.y;
    s.width = std::abs(r.w) * css.scale;
    s.height = std::abs(r.h) * css.scale;
    s.text = field.text;
    s.start = Characters(field.text, field.selectionStart());
    s.end = Characters(field.text, field.selectionEnd());
    s.content = static_cast<int>(field.content);
    return s;
}

void WebTextField::Sync(const Letterbox& css) {
    css_ = css;
    InputField* field = Focused();
    if (field)
        Show(*field, false);
    else if (field_)
        Hide();
}

void WebTextField::Show(InputField& field, bool always) {
    Shown now = Describe(field, css_);
    if (!always && &field == field_ && now == shown_) return;
    // Kept only to be compared with the focused field, never read through.
    field_ = &field;
    shown_ = std::move(now);
    const Shown& s = shown_;
    EM_ASM(
        {
            if (Module.showTextField)
                Module.showTextField($0, {x : $1, y : $2, width : $3, height : $4},
                                     UTF8ToString($5), $6, $7, $8);
        },
        this, s.x, s.y, s.width, s.height, s.text.c_str(), static_cast<int>(s.start),
        static_cast<int>(s.end), s.content);
}

void WebTextField::Hide() {
    field_ = nullptr;
    shown_ = {};
    EM_ASM({
        if (Module.hideTextField) Module.hideTextField();
    });
}

// The edit goes through the field's own keys and text input, as typing would: Home, Right to
// the edit's start, Shift+Right over what it replaces, then the new text (or Backspace when it
// only removes); the selection the same way.
void WebTextField::Edit(int from, int to, const std::string& utf8, int start, int end) {
    InputField* field = Focused();
    // field_ is the field the page was last shown; once the focus has moved, the edit belongs to a
    // field no longer in use.
    if (!field || field != field_ || from < 0 || to < from || start < 0 || end < start) return;
    std::string insert;
    for (char c : utf8)
        if (c != '\n' && c != '\r') insert += c;
    // Leaves the selection's fixed end at first and the caret at last; with first equal to last it
    // only places the caret.
    const auto select = [field](int first, int last) {
        field->OnKey(kKeyHome);
        for (int i = 0; i < first; ++i)
            field->OnKey(kKeyRight);
        for (int i = first; i < last; ++i)
            field->OnKey(kKeyRight | kModShift);
    };
    // To turn "cat" into "cut", from = 1, to = 2 and "u" select the "a" and type over it. With no
    // text and an empty range only the selection moves, and no Backspace is sent.
    if (!insert.empty() || to > from) {
        select(from, to);
        if (!insert.empty())
            field->OnTextInput(insert);
        else
            field->OnKey(kKeyBackspace);
    }
    select(start, end);
    // Sent even when it equals shown_: the page has already changed its own text, so shown_ no
    // longer tells what the page holds.
    Show(*field, true);
}

}  // namespace Platform

// The page's hidden input calls this with the WebTextField it was shown by.
extern "C" EMSCRIPTEN_KEEPALIVE void kolvar_text_edit(Platform::WebTextField* bridge, int from,
                                                      int to, const char* utf8, int start,
                                                      int end) {
    if (bridge && utf8) bridge->Edit(from, to, utf8, start, end);
}
