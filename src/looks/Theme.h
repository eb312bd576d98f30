#pragma once
// Theme: every colour, size and font size the game's screens and indicators are styled with, as
// named slots in one struct. Screens and views read the one theme (GetTheme()) and hold no
// literals of their own: "make the ally's bars blue" is one line here. The art drawn in code
// (the field, the flights and effects of attacks) keeps its painter's colours beside its
// drawing; the team colours it shows come from here.
//
// Sections: colours (sides, text, surfaces, buttons, battle, editor, dialogs), sizes, font
// sizes, and the widget kit's named styles made of them (a dialog's button, a tool bar's, a
// label in ink, a plain surface).

#include <array>

#include "platform/engine/Vec3.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "ui/Widgets.h"

namespace Kolvar {

struct Theme {
    using Color = Platform::Color;
    using Vec2 = Platform::Vec2;

    struct Colors {
        // --- Sides: bars, cards, bolts and core markers show a side by these ---
        Color ally = Color::Hex(0x3b82f6);
        Color enemy = Color::Hex(0xe0483e);
        Color allyLight = Color::Hex(0x93c5fd);   // a side's sparks and glows
        Color enemyLight = Color::Hex(0xff8a7a);  //
        Color allyBolt = Color::Hex(0x7dd3fc);    // a core's bolt
        Color enemyBolt = Color::Hex(0xff5a4a);   //
        Color lowHealth = Color::Hex(0xf59e0b);   // a bar warms to it as health runs out

        // --- Text ---
        Color ink = Color::White();            // captions and labels
        Color inkSoft = Color::Hex(0xe6edf3);  // body text of dialogs
        Color hint = Color::Hex(0xcbd5e1);     // hints and field labels
        Color warning = Color::Hex(0xfbbf24);  // a notice the player must not miss
        Color inkDark = Color::Hex(0x2b2b2b);  // text on light surfaces
        Color textShadow = Color::Black(0.45f);

        // --- Surfaces ---
        Color bar = Color::Hex(0x0f172a, 0.96f);    // a bar across the screen
        Color panel = Color::Hex(0x1e293b, 0.97f);  // a panel over the screen
        Color dialog = Color::Hex(0x243447);        // a dialog's face
        Color dialogEdge = Color::Hex(0x3c5470);    // and its edge
        Color shade = Color::Black(0.6f);           // dims what lies under a dialog
        Color catcher = Color::Black(0);            // an unseen cover that catches taps
        Color cover = Color::Hex(0x0b1018);         // the loading cover
        Color toast = Color::Hex(0x2f4257, 0.95f);
        Color bubble = Color::Hex(0xfff6dc);  // the tutorial's bubble

        // --- Buttons, by what they do ---
        Color button = Color::Hex(0x334155);   // an ordinary action
        Color confirm = Color::Hex(0x15803d);  // save, add after
        Color go = Color::Hex(0x1d4ed8);       // go, add, open
        Color danger = Color::Hex(0x991b1b);   // delete
        Color test = Color::Hex(0xc2410c);     // test play
        Color ok = Color::Hex(0x3fa34d);       // a dialog's yes
        Color cancel = Color::Hex(0x9a4545);   // a dialog's no
        Color close = Color::Hex(0x55657a);    // a dialog's close

        // --- The battle ---
        std::array<Color, 4> rarity = {Color::Hex(0x94a3b8), Color::Hex(0x38bdf8),
                                       Color::Hex(0xc084fc), Color::Hex(0xfbbf24)};  // common..
        Color spawnFace = Color::Hex(0x1e293b);
        Color spawnPlate = Color::Hex(0x0f172a, 0.85f);
        Color spawnCaption = Color::Hex(0xf8fafc);
        Color barFrame = Color::Hex(0x0b1220, 0.9f);
        Color barGroove = Color::Hex(0x374151);
        Color damage = Color::Hex(0xffe08a);
        Color damageOutline = Color::Hex(0x3b0d0d, 0.85f);
        Color bannerShade = Color::Black(0.55f);
        Color bannerEdge = Color::Hex(0xf2d16b);
        Color victoryRibbon = Color::Hex(0x1e4fb8);
        Color defeatRibbon = Color::Hex(0x6b1d1d);
        Color victoryTitle = Color::Hex(0xfde68a);
        Color defeatTitle = Color::Hex(0xe5e7eb);
        Color retry = Color::Hex(0x2f9e44);
        Color backToEditor = Color::Hex(0x475569);

        // --- The campaign: menus, the level map, the food rule ---
        Color menuVeil = Color::Hex(0x0b1018, 0.55f);  // over the field behind a menu
        Color mapLocked = Color::Hex(0x475569);
        Color mapNew = Color::Hex(0xc2410c);
        Color mapNow = Color::Hex(0x15803d);
        Color star = Color::Hex(0xfbbf24);
        Color money = Color::Hex(0xfde68a);
        Color food = Color::Hex(0xf5c451);                 // the food meter and the cost plates
        Color spawnGrey = Color::Hex(0x6b7280, 0.78f);     // a spawn button short of food
        Color cooldownSweep = Color::Black(0.55f);         // the cooldown left on a button
        Color tutorialMark = Color::Hex(0xfff6dc, 0.35f);  // a spot a tutorial step shows

