#pragma once
// The level editor's screen looks: the Theme's slots as the widget kit's styles, shared by the
// editor's builders (EditorScreen, EditorTools).

#include "looks/Theme.h"
#include "ui/Widgets.h"

namespace Kolvar::EditorLooks {

inline const Theme& Look() {
    return GetTheme();
}
// A button's style: its face, its caption's size (0: the Theme's button size) in the ink colour.
inline Widget::ButtonStyle ButtonLook(Platform::Color face, float fontSize = 0) {
    return {face, fontSize > 0 ? fontSize : Look().fonts.button, Look().colors.ink, {8, 6}};
}
inline Widget::TextStyle TextLook(float fontSize, int align = 0,
                                  Platform::Color color = Look().colors.ink) {
    return {fontSize, color, align};
}
// A plain panel of one colour that takes taps or lets them through.
inline Widget::PanelStyle Surface(Platform::Color color, bool takesPointer) {
    return {color, Platform::Sprite::Shape::Rect, takesPointer};
}

}  // namespace Kolvar::EditorLooks
