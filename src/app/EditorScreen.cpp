#include "app/EditorScreen.h"

#include "app/ServiceLayers.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/BattleScreen.h"
#include "battle/Constants.h"
#include "data/UnitData.h"
#include "editor/EditorCommand.h"
#include "editor/EditorLevelFile.h"
#include "editor/LevelManager.h"
#include "editor/ManagerScene.h"
#include "editor/ObjectPrefab.h"
#include "editor/ObjectSlot.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::InputField;
using Platform::Scene;
using Platform::Text;
using Platform::Vec2;
using Platform::Vec3;
using WorldEditor::LevelManager;
using WorldEditor::ObjectData;
using WorldEditor::ObjectDataRef;
using WorldEditor::ObjectPrefab;
using WorldEditor::ObjectSlot;

namespace {

// Sections: looks; small builders; the palette layout; builders of each part; the level file.

constexpr const char* kEditorObject = "Editor";
constexpr const char* kCanvasObject = "Canvas";
constexpr const char* kFigureSkeleton = "skeletons/figure";

// ---- Looks ------------------------------------------------------------------------------------

const Color kBarColor = Color::Hex(0x0f172a, 0.96f);
const Color kPanelColor = Color::Hex(0x1e293b, 0.97f);
const Color kButtonColor = Color::Hex(0x334155);
const Color kSaveColor = Color::Hex(0x15803d);
const Color kTestColor = Color::Hex(0xc2410c);
const Color kAddColor = Color::Hex(0x1d4ed8);
const Color kDeleteColor = Color::Hex(0x991b1b);
const Color kFieldColor = Color::Hex(0x23332a);
const Color kLaneColor = Color::Hex(0x2c4034);
const Color kHintColor = Color::Hex(0xcbd5e1);

constexpr Vec2 kCardSize{100, 130};  // the picture of a unit on the field and in the palette

// A unit kind's palette picture: a card in the colour of its look in battle.
Platform::SpriteRef UnitPicture(const UnitData& kind) {
    return Platform::MakeShapeSprite("editor/unit/" + std::to_string(kind.id),
                                     Platform::Sprite::Shape::RoundRect, UnitLookOf(kind).tint,
                                     static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y));
}

// ---- Small builders ---------------------------------------------------------------------------

Image* Box(GameObject* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
           bool takesPointer) {
    GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* image = o->AddComponent<Image>();
    image->size = size;
    image->color = color;
    image->raycastTarget = takesPointer;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
            const std::string& text, float fontSize, int align = 0, Color color = Color::White()) {
    GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* label = o->AddComponent<Text>();
    label->size = size;
    label->text = text;
    label->fontSize = fontSize;
    label->align = align;
    label->color = color;
    return label;
}

EasyButton* Button(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                   const std::string& caption, Color color, float fontSize = 24) {
    GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* image = o->AddComponent<Image>();
    image->sprite =
        Platform::MakeShapeSprite("editor/button", Platform::Sprite::Shape::RoundRect, color,
                                  static_cast<int>(size.x), static_cast<int>(size.y));
    image->size = size;
    Text* text = Label(o, "Caption", {0, 0, 0}, {size.x - 8, size.y - 6}, caption, fontSize);
    return o->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = image;
        b.txt = text;
    });
}

InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size, float fontSize) {
    GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* field = o->AddComponent<InputField>();
    field->size = size;
    field->fontSize = fontSize;
    field->characterLimit = 16;
    return field;
}

// The figure of the battle's units over a picture, facing left as the enemy does; mirrored
// with the picture, it faces right as the player's units do. Nothing without the skeleton.
void Figure(GameObject* picture, const Platform::SkeletonDataAssetRef& asset) {
    if (!asset) return;
    GameObject* o = picture->CreateChild("Figure");
    o->SetLocalPosition({0, -kCardSize.y / 2 + 10, 0});
    o->SetLocalScale({-0.72f, 0.72f, 1});
    o->AddComponentWith<Platform::InterfaceSkeleton>(
        [&](Platform::InterfaceSkeleton& s) { s.skeletonDataAsset = asset; });
}

// Places items left to right on a bar.
struct Row {
    GameObject* parent;
    float x;
    float y;
    float gap = 10;
    Vec3 Next(float width) {
        const Vec3 at{x + width / 2, y, 0};
        x += width + gap;
        return at;
    }
};

// ---- The palette layout -----------------------------------------------------------------------

// Lays the shown palette slots under its object out in centred rows and captions each with its
// unit's name, whenever their number changes.
class PaletteLayout : public Platform::ComponentBase<PaletteLayout> {
  public:
    float spacingX = 140;
    float spacingY = 190;
    int perRow = 12;

