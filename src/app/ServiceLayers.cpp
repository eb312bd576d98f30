#include "app/ServiceLayers.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "data/IDs.h"
#include "looks/Theme.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FadeLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/WrappedText.h"
#include "services/audio/ManagerAudio.h"
#include "services/lifecycle/ManagerAsset.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/lifecycle/ManagerNotification.h"
#include "services/popups/ManagerLoading.h"
#include "services/popups/ManagerPopup.h"
#include "services/popups/ManagerToast.h"
#include "services/popups/PopupCheat.h"
#include "services/popups/PopupMessage.h"
#include "services/texts/LanguageView.h"
#include "services/tutorial/ManagerTutorial.h"
#include "ui/EasyButton.h"
#include "ui/Widgets.h"

// Sections: pieces (the widget kit in the dialogs' terms), the popup layer, the covers and the
// toast panel, the managers, the whole.

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::Sprite;
using Platform::Text;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr float kScreenW = Platform::Canvas::kReferenceWidth;
constexpr float kScreenH = Platform::Canvas::kReferenceHeight;

// Keeps the service layers above whatever the screen adds to the canvas after them.
class LayersOnTop : public Platform::ComponentBase<LayersOnTop> {
  public:
    void OnStart() override { gameObject()->SetAsLastSibling(); }
};

// --- Pieces ---

// --- The popup layer ---

// A panel: an edge, a face and a close button at the top right corner.
GameObject* Panel(GameObject* layer, const char* name, Vec2 size, EasyButton** close) {
    const Theme& t = GetTheme();
    GameObject* o = Widget::Node(layer, name);
    const Theme::Colors& c = t.colors;
    Widget::PanelOn(o, {size.x + 8, size.y + 8}, t.Surface(c.dialogEdge));
    GameObject* face = Widget::Node(o, "Face");
    Widget::PanelOn(face, size, t.Surface(c.dialog));
    // A finger wide, in the corner inside the edge.
    const float touch = t.sizes.touch;
    *close = Widget::Button(
        o, "Close", {size.x / 2 - touch / 2 - 14, size.y / 2 - touch / 2 - 14, 0}, {touch, touch},
        "\xC3\x97", t.DialogButton(c.close));  // the multiplication sign
    return o;
}

PopupMessage* MessageDialog(GameObject* layer) {
    constexpr Vec2 kSize{1100, 620};
    EasyButton* close = nullptr;
    GameObject* o = Panel(layer, "PopupMessage", kSize, &close);
    const Theme& t = GetTheme();
    // The title keeps clear of the icon at its left and the close button at its right.
    Text* title = Widget::LabelOn(Widget::Node(o, "Title", {0, 250, 0}), {780, 70}, "",
                                  t.Text(t.fonts.heading));
    // The picture is an icon beside the title, clear of the text.
    Image* picture = Widget::PanelOn(Widget::Node(o, "Picture", {-450, 250, 0}), {88, 88},
                                     t.Surface(Color::White(), false, Sprite::Shape::Rect));
    picture->SetEnabled(false);
    GameObject* contentObject = Widget::Node(o, "Content", {0, 10, 0});
    Text* content =
        Widget::LabelOn(contentObject, {1000, 300}, "", t.Text(t.fonts.field, 0, t.colors.inkSoft));
    Text* wrapped = Widget::LabelOn(Widget::Node(contentObject, "Lines"), {1000, 300}, "",
                                    t.Text(t.fonts.field, 0, t.colors.inkSoft));
    contentObject->AddComponentWith<Platform::WrappedText>([&](Platform::WrappedText& w) {
        w.source = content;
        w.shown = wrapped;
        w.lineLength = 66;
    });
    GameObject* row = Widget::Node(o, "Buttons", {0, -220, 0});
    // A dialog whose second button is hidden shows its only button in the middle.
    row->AddComponentWith<Platform::RowLayout>(
        [&](Platform::RowLayout& r) { r.spec.gap = t.sizes.dialogGap; });
    EasyButton* ok = Widget::Button(row, "ButtonOK", {-180, 0, 0}, {300, t.sizes.touch}, "OK",
                                    t.DialogButton(t.colors.ok));
    EasyButton* cancel = Widget::Button(row, "ButtonCancel", {180, 0, 0}, {300, t.sizes.touch},
                                        "Cancel", t.DialogButton(t.colors.cancel));
    PopupMessage* popup = o->AddComponentWith<PopupMessage>([&](PopupMessage& p) {
        p.btnClose = close;
        p.txtTitle = title;
        p.img = picture;
        p.txtContent = content;
        p.btnOK = ok;
        p.btnCancel = cancel;
    });
    o->SetActive(false);
    return popup;
}

PopupCheat* CheatPanel(GameObject* layer) {
    constexpr Vec2 kSize{760, 440};
    EasyButton* close = nullptr;
    GameObject* o = Panel(layer, "PopupCheat", kSize, &close);
    const Theme& t = GetTheme();
    Widget::TableLabelOn(Widget::Node(o, "Title", {0, 150, 0}), IDs::LANG_ID_DEVELOPER_TOOLS,
                         "Developer tools", {640, 70}, t.Text(t.fonts.heading));
    EasyButton* money = Widget::Button(o, "ButtonMoneyUp", {-170, -40, 0}, {280, 110}, "Money +",
                                       t.DialogButton(t.colors.ok), IDs::LANG_ID_MONEY_UP);
    EasyButton* level = Widget::Button(o, "ButtonLevelUp", {170, -40, 0}, {280, 110}, "Level +",
                                       t.DialogButton(t.colors.ok), IDs::LANG_ID_LEVEL_UP);
    PopupCheat* popup = o->AddComponentWith<PopupCheat>([&](PopupCheat& p) {
        p.btnClose = close;
        p.btnMoneyUp = money;
        p.btnLevelUp = level;
    });
    o->SetActive(false);
    return popup;
}

