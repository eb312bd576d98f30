/*
 * Builds the objects and components that screens are made of. Labels and panels come in two forms:
 * one dresses an object it is given, the other makes a child with Node and passes it to the first.
 * Button joins these parts, with the face on its own object and the caption on a child. Texts from
 * the language table also get a LanguageView holding their id.
 */
#include "ui/Widgets.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"
#include "services/texts/LanguageView.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"

namespace Kolvar::Widget {

// The position is local to parent, which must not be null.
GameObject* Node(GameObject* parent, const std::string& name, Vec3 at) {
    GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    return o;
}

Platform::Text* LabelOn(GameObject* o, Vec2 size, const std::string& text, const TextStyle& style) {
    auto* label = o->AddComponent<Platform::Text>();
    label->size = size;
    label->text = text;
    label->fontSize = style.fontSize;
    label->align = style.align;
    label->color = style.color;
    return label;
}

Platform::Text* Label(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                      const std::string& text, const TextStyle& style) {
    return LabelOn(Node(parent, name, at), size, text, style);
}

// The text a table label starts with: the English one, or the player's language's when it is
// Vietnamese (a screen opened after a switch must not wait for the next switch). A table that
// cannot give it has logged why; the English text stands in.
static std::string StartText(int textId, const std::string& english) {
    if (SaveData::Instance().language != "vi") return english;
    try {
        return ManagerLanguage::Get(textId);
    } catch (const std::exception&) {
        return english;
    }
}

Platform::Text* TableLabelOn(GameObject* o, int textId, const std::string& english, Vec2 size,
                             const TextStyle& style) {
    Platform::Text* label = LabelOn(o, size, StartText(textId, english), style);
    o->AddComponentWith<LanguageView>([&](LanguageView& v) { v.id = textId; });
    return label;
}

Platform::Text* TableLabel(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                           int textId, const TextStyle& style) {
    // The table's own text is passed where TableLabelOn expects the English one, so callers need
    // only an id. Only StartText catches a failed lookup; one that throws here reaches the caller.
    return TableLabelOn(Node(parent, name, at), textId, ManagerLanguage::Get(textId), size, style);
}

Platform::Image* PanelOn(GameObject* o, Vec2 size, const PanelStyle& style) {
    auto* image = o->AddComponent<Platform::Image>();
    image->size = size;
    // A plain rectangle gets no sprite. Other shapes are drawn in white, which leaves the colour
    // to image->color; their size drops fractions, so a width of 100.7 gives 100.
    if (style.shape != Platform::Sprite::Shape::Rect)
        image->sprite =
            Platform::MakeShapeSprite(o->name, style.shape, Color::White(),
                                      static_cast<int>(size.x), static_cast<int>(size.y));
    image->color = style.color;
    image->raycastTarget = style.takesPointer;
    return image;
}

Platform::Image* Panel(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                       const PanelStyle& style) {
    return PanelOn(Node(parent, name, at), size, style);
}

EasyButton* Button(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                   const std::string& caption, const ButtonStyle& style, int textId) {
    GameObject* o = Node(parent, name, at);
    // The face's shape is drawn in its colour, so that a greyed button greys its face.
    auto* face = o->AddComponent<Platform::Image>();
    face->sprite =
        Platform::MakeShapeSprite("ui/button", Platform::Sprite::Shape::RoundRect, style.face,
                                  static_cast<int>(size.x), static_cast<int>(size.y));
    face->size = size;
    const Vec2 box{size.x - style.captionInset.x, size.y - style.captionInset.y};
    // The default font size comes from the full button height, not from the inset box: at size 200
    // x 80 with an inset of 20 x 10, the box is 180 x 70 and the font 32.
    const TextStyle text{style.fontSize > 0 ? style.fontSize : size.y * 0.4f, style.ink, 0};
    GameObject* captionObject = Node(o, "Caption");
    // Zero is a valid text id; only a negative one gives a fixed caption.
    Platform::Text* label = textId >= 0 ? TableLabelOn(captionObject, textId, caption, box, text)
                                        : LabelOn(captionObject, box, caption, text);
    // The click action is not set here; the caller gives it to the returned button through
    // OnClick.
    return o->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = face;
        b.txt = label;
    });
}

Platform::InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                            float fontSize, int characterLimit) {
    auto* field = Node(parent, name, at)->AddComponent<Platform::InputField>();
    field->size = size;
    field->fontSize = fontSize;
    field->characterLimit = characterLimit;
    return field;
}

Platform::Anchor* Anchor(GameObject* o, const Platform::AnchorSpec& spec) {
    auto* anchor =
        o->AddComponentWith<Platform::Anchor>([&](Platform::Anchor& a) { a.spec = spec; });
    anchor->Apply();
    return anchor;
}

Platform::Anchor* FillScreen(GameObject* o) {
    return Anchor(o, {Platform::Edge::Stretch, Platform::Edge::Stretch, {0, 0}});
}

Vec3 Cursor::Next(float width) {
    // Items are placed by their centre while x keeps the left edge of the next one. From x 0 with
    // gap 10, widths 100 and 60 stand at 50 and 140, and x ends at 180, so a gap also follows the
    // last item.
    const Vec3 at{x + width / 2, y, 0};
    x += width + gap;
    return at;
}

}  // namespace Kolvar::Widget
