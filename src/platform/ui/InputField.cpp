/*
 * Edits a line of UTF-8 text in the focused field and draws it with its selection and caret.
 * Positions are byte offsets moved by whole characters: caret_ is the moving end of the selection
 * and anchor_ the fixed one, and when they are equal nothing is selected. Typed and pasted bytes
 * pass through OnTextInput, which filters them, to Insert, which replaces the selection and keeps
 * to the limit. Edits made there and in OnKey finish in Changed, which restarts the blink and
 * tells onValueChanged. Draw and OffsetAt both take the text's left edge from TextLeft.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawList.h"

namespace Platform {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx; counting and caret movement rely
// on this to treat a character as one unit.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The length of the well-formed UTF-8 character at s[at] (no overlong form, no surrogate, at
// most U+10FFFF); 0 when none starts there.
size_t CharacterLength(const std::string& s, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return 1;
    size_t n = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, code = lead & 0x07u;
    } else {
        return 0;
    }
    // A character cut off by the end of the string is refused before its missing bytes are read.
    if (at + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        const unsigned char next = static_cast<unsigned char>(s[at + i]);
        if (!IsContinuation(next)) return 0;
        // Each further byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives U+00E9.
        code = (code << 6) | (next & 0x3Fu);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, so it is refused as overlong.
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// What of typed or pasted bytes a field takes: its well-formed characters but the control
// characters (a NUL, a line break), so that no byte the text cannot show reaches it.
std::string Typeable(const std::string& utf8) {
    std::string taken;
    for (size_t at = 0; at < utf8.size();) {
        const size_t n = CharacterLength(utf8, at);
        if (n == 0) {
            // Skipping a single byte lets reading resume at the next good character: 41 FF 42
            // yields "AB".
            ++at;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (n > 1 || (c >= 0x20 && c != 0x7F)) taken.append(utf8, at, n);
        at += n;
    }
    return taken;
}

// Steps back at least one byte, then over continuation bytes to the character's first; stays at 0
// at the start.
size_t PrevBoundary(const std::string& s, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at])))
        --at;
    return at;
}

// The offset just after the character at the given offset, never past the end of the string.
size_t NextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at])))
        ++at;
    return at;
}

// Without an engine the width is estimated at 0.55 of the font size per character: ten characters
// at size 32 come to 176.
float Measure(const std::string& s, float fontSize) {
    const Engine* e = Engine::Current();
    return e ? e->MeasureText(s, fontSize) : 0.55f * fontSize * CountCharacters(s);
}

}  // namespace

// ---- Text and focus ---------------------------------------------------------------------------

void InputField::SetText(std::string value) {
    text = std::move(value);
    // Both ends go to the new end, since offsets into the old text mean nothing in the new one.
    // onValueChanged is not called here.
    caret_ = anchor_ = text.size();
}

bool InputField::focused() const {
    const Engine* e = Engine::Current();
    return e && e->focused() == this;
}

void InputField::Focus() {
    Engine* e = Engine::Current();
    // A field already in focus keeps its caret and selection; only gaining focus moves the caret
    // to the end.
    if (!e || e->focused() == this) return;
    e->SetFocus(this);
    caret_ = anchor_ = text.size();
    Touched();
}

void InputField::Blur() {
    Engine* e = Engine::Current();
    // Only this field's own focus is dropped, so disabling one field leaves another's focus alone.
    if (e && e->focused() == this) e->SetFocus(nullptr);
}

void InputField::OnFocusLost() {
    // The selection collapses onto the caret before onEndEdit runs, so the handler sees none.
    anchor_ = caret();
    if (onEndEdit) onEndEdit(text);
}

void InputField::OnDisable() {
    Blur();
}

// ---- Selection --------------------------------------------------------------------------------

size_t InputField::selectionStart() const {
    // The anchor may lie on either side of the caret, so the smaller offset is the start. It is
    // cut to the text's length to keep substr and erase in range.
    return std::min(caret(), std::min(anchor_, text.size()));
}

size_t InputField::selectionEnd() const {
    return std::max(caret(), std::min(anchor_, text.size()));
}

std::string InputField::SelectedText() const {
    return text.substr(selectionStart(), selectionEnd() - selectionStart());
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = text.size();
    Touched();
}

// The text is centred, so its left edge moves with every edit: a width of 100 at scale 2 around
// 500 starts at 400.
float InputField::TextLeft(float centreX, float scale) const {
    return centreX - Measure(text, fontSize) * scale / 2;
}

size_t InputField::OffsetAt(Vec2 screenPoint) const {
    const Rect r = WorldRect();
    // Interface space is reference pixels from the screen's centre.
    const float x = screenPoint.x - 960 - TextLeft(r.x + r.w / 2, 1);
    // Every character boundary is tried and the nearest wins; a tie keeps the earlier one. With
    // characters 10 wide and x at 14, the distances for offsets 0, 1 and 2 are 14, 4 and 6, so the
    // caret goes to 1. Empty text skips the loop and gives 0.
    size_t best = 0;
    float bestDistance = std::abs(x);
    for (size_t at = NextBoundary(text, 0); at <= text.size() && at > 0;
         at = at == text.size() ? 0 : NextBoundary(text, at)) {
        const float d = std::abs(x - Measure(text.substr(0, at), fontSize));
        if (d < bestDistance) {
            best = at;
            bestDistance = d;
        }
        if (at == text.size()) break;
    }
    return best;
}

bool InputField::CaretShown() const {
    if (!focused()) return false;
    // Shown for the first half of each blink period, so the caret is visible right after Touched.
    return std::fmod(Time::Clock() - blinkStart_, kBlinkSeconds) < kBlinkSeconds / 2;
}

void InputField::Touched() const {
    blinkStart_ = Time::Clock();
}

// ---- Input hooks ------------------------------------------------------------------------------

void InputField::OnPointerDown(const PointerEvent& e) {
    // Worked out before Focus, which would make focused() true even for the press that first
    // enters the field.
    const bool again =
        focused() && lastPress_ >= 0 && Time::Clock() - lastPress_ <= kDoubleClickSeconds;
    Focus();
    lastPress_ = Time::Clock();
    if (again) {
        SelectAll();
        lastPress_ = -1;  // a third press places the caret again
        return;
    }
    caret_ = anchor_ = OffsetAt(e.position);
    Touched();
}

void InputField::OnTextInput(const std::string& utf8) {
    const std::string insert = Typeable(utf8);
    // Input with nothing typeable in it leaves the selection in place.
    if (insert.empty()) return;
    Insert(insert);
}

void InputField::Insert(const std::string& utf8) {
    // The selection goes first so that its characters make room under the limit. With a limit of
    // 5, "hello" with "ell" selected and "abcd" pasted, two characters remain, three fit, and the
    // result is "habco".
    const bool erased = EraseSelection();
    std::string insert = utf8;
    if (characterLimit > 0) {
        const size_t count = CountCharacters(text);
        // The test keeps the unsigned subtraction from wrapping when the text is already longer
        // than the limit.
        const size_t room = characterLimit > count ? characterLimit - count : 0;
        size_t end = 0, n = 0;
        while (end < insert.size() && n < room) {
            end = NextBoundary(insert, end);
            ++n;
        }
        insert.resize(end);
    }
    if (insert.empty()) {
        // Even when nothing could be inserted, removing the selection changed the text and has to
        // be reported.
        if (erased) Changed();
        return;
    }
    const size_t at = caret();
    text.insert(at, insert);
    caret_ = anchor_ = at + insert.size();
    Changed();
}

bool InputField::EraseSelection() {
    const size_t from = selectionStart(), to = selectionEnd();
    if (from == to) return false;
    text.erase(from, to - from);
    caret_ = anchor_ = from;
    return true;
}

void InputField::MoveCaret(size_t to, bool extend) {
    caret_ = to;
    // When extending, the anchor stays put and the selection grows or shrinks from it.
    if (!extend) anchor_ = to;
    Touched();
}

void InputField::Changed() {
    Touched();
    if (onValueChanged) onValueChanged(text);
}

// Returns true when the field has used the key, even if nothing changed, such as Backspace at the
// start; false leaves it to others.
bool InputField::OnKey(int press) {
    const int key = KeyOf(press);
    const bool shift = HasModifiers(press, kModShift);
    const size_t at = caret();
    if (HasModifiers(press, kModCtrl)) {
        Engine* e = Engine::Current();
        switch (key) {
            case 'a':
                SelectAll();
                return true;
            case 'c':
                if (e && selectionStart() != selectionEnd()) e->clipboard().SetText(SelectedText());
                return true;
            case 'x':
                if (!e || selectionStart() == selectionEnd()) return true;
                e->clipboard().SetText(SelectedText());
                EraseSelection();
                Changed();
                return true;
            case 'v':
                // Pasting takes the path of typed text, so the same filter and character limit
                // apply.
                if (e) OnTextInput(e->clipboard().GetText());
                return true;
            default:
                return false;  // Ctrl+S, Ctrl+Z and the like are the screen's
        }
    }
    const bool selection = selectionStart() != selectionEnd();
    switch (key) {
        case kKeyBackspace:
            if (!EraseSelection()) {
                if (at == 0) return true;
                caret_ = anchor_ = PrevBoundary(text, at);
                // caret_ already holds the character's start, so the whole character goes: with
                // the caret at 3 after "a" and a two-byte character, bytes 1 and 2 are erased.
                text.erase(caret_, at - caret_);
            }
            Changed();
            return true;
        case kKeyDelete:
            if (!EraseSelection()) {
                if (at >= text.size()) return true;
                text.erase(at, NextBoundary(text, at) - at);
            }
            Changed();
            return true;
        case kKeyLeft:
            // Without Shift, an arrow key collapses a selection to its edge instead of stepping:
            // with 2 to 5 selected, Left goes to 2 and Right to 5.
            MoveCaret(selection && !shift ? selectionStart() : PrevBoundary(text, at), shift);
            return true;
        case kKeyRight:
            MoveCaret(selection && !shift ? selectionEnd() : NextBoundary(text, at), shift);
            return true;
        case kKeyHome:
            MoveCaret(0, shift);
            return true;
        case kKeyEnd:
            MoveCaret(text.size(), shift);
            return true;
        case kKeyReturn:
            Blur();
            return true;
        case kKeyTab:
            FocusNeighbour(shift);
            return true;
        default:
            // A letter, digit or sign comes as typed text too: it is the field's, not a shortcut.
            return key >= 32 && key < kKeyDelete;
    }
}

void InputField::FocusNeighbour(bool backwards) {
    Engine* e = Engine::Current();
    if (!e) return;
    std::vector<InputField*> fields;
    GameObject* scope = gameObject();
    // Climbs at most tabScopeUp parents, stopping at the root; with 0 the fields of the whole
    // scene are candidates.
    for (int up = 0; up < tabScopeUp && scope->parent(); ++up)
        scope = scope->parent();
    if (tabScopeUp > 0)
        scope->GetComponentsInChildren(fields, false);
    else
        for (int i = 0; i < e->scene().RootCount(); ++i)
            e->scene().GetRoot(i)->GetComponentsInChildren(fields, false);
    // This field is kept whatever its state, because its position in the list decides which one is
    // next.
    std::erase_if(fields, [this](InputField* f) { return f != this && !f->IsActiveAndEnabled(); });
    const auto self = std::find(fields.begin(), fields.end(), this);
    if (fields.size() < 2 || self == fields.end()) return;
    const size_t i = static_cast<size_t>(self - fields.begin());
    // Going back adds size - 1 rather than subtracting 1, which avoids unsigned wrap: from index 0
    // of 3, (0 + 2) % 3 is 2, the last field.
    InputField* next = fields[(i + (backwards ? fields.size() - 1 : 1)) % fields.size()];
    next->Focus();
    // Comes after Focus, which would otherwise collapse the selection to the end.
    next->SelectAll();
}

// ---- Drawing ----------------------------------------------------------------------------------

void InputField::Draw(DrawContext& ctx) const {
    // Items are drawn in the order they are added: box, selection mark, text, caret.
    const Rect r = WorldRect();
    const Vec2 corner = ctx.ToScreen({r.x, r.y, 0});
    DrawItem box;
    box.kind = DrawItem::Kind::Quad;
    box.x = corner.x;
    box.y = corner.y;
    box.w = r.w * ctx.scale;
    box.h = r.h * ctx.scale;
    box.color = focused() ? Color{1, 1, 0.85f, background.a} : background;
    box.color.a *= ctx.alpha;
    ctx.list.items.push_back(box);

    const float left = TextLeft(corner.x + box.w / 2, ctx.scale);
    const float lineHeight = fontSize * 1.15f * ctx.scale;
    const float lineY = corner.y + (box.h - lineHeight) / 2;
    auto xAt = [&](size_t offset) {
        return left + Measure(text.substr(0, offset), fontSize) * ctx.scale;
    };
    if (focused() && selectionStart() != selectionEnd()) {
        DrawItem mark = box;
        mark.x = xAt(selectionStart());
        mark.w = xAt(selectionEnd()) - mark.x;
        mark.y = lineY;
        mark.h = lineHeight;
        mark.color = selectionColor;
        mark.color.a *= ctx.alpha;
        ctx.list.items.push_back(mark);
    }
    DrawItem label = box;
    label.kind = DrawItem::Kind::Text;
    label.color = textColor;
    label.color.a *= ctx.alpha;
    // The item holds a pointer, not a copy, so the text must stay alive and unchanged until the
    // list is drawn.
    label.text = &text;
    label.fontSize = fontSize * ctx.scale;
    label.align = 0;
    if (!text.empty()) ctx.list.items.push_back(label);
    if (CaretShown()) {
        DrawItem bar = box;
        // Half the bar's width is taken off, centring it on the character boundary; the bar never
        // gets thinner than 2 pixels at small scales.
        bar.x = xAt(caret()) - std::max(1.0f, ctx.scale);
        bar.w = std::max(2.0f, 2 * ctx.scale);
        bar.y = lineY;
        bar.h = lineHeight;
        bar.color = textColor;
        bar.color.a *= ctx.alpha;
        ctx.list.items.push_back(bar);
    }
}

}  // namespace Platform