    void OnUpdate() override {
        std::vector<GameObject*> shown;
        for (int i = 0; i < gameObject()->ChildCount(); ++i)
            if (gameObject()->GetChild(i)->activeSelf()) shown.push_back(gameObject()->GetChild(i));
        if (static_cast<int>(shown.size()) == laidOut_) return;
        laidOut_ = static_cast<int>(shown.size());
        for (int i = 0; i < laidOut_; ++i) {
            const int row = i / perRow;
            const int inRow = std::min(perRow, laidOut_ - row * perRow);
            const float x = spacingX * (static_cast<float>(i % perRow) - (inRow - 1) / 2.0f);
            shown[i]->SetLocalPosition({x, -spacingY * row, 0});
            ObjectSlot* slot = shown[i]->GetComponent<ObjectSlot>();
            if (!slot || !slot->button) continue;
            const UnitData* kind =
                slot->type == ObjectData::TYPE_UNIT ? UnitData::GetData(slot->id) : nullptr;
            slot->button->SetText(kind ? kind->name : "id " + std::to_string(slot->id));
        }
    }

  private:
    int laidOut_ = -1;
};

// ---- Builders of each part --------------------------------------------------------------------

void BuildFieldBackground(GameObject* canvas) {
    GameObject* back = canvas->CreateChild("FieldBackground");
    Box(back, "Ground", {0, -50, 0}, {1920, 980}, kFieldColor, false);
    Box(back, "Lane", {0, 0, 0}, {1920, 640}, kLaneColor, false);
    Box(back, "Centre", {0, -50, 0}, {2, 980}, Color::Hex(0xffffff, 0.12f), false);
    const struct {
        const char* name;
        float x;
        Color color;
        const char* caption;
    } cores[] = {{"AllyCore", kAllyCoreX, Color::Hex(0x60a5fa, 0.35f), "ALLY CORE"},
                 {"EnemyCore", kEnemyCoreX, Color::Hex(0xf87171, 0.35f), "ENEMY CORE"}};
    for (const auto& core : cores) {
        Image* marker = Box(back, core.name, {core.x, 0, 0}, {140, 140}, core.color, false);
        marker->sprite = Platform::MakeShapeSprite("editor/core", Platform::Sprite::Shape::Ellipse,
                                                   Color::White(), 140, 140);
        Label(marker->gameObject(), "Caption", {0, -100, 0}, {220, 30}, core.caption, 22, 0,
              kHintColor);
    }
    Label(back, "Hint", {-480, -515, 0}, {940, 36},
          "Drag a unit to place it.  t: appearance time, idle: idle time (seconds).  "
          "\u21C4 swaps the side: facing left fights for the enemy, facing right for the player.",
          18, -1, kHintColor);
}

// The widget pool's template: the unit's picture with its figure, the side and delete
// buttons above it and the two time fields below it.
ObjectPrefab* BuildWidgetTemplate(GameObject* widgets, const ObjectDataRef& palette,
                                  const Platform::SkeletonDataAssetRef& figure) {
    GameObject* o = widgets->CreateChild("Widget");
    Image* picture = Box(o, "Picture", {0, 0, 0}, kCardSize, Color::White(), true);
    picture->sprite = ObjectPrefab::PlaceholderSprite();
    Figure(picture->gameObject(), figure);
    // Above the figure's head, where it stays readable.
    Text* id = Label(picture->gameObject(), "Id", {0, 49, 0}, {96, 32}, "", 16, 0, Color::Black());
    EasyButton* swap = Button(o, "BtnSwap", {-32, 86, 0}, {44, 34}, "\u21C4", kAddColor, 24);
    EasyButton* x = Button(o, "BtnX", {32, 86, 0}, {44, 34}, "X", kDeleteColor, 22);
    Label(o, "AppearLabel", {-52, -86, 0}, {36, 30}, "t", 20, 1);
    InputField* appear = Field(o, "TimeAppear", {14, -86, 0}, {84, 30}, 22);
    Label(o, "IdleLabel", {-52, -120, 0}, {36, 30}, "idle", 18, 1);
    InputField* idle = Field(o, "TimeIdle", {14, -120, 0}, {84, 30}, 22);
    o->SetActive(false);
    return o->AddComponentWith<ObjectPrefab>([&](ObjectPrefab& p) {
        p.objectData = palette;
        p.btnX = x;
        p.btnSwap = swap;
        p.ebTimeAppear = appear;
        p.ebTimeIdle = idle;
        p.image = picture;
        p.txtId = id;
    });
}

struct TopBar {
    Text* txtLevel;
    EasyButton* btnLevel;
    Text* txtWave;
    EasyButton *btnPrevWave, *btnNextWave, *btnAddWave, *btnDeleteWave, *btnCopyWave, *btnPasteWave;
    InputField* ebEnemyHP;
    EasyButton *btnSave, *btnTest, *btnAdd;
};

