#include "app/BattleScreen.h"

#include "app/EndBanner.h"
#include "data/LevelFile.h"

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BattleResources.h"
#include "app/EditorScreen.h"
#include "app/EditorTools.h"
#include "app/ServiceLayers.h"
#include "app/SpawnDrag.h"
#include "battle/Attack.h"
#include "battle/BtnSpawn.h"
#include "battle/HPBar.h"
#include "battle/HPLoss.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "looks/AttackView.h"
#include "looks/BattleEffects.h"
#include "looks/BattleSounds.h"
#include "looks/FieldBackdrop.h"
#include "looks/HPBarView.h"
#include "looks/HPLossView.h"
#include "looks/SpawnButtonView.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FadeLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/animation/ManagerSkeleton.h"
#include "ui/CustomCamera.h"
#include "ui/EasyButton.h"
#include "ui/ProgressImage.h"
#include "ui/Widgets.h"

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Scene;
using Platform::Vec3;

namespace {

// Sections: looks; builders of each part.

constexpr const char* kBattleObject = "Battle";
constexpr const char* kFieldObject = "Field";
constexpr const char* kCanvasObject = "Canvas";
// Attacks fly at the height of their units' feet, where the field's distances are measured;
// their pictures are drawn this much higher, at about arm height.
constexpr float kAttackDrawHeight = 50;
// Interface items of the field draw in front of every unit (world depth: smaller is nearer);
// the effects of attacks just behind them, the backdrop behind everything.
constexpr float kOverlayDepth = -10000;
constexpr float kEffectsDepth = -9000;
constexpr float kBackdropDepth = 100000;

// What the builders hand the views of the screen's parts.
struct ScreenParts {
    LogicGame* game = nullptr;
    BattleSounds* sounds = nullptr;
    std::shared_ptr<const UnitArtBook> art;  // every kind's skeleton, skins and bar height
};

// ---- Looks ------------------------------------------------------------------------------------

// A unit kind's look: its art's skeleton, dressed in the ally's colours until its first life
// tells its side.
void UnitLook(Platform::WorldSkeleton& skeleton, const UnitArt& art) {
    skeleton.skeletonDataAsset = art.skeleton;
    skeleton.initialSkinName = art.allySkin;
    skeleton.color = Color::White();
    skeleton.scale = 1;
}

// A core's look: the allied keep or the enemy's spire, each its own skeleton.
void CoreLook(Platform::WorldSkeleton& skeleton, bool enemy) {
    (void)enemy;  // the skeleton chosen by kind already is the side's
    skeleton.color = Color::White();
}

// An attack's look: drawn by kind while it flies, leaving its effect when it ends.
void AttackLook(GameObject& visual, Attack& attack, BattleEffects* effects) {
    visual.AddComponentWith<AttackView>([&](AttackView& v) {
        v.attack = &attack;
        v.effects = effects;
        v.drawHeight = kAttackDrawHeight;
    });
}

// The health bar: a dark rounded frame with a lighter groove and the fill, styled each frame
// by HPBarView (team colour, height over the unit).
void HPBarLook(Platform::Image& frame, Platform::Image& groove, Platform::Image& fill) {
    const Theme& t = GetTheme();
    frame.sprite = Platform::MakeShapeSprite(
        "battle/bar_frame", Platform::Sprite::Shape::RoundRect, t.colors.barFrame,
        static_cast<int>(t.sizes.barFrame.x), static_cast<int>(t.sizes.barFrame.y));
    frame.size = t.sizes.barFrame;
    frame.raycastTarget = false;
    groove.color = t.colors.barGroove;
    groove.size = t.sizes.barFill;
    groove.raycastTarget = false;
    fill.color = t.colors.ally;
    fill.size = t.sizes.barFill;
    fill.raycastTarget = false;
}

// The damage number: warm bold digits over a dark outline.
void HPLossLook(Platform::Text& text, Platform::Text& outline) {
    const Theme& t = GetTheme();
    text.color = t.colors.damage;
    outline.color = t.colors.damageOutline;
    for (Platform::Text* label : {&text, &outline}) {
        label->fontSize = t.fonts.damage;
        label->size = t.sizes.damageBox;
    }
}

// A spawn button: a rim in the kind's rarity colour round a dark face, the kind's figure and
// its name on a plate.
void SpawnButtonLook(Platform::Image& rim, Platform::Image& face, Platform::Image& plate,
                     Platform::Text& caption) {
    using Shape = Platform::Sprite::Shape;
    const Theme& t = GetTheme();
    auto shape = [](const char* name, Color color, Platform::Vec2 size) {
        return Platform::MakeShapeSprite(name, Shape::RoundRect, color, static_cast<int>(size.x),
                                         static_cast<int>(size.y));
    };
    rim.sprite = shape("battle/button_rim", Color::White(), t.sizes.spawnButton);
    rim.size = t.sizes.spawnButton;
    face.sprite = shape("battle/button_face", t.colors.spawnFace, t.sizes.spawnFace);
    face.size = t.sizes.spawnFace;
    plate.sprite = shape("battle/button_plate", t.colors.spawnPlate, t.sizes.spawnPlate);
    plate.size = t.sizes.spawnPlate;
    plate.raycastTarget = false;
    caption.color = t.colors.spawnCaption;
    caption.fontSize = t.fonts.spawnCaption;  // a long name shrinks to the plate
    caption.size = {t.sizes.spawnPlate.x - 2 * t.sizes.captionPadding, t.sizes.spawnPlate.y - 2};
}

// ---- Builders ---------------------------------------------------------------------------------

// The camera follows the screen's shape: the field's whole width always shows, a wider screen
// shows more sky and grass at the sides (CustomCamera).
void BuildCamera(Scene& scene) {
    GameObject* camera = scene.CreateObject("Camera");
    camera->AddComponent<Platform::Camera>();
    camera->AddComponentWith<CustomCamera>([](CustomCamera& c) { c.fitScreen = true; });
}

// The sky, hills and lane behind everything.
void BuildBackdrop(Scene& scene) {
    GameObject* backdrop = scene.CreateObject("Backdrop");
    backdrop->SetLocalPosition({0, 0, kBackdropDepth});
    backdrop->AddComponent<FieldBackdrop>();
}

// The battle's sounds and music.
BattleSounds* BuildSounds(Scene& scene) {
    return scene.CreateObject("Sounds")->AddComponent<BattleSounds>();
}

// The effects attacks leave, drawn in front of the units and behind the bars and numbers.
BattleEffects* BuildEffects(GameObject* field) {
    GameObject* effects = field->CreateChild("Effects");
    effects->SetLocalPosition({0, 0, kEffectsDepth});
    return effects->AddComponent<BattleEffects>();
}

// A unit object with its visual (skeleton, controller and view) and its release point. The
// release point lies on the ground line, ahead of the unit: an attack's reach is measured from
// it to the opponents' feet, so a raised point would make level opponents out of vertical reach.
Unit* BuildUnitObject(GameObject* field, const std::string& name, const UnitData& kind,
                      const Platform::SkeletonDataAssetRef& asset, Vec3 releasePoint,
                      const ScreenParts& parts) {
    GameObject* object = field->CreateChild(name);
    GameObject* visual = object->CreateChild("Visual");
    auto* skeleton = visual->AddComponentWith<Platform::WorldSkeleton>(
        [&](Platform::WorldSkeleton& s) { s.skeletonDataAsset = asset; });
    auto* controller = visual->AddComponent<ManagerSkeleton>();
    GameObject* point = visual->CreateChild("AttackPoint");
    point->SetLocalPosition(releasePoint);
    Unit* unit = object->AddComponentWith<Unit>([&](Unit& u) {
        u.id = kind.id;
        u.range = kind.attRange;
        u.anim = controller;
        u.attackPoint = point;
    });
    visual->AddComponentWith<UnitView>([&](UnitView& v) {
        v.unit = unit;
        v.skeleton = skeleton;
        v.game = parts.game;
        v.sounds = parts.sounds;
        v.art = parts.art;
    });
    return unit;
}

Unit* BuildCore(GameObject* field, int id, float x, bool enemy, const ScreenParts& parts) {
    const UnitData* kind = UnitData::GetData(id);
    if (!kind) throw std::runtime_error("the unit table has no core of id " + std::to_string(id));
    Unit* core = BuildUnitObject(field, enemy ? "CoreEnemy" : "CoreAlly", *kind,
                                 LoadSkeleton(UnitSkeletonPath(*kind)), {60, 0, 0}, parts);
    core->core = true;
    core->gameObject()->SetLocalPosition({x, 0, 0});
    CoreLook(*core->anim->gameObject()->GetComponent<Platform::WorldSkeleton>(), enemy);
    return core;
}

// One unit template per kind of the roster that is not a core, each with its own skeleton.
std::vector<Unit*> BuildUnitTemplates(GameObject* field, const ScreenParts& parts) {
    std::vector<Unit*> pool;
    for (const UnitData& kind : UnitData::ListUnitData()) {
        if (kind.id == Constants::CORE_ALLY || kind.id == Constants::CORE_ENEMY) continue;
        Unit* unit = BuildUnitObject(field, "Unit " + kind.name, kind, nullptr, {26, 0, 0}, parts);
        const UnitArt* art = parts.art->Find(kind.id);
        if (!art) throw std::runtime_error("the unit art has no kind " + std::to_string(kind.id));
        UnitLook(*unit->anim->gameObject()->GetComponent<Platform::WorldSkeleton>(), *art);
        unit->gameObject()->SetActive(false);
        pool.push_back(unit);
    }
    if (pool.empty()) throw std::runtime_error("the unit table has no unit kinds to field");
    return pool;
}

// One attack template per attack kind.
std::vector<Attack*> BuildAttackTemplates(GameObject* field, BattleEffects* effects) {
    std::vector<Attack*> pool;
    for (const AttackData& kind : AttackData::ListAttackData()) {
        GameObject* object = field->CreateChild("Attack " + kind.name);
        GameObject* visual = object->CreateChild("Visual");
        visual->SetLocalPosition({0, kAttackDrawHeight, 0});
        Attack* attack = object->AddComponentWith<Attack>([&](Attack& a) { a.id = kind.id; });
        AttackLook(*visual, *attack, effects);
        pool.push_back(attack);
        object->SetActive(false);
    }
    if (pool.empty()) throw std::runtime_error("the attack table has no attack kinds");
    return pool;
}

HPBar* BuildHPBarTemplate(GameObject* field, const ScreenParts& parts) {
    GameObject* object = field->CreateChild("HPBar");
    GameObject* frameObject = object->CreateChild("Frame");
    frameObject->SetLocalPosition({0, 125, kOverlayDepth});
    auto* frame = frameObject->AddComponent<Platform::Image>();
    auto* groove = frameObject->CreateChild("Groove")->AddComponent<Platform::Image>();
    GameObject* fillObject = frameObject->CreateChild("Fill");
    auto* fill = fillObject->AddComponent<Platform::Image>();
    HPBarLook(*frame, *groove, *fill);
    auto* progress =
        fillObject->AddComponentWith<ProgressImage>([&](ProgressImage& p) { p.img = fill; });
    object->SetActive(false);
    HPBar* bar = object->AddComponentWith<HPBar>([&](HPBar& b) { b.progressImage = progress; });
    object->AddComponentWith<HPBarView>([&](HPBarView& v) {
        v.bar = bar;
        v.frame = frameObject;
        v.fill = fill;
        v.art = parts.art;
    });
    return bar;
}

HPLoss* BuildHPLossTemplate(GameObject* field) {
    GameObject* object = field->CreateChild("HPLoss");
    GameObject* label = object->CreateChild("Text");
    label->SetLocalPosition({0, 150, kOverlayDepth});  // over most kinds' bars
    GameObject* outlineObject = label->CreateChild("Outline");
    outlineObject->SetLocalPosition({2, -2, 0});
    auto* outline = outlineObject->AddComponent<Platform::Text>();
    // The digits draw over their outline: a label's own text comes before its children's.
    GameObject* digits = label->CreateChild("Digits");
    auto* text = digits->AddComponent<Platform::Text>();
    HPLossLook(*text, *outline);
    object->SetActive(false);
    HPLoss* number = object->AddComponentWith<HPLoss>([&](HPLoss& h) { h.txt = text; });
    object->AddComponentWith<HPLossView>([&](HPLossView& v) {
        v.number = number;
        v.outline = outline;
        v.label = label;
    });
    return number;
}

// The spawn button row along the bottom of the canvas, with its template button.
BtnSpawn* BuildSpawnButtons(GameObject* canvas, const ScreenParts& parts) {
    GameObject* row = canvas->CreateChild("SpawnButtons");
    // The row along the bottom edge, clear of it by a little.
    Widget::Anchor(row, {Platform::Edge::Centre, Platform::Edge::Low, {0, 92}});
    row->AddComponentWith<Platform::RowLayout>(
        [](Platform::RowLayout& r) { r.spec.pitch = GetTheme().sizes.spawnSpacing; });
    GameObject* object = row->CreateChild("BtnSpawn");
    auto* rim = object->AddComponent<Platform::Image>();
    auto* face = object->CreateChild("Face")->AddComponent<Platform::Image>();
    GameObject* iconObject = object->CreateChild("Icon");
    iconObject->SetLocalPosition({0, -24, 0});
    auto* icon = iconObject->AddComponent<Platform::InterfaceSkeleton>();
    GameObject* plateObject = object->CreateChild("Plate");
    plateObject->SetLocalPosition({0, -47, 0});
    auto* plate = plateObject->AddComponent<Platform::Image>();
    GameObject* captionObject = plateObject->CreateChild("Caption");
    auto* caption = captionObject->AddComponent<Platform::Text>();
    SpawnButtonLook(*rim, *face, *plate, *caption);
    auto* button = object->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = rim;
        b.txt = caption;
    });
    BtnSpawn* spawn = object->AddComponentWith<BtnSpawn>([&](BtnSpawn& s) { s.btnSpawn = button; });
    object->AddComponentWith<SpawnButtonView>([&](SpawnButtonView& v) {
        v.button = spawn;
        v.icon = icon;
        v.rim = rim;
        v.caption = caption;
        v.art = parts.art;
    });
    return spawn;
}

