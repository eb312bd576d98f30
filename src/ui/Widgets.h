#pragma once
// The widget kit every screen is built with: a node, a label (of fixed text or of a language
// table text), a panel (a plain or shaped picture), a button (the game's EasyButton with a
// rounded face and a caption) and a text field. Each takes where it stands, its size and its
// style from the Theme (looks/Theme.h) and returns the component screens wire up. Rows, grids
// and screen-edge anchors are the engine's layouts (platform/ui/Layout.h).
//
// A screen is wiring only: it calls these with theme slots, never with literal colours.

#include <string>

#include "platform/engine/Vec3.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace Platform

namespace Kolvar {

class EasyButton;

namespace Widget {

using Platform::Color;
using Platform::GameObject;
using Platform::Vec2;
using Platform::Vec3;

// A bare object under parent at a local position.
GameObject* Node(GameObject* parent, const std::string& name, Vec3 at = {});

// How a label shows its text.
struct TextStyle {
    float fontSize = 24;
    Color color = Color::White();
    int align = 0;  // -1 left, 0 centre, 1 right
};

// A label on a new child of parent.
Platform::Text* Label(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                      const std::string& text, const TextStyle& style);
// A label on an existing object.
Platform::Text* LabelOn(GameObject* o, Vec2 size, const std::string& text, const TextStyle& style);
// A label on an existing object that shows the language table's text textId (english until the
// language is known).
Platform::Text* TableLabelOn(GameObject* o, int textId, const std::string& english, Vec2 size,
                             const TextStyle& style);
// A label of the language table's text textId on a new child of parent, shown in the current
// language and following language changes.
Platform::Text* TableLabel(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                           int textId, const TextStyle& style);

// How a panel looks: its colour, its shape and whether it takes (and so swallows) taps.
struct PanelStyle {
    Color color = Color::White();
    Platform::Sprite::Shape shape = Platform::Sprite::Shape::Rect;
    bool takesPointer = true;
};

// A panel (a picture) on a new child of parent.
Platform::Image* Panel(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                       const PanelStyle& style);
// A panel on an existing object.
Platform::Image* PanelOn(GameObject* o, Vec2 size, const PanelStyle& style);

// How a button looks: its face colour and its caption.
struct ButtonStyle {
    Color face = Color::White();
    float fontSize = 0;  // 0: four tenths of the button's height
    Color ink = Color::White();
    Vec2 captionInset{0, 0};  // the caption's box is the button's less this
};

// A button with a rounded face and a caption on a new child of parent; textId >= 0: the
// caption follows the language table's text textId, caption being its English.
EasyButton* Button(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                   const std::string& caption, const ButtonStyle& style, int textId = -1);

// A one-line text field on a new child of parent.
Platform::InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                            float fontSize, int characterLimit = 16);

// Holds o to the screen's edges (platform/ui/Layout.h), placed at once and every frame.
Platform::Anchor* Anchor(GameObject* o, const Platform::AnchorSpec& spec);
// Stretches o's picture over the whole screen, whatever its shape (covers, shades, grounds);
// o's parent stands at the screen's centre.
Platform::Anchor* FillScreen(GameObject* o);

// Places items left to right along a bar, each centred in the width it is given.
struct Cursor {
    float x = 0;
    float y = 0;
    float gap = 10;
    // Where the next item of this width stands; the cursor moves past it.
    Vec3 Next(float width);
    // Leaves an extra space.
    void Skip(float width) { x += width; }
};

}  // namespace Widget

}  // namespace Kolvar