TopBar BuildTopBar(GameObject* canvas) {
    GameObject* bar = canvas->CreateChild("TopBar");
    bar->SetLocalPosition({0, 490, 0});
    Box(bar, "Back", {0, 0, 0}, {1920, 100}, kBarColor, true);
    Row row{bar, -945, 0};
    const Vec2 h{0, 64};
    TopBar t{};
    t.txtLevel = Label(bar, "TxtLevel", row.Next(150), {150, 64}, "LEVEL 1", 30);
    t.btnLevel = Button(bar, "BtnLevel", row.Next(130), {130, h.y}, "LEVELS", kButtonColor);
    row.x += 18;
    t.txtWave = Label(bar, "TxtWave", row.Next(140), {140, 64}, "WAVE 1", 30);
    t.btnPrevWave = Button(bar, "BtnPrevWave", row.Next(64), {64, h.y}, "\u25C0", kButtonColor);
    t.btnNextWave = Button(bar, "BtnNextWave", row.Next(64), {64, h.y}, "\u25B6", kButtonColor);
    t.btnAddWave = Button(bar, "BtnAddWave", row.Next(96), {96, h.y}, "ADD", kButtonColor);
    t.btnDeleteWave =
        Button(bar, "BtnDeleteWave", row.Next(110), {110, h.y}, "DELETE", kDeleteColor);
    t.btnCopyWave = Button(bar, "BtnCopyWave", row.Next(100), {100, h.y}, "COPY", kButtonColor);
    t.btnPasteWave = Button(bar, "BtnPasteWave", row.Next(100), {100, h.y}, "PASTE", kButtonColor);
    row.x += 18;
    Label(bar, "EnemyHPLabel", row.Next(120), {120, 64}, "ENEMY HP", 22, 1, kHintColor);
    t.ebEnemyHP = Field(bar, "EbEnemyHP", row.Next(150), {150, 54}, 28);
    row.x += 18;
    t.btnSave = Button(bar, "BtnSave", row.Next(110), {110, h.y}, "SAVE", kSaveColor);
    t.btnTest = Button(bar, "BtnTest", row.Next(110), {110, h.y}, "TEST", kTestColor);
    t.btnAdd = Button(bar, "BtnAdd", row.Next(150), {150, h.y}, "ADD UNIT", kAddColor);
    return t;
}

struct AddPanel {
    GameObject* nAdd;
    EasyButton* btnBack;
    ObjectSlot* slot;
};

// The add panel along the bottom, hidden at start, with the palette slot template.
AddPanel BuildAddPanel(GameObject* canvas, const ObjectDataRef& palette,
                       const Platform::SkeletonDataAssetRef& figure) {
    GameObject* panel = canvas->CreateChild("AddPanel");
    panel->SetLocalPosition({0, -380, 0});
    Box(panel, "Back", {0, 0, 0}, {1920, 320}, kPanelColor, true);
    Label(panel, "Title", {-300, 130, 0}, {1200, 40},
          "ADD A UNIT: tap one; it appears at the centre of the field as an enemy", 24, -1);
    EasyButton* back = Button(panel, "BtnBack", {860, 130, 0}, {160, 50}, "CLOSE", kButtonColor);
    GameObject* slots = panel->CreateChild("Slots");
    slots->SetLocalPosition({0, 10, 0});
    slots->AddComponent<PaletteLayout>();

    GameObject* o = slots->CreateChild("Slot");
    Image* picture = o->AddComponent<Image>();
    picture->size = kCardSize;
    picture->sprite = ObjectPrefab::PlaceholderSprite();
    Figure(o, figure);
    Text* caption = Label(o, "Caption", {0, -90, 0}, {136, 30}, "", 20);
    EasyButton* button = o->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = picture;
        b.txt = caption;
    });
    ObjectSlot* slot = o->AddComponentWith<ObjectSlot>([&](ObjectSlot& s) {
        s.objectData = palette;
        s.button = button;
        s.image = picture;
    });
    panel->SetActive(false);
    return {panel, back, slot};
}