// The end banner over the field and its buttons, under the service layers.
EndBanner* BuildEndBanner(GameObject* canvas, const ScreenParts& parts) {
    using Shape = Platform::Sprite::Shape;
    const Theme& t = GetTheme();
    GameObject* object = canvas->CreateChild("EndBanner");
    auto* layer = object->AddComponent<Platform::FadeLayer>();
    // The shade swallows taps on the field while the banner is shown.
    Platform::Image* dim = Widget::Panel(
        object, "Dim", {}, {Platform::Canvas::kReferenceWidth, Platform::Canvas::kReferenceHeight},
        {t.colors.bannerShade, Shape::Rect, true});
    Widget::FillScreen(dim->gameObject());
    GameObject* panel = Widget::Node(object, "Panel", {0, 70, 0});
    auto shaped = [&](const char* name, const char* sprite, Color color, Platform::Vec2 size) {
        Platform::Image* image =
            Widget::Panel(panel, name, {}, size, {Color::White(), Shape::Rect, false});
        image->sprite = Platform::MakeShapeSprite(
            sprite, Shape::RoundRect, color, static_cast<int>(size.x), static_cast<int>(size.y));
        return image;
    };
    shaped("Edge", "battle/banner_edge", t.colors.bannerEdge, {1020, 250});
    Platform::Image* ribbon = shaped("Ribbon", "battle/banner", Color::White(), {1000, 230});
    GameObject* titleObject = Widget::Node(panel, "Title");
    Platform::Text* shadowText = Widget::Label(titleObject, "Shadow", {5, -5, 0}, {960, 200}, "",
                                               {t.fonts.title, t.colors.textShadow, 0});
    Platform::Text* title =
        Widget::Label(titleObject, "Text", {}, {960, 200}, "", {t.fonts.title, t.colors.ink, 0});
    // Retry alone stands in the middle.
    GameObject* row = Widget::Node(panel, "Buttons", {0, -240, 0});
    row->AddComponentWith<Platform::RowLayout>(
        [&](Platform::RowLayout& r) { r.spec.gap = t.sizes.dialogGap; });
    // Rounded buttons with captions the banner sets.
    EasyButton* retry = Widget::Button(row, "ButtonRetry", {}, {340, t.sizes.touch}, "",
                                       t.BannerButton(t.colors.retry));
    EasyButton* back = Widget::Button(row, "ButtonBackToEditor", {}, {380, t.sizes.touch}, "",
                                      t.BannerButton(t.colors.backToEditor));
    const bool test = ManagerScene::IsTest;
    return object->AddComponentWith<EndBanner>([&](EndBanner& b) {
        b.game = parts.game;
        b.sounds = parts.sounds;
        b.layer = layer;
        b.txtTitle = title;
        b.txtTitleShadow = shadowText;
        b.imgRibbon = ribbon;
        b.nPanel = panel;
        b.btnRetry = retry;
        b.btnBackToEditor = back;
        b.isTest = test;
        b.testLevel = ManagerScene::Level;
        b.testWave = ManagerScene::Wave;
        b.testLoadPath = ManagerScene::EditorLoadPath;
        // A test battle started from the editor goes back to it from the banner too.
        if (ManagerScene::FromEditor) b.actBackToEditor = [] { ManagerScene::BackToEditor(); };
    });
}

}  // namespace