        // --- The editor ---
        Color field = Color::Hex(0x23332a);
        Color lane = Color::Hex(0x2c4034);
        Color centreLine = Color::Hex(0xffffff, 0.12f);
        Color card = Color::Hex(0xf1f5f9);  // a unit card's face, tinted by its side
        float cardTint = 0.45f;             // how much of the side's colour
        Color cardInk = Color::Hex(0x0f172a);
        Color coreMarkerAlpha = Color::Black(0.35f);   // a core marker: its side, this opaque
        Color selection = Color::Hex(0xfacc15, 0.6f);  // the selected card's frame
        Color unsaved = Color::Hex(0xfacc15);          // the unsaved marker
        Color gridLine = Color::Hex(0xffffff, 0.08f);
        Color tapBand = Color::Hex(0x60a5fa, 0.28f);  // where taps place allied units
        Color dragRow = Color::Hex(0xfacc15, 0.85f);  // the row a dragged unit would go to
        Color spawnGhost = {1, 1, 1, 0.55f};          // the dragged unit's figure
        Color timelineAlly = Color::Hex(0x1d4ed8, 0.3f);
        Color timelineEnemy = Color::Hex(0xb91c1c, 0.3f);
        Color listRow = Color::Hex(0xf1f5f9);          // a row of the entry list
        Color listRowSelected = Color::Hex(0x93c5fd);  // the selected card's row
        Color badField = Color::Hex(0xfca5a5);         // a field whose text is not a number
    } colors;

    struct Sizes {
        // The smallest side of anything a finger taps: 44 points on a phone held sideways (390
        // points tall, 1080 rows of the screen).
        float touch = 120;
        // What controls keep clear of at the left and right edges: a phone held sideways hides
        // about this much under its rounded corners and its notch.
        float safeSide = 130;
        // Between a caption and the edge of the button or plate it is written on.
        float captionPadding = 10;
        Vec2 spawnButton{200, 150};
        Vec2 spawnFace{190, 140};
        Vec2 spawnPlate{182, 38};
        Vec2 spawnIcon{170, 96};       // the box a spawn button's figure fits in
        float tapBandWidth = 120;      // the tap band shown on the field while dragging
        float spawnIconScale = 0.74f;  // and its scale at most
        float spawnSpacing = 215;
        Vec2 barFrame{90, 16};
        Vec2 barFill{82, 8};
        float barClearance = 22;  // between a figure's head and its bar
        Vec2 damageBox{140, 44};
        Vec2 card{100, 130};           // a unit card in the editor
        Vec2 cardFigure{90, 96};       // the box a card's figure fits in
        float cardFigureScale = 0.8f;  // and its scale at most
        Vec2 paletteSpacing{140, 190};
        int palettePerRow = 12;
        float rowGap = 10;  // between the items of a bar
        // The editor bar's buttons at phone shapes: their least short side in display points.
        float touchPoints = 48;
        float dialogGap = 60;  // between a dialog's buttons and the end banner's
    } sizes;

    struct FontSizes {
        float title = 140;        // the end banner
        float cover = 48;         // the loading cover
        float heading = 46;       // a dialog's title
        float large = 40;         // the banner's buttons
        float panelTitle = 34;    // a panel's title, a toast
        float label = 30;         // the editor's labels and large fields
        float spawnCaption = 30;  // a spawn button's name: 20 pixels on a 720-row screen
        float field = 28;         // a text field, the tutorial's bubble
        float body = 26;
        float button = 24;
        float caption = 22;      // spawn buttons, small labels
        float cardCaption = 20;  // under a palette card, beside a card's fields
        float small = 18;        // hints
        float cardName = 14;
        float damage = 34;
    } fonts;

    // ---- Named styles of the widget kit (ui/Widgets.h) ----
    using Shape = Platform::Sprite::Shape;
    // A label's text: its size, where it aligns (-1 left, 0 centre, 1 right), in ink unless
    // told another colour.
    Widget::TextStyle Text(float fontSize, int align = 0) const {
        return {fontSize, colors.ink, align};
    }
    Widget::TextStyle Text(float fontSize, int align, Color color) const {
        return {fontSize, color, align};
    }
    // A panel of one colour and shape that takes taps (and so swallows them) or lets them by.
    Widget::PanelStyle Surface(Color color, bool takesPointer = true,
                               Shape shape = Shape::Rect) const {
        return {color, shape, takesPointer};
    }
    // A dialog's button: its face, the caption four tenths of its height, filling it.
    Widget::ButtonStyle DialogButton(Color face) const { return {face, 0, colors.ink, {0, 0}}; }
    // A tool bar's button (the editor's): its face and caption size (0: the buttons' size),
    // the caption kept off the rim.
    Widget::ButtonStyle ToolButton(Color face, float fontSize = 0) const {
        return {face, fontSize > 0 ? fontSize : fonts.button, colors.ink, {8, 6}};
    }
    // The end banner's buttons: large captions, kept off the rounded ends.
    Widget::ButtonStyle BannerButton(Color face) const {
        return {face, fonts.large, colors.ink, {2 * sizes.captionPadding, 0}};
    }
};

// The game's theme.
const Theme& GetTheme();

// The colour of a side: the enemy's or the ally's.
Platform::Color TeamColor(bool enemy);

}  // namespace Kolvar