ManagerPopup* PopupLayer(GameObject* group, ServiceLayers& out) {
    const Theme& t = GetTheme();
    GameObject* layer = Widget::Node(group, "Popups");
    GameObject* shadow = Widget::Node(layer, "Shadow");
    Widget::PanelOn(shadow, {kScreenW, kScreenH},
                    t.Surface(t.colors.shade));  // dims and swallows taps
    Widget::FillScreen(shadow);
    out.message = MessageDialog(layer);
    out.cheat = CheatPanel(layer);
    return layer->AddComponentWith<ManagerPopup>([&](ManagerPopup& m) { m.imgShadow = shadow; });
}

// --- The covers and the toast panel ---

ManagerTutorial* TutorialCover(GameObject* group) {
    const Theme& t = GetTheme();
    GameObject* cover = Widget::Node(group, "Tutorial");
    Image* dim = Widget::PanelOn(cover, {kScreenW, kScreenH},
                                 t.Surface(t.colors.catcher));  // catches every tap
    Widget::FillScreen(cover);
    EasyButton* catcher = cover->AddComponentWith<EasyButton>([](EasyButton& b) {
        b.enableScaleFX = false;  // a full-screen cover does not shrink under the finger
    });
    GameObject* bubble = Widget::Node(cover, "Bubble");
    GameObject* bubblePicture = Widget::Node(bubble, "BubblePicture");
    // The bubble clears the target beside it: 350 from the target to its centre.
    Widget::PanelOn(bubblePicture, {480, 180},
                    t.Surface(t.colors.bubble, true, Sprite::Shape::RoundRect));
    // The tail sits on the side facing the target; mirroring the picture moves it across.
    Widget::PanelOn(Widget::Node(bubblePicture, "Tail", {250, -50, 0}), {36, 36},
                    t.Surface(t.colors.bubble, true, Sprite::Shape::Ellipse));
    Text* text = Widget::LabelOn(Widget::Node(bubble, "Text"), {450, 160}, "",
                                 t.Text(t.fonts.field, 0, t.colors.inkDark));
    ManagerTutorial* tutorial = cover->AddComponentWith<ManagerTutorial>([&](ManagerTutorial& t) {
        t.nNode = dim;
        t.btnHide = catcher;
        t.imgBubble = bubblePicture;
        t.txtContent = text;
    });
    cover->SetActive(false);
    return tutorial;
}

ManagerToast* ToastPanel(GameObject* group) {
    const Theme& t = GetTheme();
    GameObject* o =
        Widget::Node(group, "Toast", {0, 400, 0});  // clear of the buttons at the bottom
    Platform::FadeLayer* fade = o->AddComponentWith<Platform::FadeLayer>([](auto& f) {
        f.alpha = 0;
        f.blocksInput = false;  // a message never stands in the way of a tap
    });
    Widget::PanelOn(Widget::Node(o, "Panel"), {1000, 96},
                    t.Surface(t.colors.toast, true, Sprite::Shape::RoundRect));
    Text* text =
        Widget::LabelOn(Widget::Node(o, "Text"), {960, 80}, "", t.Text(t.fonts.panelTitle));
    return o->AddComponentWith<ManagerToast>([&](ManagerToast& m) {
        m.canvas = fade;
        m.txtContent = text;
    });
}

ManagerLoading* LoadingCover(GameObject* group) {
    const Theme& t = GetTheme();
    GameObject* o = Widget::Node(group, "Loading");
    Platform::FadeLayer* fade = o->AddComponentWith<Platform::FadeLayer>([](auto& f) {
        f.alpha = 0;
        f.blocksInput = false;
    });
    GameObject* cover = Widget::Node(o, "Cover");
    Widget::PanelOn(cover, {kScreenW, kScreenH}, t.Surface(t.colors.cover));
    Widget::FillScreen(cover);
    Widget::TableLabelOn(Widget::Node(o, "Text", {0, -20, 0}), IDs::LANG_ID_LOADING, "Loading...",
                         {800, 80}, t.Text(t.fonts.cover));
    return o->AddComponentWith<ManagerLoading>([&](ManagerLoading& m) { m.canvas = fade; });
}

// --- The managers ---

void Managers(Platform::Scene& scene, ServiceLayers& out) {
    GameObject* o = scene.CreateObject("Managers");
    out.managers = o;
    out.game = o->AddComponent<ManagerGame>();
    out.notification = o->AddComponent<ManagerNotification>();
    out.audio = o->AddComponentWith<ManagerAudio>(
        [](ManagerAudio& a) { a.soundData = std::make_shared<SoundData>(); });
    out.asset = o->AddComponentWith<ManagerAsset>(
        [](ManagerAsset& a) { a.iconData = std::make_shared<IconData>(); });
}

}  // namespace

// --- The whole ---

ServiceLayers BuildServiceLayers(Platform::Scene& scene, GameObject* canvas) {
    if (!canvas || !canvas->GetComponent<Platform::Canvas>())
        throw std::invalid_argument(
            "BuildServiceLayers needs the screen's canvas, an object with a Platform::Canvas");
    ServiceLayers out;
    out.group = Widget::Node(canvas, "Services");
    out.group->AddComponent<LayersOnTop>();
    // The layers first, so that an error logged while the managers start finds its dialog.
    out.popups = PopupLayer(out.group, out);
    out.tutorial = TutorialCover(out.group);
    out.toast = ToastPanel(out.group);
    out.loading = LoadingCover(out.group);
    Managers(scene, out);
    return out;
}

}  // namespace Kolvar