Platform::GameObject* BuildBattleCanvas(Scene& scene) {
    GameObject* canvas = scene.CreateObject(kCanvasObject);
    canvas->AddComponent<Platform::Canvas>();
    return canvas;
}

void BuildBattleScreen(Scene& scene, const std::string& loadPath) {
    // Without its tables or cores the battle cannot start: the screen says so instead.
    if (const std::string problem = BattleResourceProblem(); !problem.empty()) {
        Platform::Log::Warning("the battle cannot start", problem);
        BuildCannotStartScreen(scene, problem);
        return;
    }
    // The battle steps first in every frame, before the attacks and indicators it hands out.
    GameObject* battle = scene.CreateObject(kBattleObject);
    // The battle component is made last, with its parts; the views read it through this.
    ScreenParts parts;
    parts.art = UnitArtBook::Roster();
    BuildCamera(scene);
    BuildBackdrop(scene);
    parts.sounds = BuildSounds(scene);
    GameObject* field = scene.CreateObject(kFieldObject);
    BattleEffects* effects = BuildEffects(field);
    LogicGame* game = battle->AddComponentWith<LogicGame>(
        [&](LogicGame& g) { g.LOAD_PATH = loadPath.empty() ? ShippedLevelFile() : loadPath; });
    parts.game = game;
    Unit* coreAlly = BuildCore(field, Constants::CORE_ALLY, kAllyCoreX, false, parts);
    Unit* coreEnemy = BuildCore(field, Constants::CORE_ENEMY, kEnemyCoreX, true, parts);
    std::vector<Unit*> units = BuildUnitTemplates(field, parts);
    std::vector<Attack*> attacks = BuildAttackTemplates(field, effects);
    HPBar* bar = BuildHPBarTemplate(field, parts);
    HPLoss* number = BuildHPLossTemplate(field);
    GameObject* canvas = BuildBattleCanvas(scene);
    BtnSpawn* button = BuildSpawnButtons(canvas, parts);
    BuildSpawnDrag(field, game, button, parts.art);
    if (ManagerScene::FromEditor) {  // test play only
        BuildBackToEditorButton(canvas);
        BuildSkipButton(canvas, game);
    }
    BuildEndBanner(canvas, parts);
    BuildServiceLayers(scene, canvas);

    game->coreAlly = coreAlly;
    game->coreEnemy = coreEnemy;
    game->listUnit = std::move(units);
    game->listHPBar = {bar};
    game->listHPLoss = {number};
    game->listAttack = std::move(attacks);
    game->listBtnSpawn = {button};
}

void RegisterBattleScreen(Platform::Engine& engine, const std::string& loadPath) {
    engine.RegisterScene(ManagerScene::BATTLE_SCENE,
                         [loadPath](Scene& scene) { BuildBattleScreen(scene, loadPath); });
}

LogicGame* FindBattle(const Scene& scene) {
    GameObject* battle = scene.Find(kBattleObject);
    return battle ? battle->GetComponent<LogicGame>() : nullptr;
}

}  // namespace Kolvar
