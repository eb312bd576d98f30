#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/DrawList.h"

namespace Platform {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

size_t PrevBoundary(const std::string& s, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at])))
        --at;
    return at;
}

size_t NextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at])))
        ++at;
    return at;
}

}  // namespace

void InputField::SetText(std::string value) {
    text = std::move(value);
    caret_ = text.size();
}

bool InputField::focused() const {
    const Engine* e = Engine::Current();
    return e && e->focused() == this;
}

void InputField::Focus() {
    Engine* e = Engine::Current();
    if (!e || e->focused() == this) return;
    e->SetFocus(this);
    caret_ = text.size();
}

void InputField::Blur() {
    Engine* e = Engine::Current();
    if (e && e->focused() == this) e->SetFocus(nullptr);
}

void InputField::OnFocusLost() {
    if (onEndEdit) onEndEdit(text);
}

void InputField::OnTextInput(const std::string& utf8) {
    std::string insert;
    for (char c : utf8)
        if (c != '\n' && c != '\r') insert += c;
    if (characterLimit > 0) {
        const size_t room =
            characterLimit > CountCharacters(text) ? characterLimit - CountCharacters(text) : 0;
        size_t end = 0, count = 0;
        while (end < insert.size() && count < room) {
            end = NextBoundary(insert, end);
            ++count;
        }
        insert.resize(end);
    }
    if (insert.empty()) return;
    const size_t at = caret();
    text.insert(at, insert);
    caret_ = at + insert.size();
    if (onValueChanged) onValueChanged(text);
}

void InputField::OnKey(int key) {
    const size_t at = caret();
    switch (key) {
        case kKeyBackspace:
            if (at == 0) return;
            caret_ = PrevBoundary(text, at);
            text.erase(caret_, at - caret_);
            break;
        case kKeyDelete:
            if (at >= text.size()) return;
            text.erase(at, NextBoundary(text, at) - at);
            break;
        case kKeyLeft:
            caret_ = PrevBoundary(text, at);
            return;
        case kKeyRight:
            caret_ = NextBoundary(text, at);
            return;
        case kKeyHome:
            caret_ = 0;
            return;
        case kKeyEnd:
            caret_ = text.size();
            return;
        case kKeyReturn:
            Blur();
            return;
        default:
            return;
    }
    if (onValueChanged) onValueChanged(text);
}

void InputField::OnDisable() {
    Blur();
}

void InputField::Draw(DrawContext& ctx) const {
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
    DrawItem label = box;
    label.kind = DrawItem::Kind::Text;
    label.color = textColor;
    label.color.a *= ctx.alpha;
    label.text = &text;
    label.fontSize = fontSize * ctx.scale;
    label.align = 0;
    if (!text.empty()) ctx.list.items.push_back(label);
}

}  // namespace Platform