// The level list panel at the left, hidden at start.
LevelManager* BuildLevelPanel(GameObject* canvas, WorldEditor::WorldEditor* world) {
    GameObject* panel = canvas->CreateChild("LevelPanel");
    panel->SetLocalPosition({-620, 140, 0});
    Box(panel, "Back", {0, 0, 0}, {560, 560}, kPanelColor, true);
    Text* title = Label(panel, "TxtLevel", {0, 220, 0}, {520, 60}, "LEVEL (MAX 1)", 34);
    Label(panel, "NumberLabel", {-90, 140, 0}, {340, 36}, "LEVEL NUMBER", 22, -1, kHintColor);
    InputField* number = Field(panel, "EbLevel", {-80, 90, 0}, {340, 56}, 30);
    EasyButton* go = Button(panel, "BtnGo", {180, 90, 0}, {140, 60}, "GO", kAddColor);
    EasyButton* add = Button(panel, "BtnAdd", {-130, -20, 0}, {240, 64}, "ADD AFTER", kSaveColor);
    EasyButton* del = Button(panel, "BtnDelete", {130, -20, 0}, {240, 64}, "DELETE", kDeleteColor);
    EasyButton* clone =
        Button(panel, "BtnClone", {-130, -110, 0}, {240, 64}, "CLONE", kButtonColor);
    EasyButton* back = Button(panel, "BtnBack", {130, -110, 0}, {240, 64}, "BACK", kButtonColor);
    Label(panel, "Hint", {0, -210, 0}, {520, 60},
          "ADD AFTER puts a new level after the one on screen.\nDELETE removes the level on "
          "screen.",
          18, 0, kHintColor);
    panel->SetActive(false);
    return panel->AddComponentWith<LevelManager>([&](LevelManager& m) {
        m.world = world;
        m.btnBack = back;
        m.txtLevel = title;
        m.ebLevel = number;
        m.btnGo = go;
        m.btnClone = clone;
        m.btnAdd = add;
        m.btnDelete = del;
    });
}

}  // namespace

ObjectDataRef RosterPalette() {
    auto palette = std::make_shared<ObjectData>();
    for (const UnitData& kind : UnitData::ListUnitData()) {
        if (kind.id == Constants::CORE_ALLY || kind.id == Constants::CORE_ENEMY) continue;
        palette->arrUnit.push_back({kind.id, UnitPicture(kind)});
    }
    return palette;
}

void BuildEditorScreen(Scene& scene, const std::string& loadPath) {
    GameObject* editor = scene.CreateObject(kEditorObject);
    scene.CreateObject("Camera")->AddComponent<Platform::Camera>();
    GameObject* canvas = scene.CreateObject(kCanvasObject);
    canvas->AddComponent<Platform::Canvas>();

    const ObjectDataRef palette = RosterPalette();
    // The figure is decoration: without its skeleton the pictures still show.
    const Platform::SkeletonDataAssetRef figure =
        Platform::SkeletonDataAsset::Load(kFigureSkeleton);

    BuildFieldBackground(canvas);
    GameObject* field = canvas->CreateChild("Field");
    GameObject* widgets = field->CreateChild("Widgets");
    ObjectPrefab* widget = BuildWidgetTemplate(widgets, palette, figure);
    const TopBar bar = BuildTopBar(canvas);
    const AddPanel add = BuildAddPanel(canvas, palette, figure);

    auto* world =
        editor->AddComponentWith<WorldEditor::WorldEditor>([&](WorldEditor::WorldEditor& w) {
            w.LOAD_PATH = loadPath;
            w.listPrefab = {widget};
            w.btnLevel = bar.btnLevel;
            w.txtLevel = bar.txtLevel;
            w.btnPrevWave = bar.btnPrevWave;
            w.btnNextWave = bar.btnNextWave;
            w.btnDeleteWave = bar.btnDeleteWave;
            w.btnCopyWave = bar.btnCopyWave;
            w.btnPasteWave = bar.btnPasteWave;
            w.btnAddWave = bar.btnAddWave;
            w.ebEnemyHP = bar.ebEnemyHP;
            w.txtWave = bar.txtWave;
            w.objectData = palette;
            w.btnAdd = bar.btnAdd;
            w.nAdd = add.nAdd;
            w.btnBack = add.btnBack;
            w.objSlot = {add.slot};
            w.btnSave = bar.btnSave;
            w.btnTest = bar.btnTest;
        });
    world->levelManager = BuildLevelPanel(canvas, world);
    // The service layers on top of everything: popups and the error dialog, toasts, loading.
    BuildServiceLayers(scene, canvas);
}

void RegisterEditorScreen(Platform::Engine& engine, const std::string& levelFile) {
    engine.RegisterScene(ManagerScene::EDITOR_SCENE, [levelFile](Scene& scene) {
        BuildEditorScreen(scene, EditorLevelFile(levelFile));
    });
}

WorldEditor::WorldEditor* FindEditor(const Scene& scene) {
    GameObject* editor = scene.Find(kEditorObject);
    return editor ? editor->GetComponent<WorldEditor::WorldEditor>() : nullptr;
}

void BuildBackToEditorButton(GameObject* canvas) {
    EasyButton* back = Button(canvas, "BtnBackToEditor", {-810, 490, 0}, {260, 70}, "\u25C0 EDITOR",
                              kAddColor, 26);
    back->OnClick(WorldEditor::EditorCommand("going back to the editor",
                                             [] { ManagerScene::BackToEditor(); }));
}

}  // namespace Kolvar
