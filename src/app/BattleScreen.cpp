#include "app/BattleScreen.h"

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EditorScreen.h"
#include "app/ServiceLayers.h"
#include "battle/Attack.h"
#include "battle/BtnSpawn.h"
#include "battle/Constants.h"
#include "battle/HPBar.h"
#include "battle/HPLoss.h"
#include "battle/IDs.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ManagerSkeleton.h"
#include "ui/EasyButton.h"
#include "ui/ProgressImage.h"

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Scene;
using Platform::Vec3;

namespace {

// Sections: looks; the spawn button row; builders of each part.

constexpr const char* kBattleObject = "Battle";
constexpr const char* kFieldObject = "Field";
constexpr const char* kCanvasObject = "Canvas";
constexpr const char* kUnitSkeleton = "skeletons/figure";
constexpr const char* kCoreSkeleton = "skeletons/units/core";
// Attacks fly at the height of their units' feet, where the field's distances are measured;
// their pictures are drawn this much higher, at about arm height.
constexpr float kAttackDrawHeight = 50;
// Interface items of the field draw in front of every unit (world depth: smaller is nearer).
constexpr float kOverlayDepth = -10000;

// ---- Looks ------------------------------------------------------------------------------------

// A unit kind's placeholder look: the figure skeleton, sized and tinted by kind.
void UnitLook(Platform::WorldSkeleton& skeleton, const UnitData& kind) {
    static const Color tints[] = {Color::Hex(0xffffff), Color::Hex(0xc7f0c2), Color::Hex(0xd0d8ff),
                                  Color::Hex(0xffe2b8), Color::Hex(0xf2c6ff), Color::Hex(0xffc9c9),
                                  Color::Hex(0xfff6a8), Color::Hex(0xb8f3ff), Color::Hex(0xe0c8a8)};
    skeleton.color = tints[static_cast<unsigned>(kind.id) % std::size(tints)];
    skeleton.scale = kind.rarity >= IDs::UNIT_RARITY_LEGENDARY ? 1.6f
                     : kind.rarity >= IDs::UNIT_RARITY_EPIC    ? 1.15f
                                                               : 1.0f;
}

// A core's placeholder look: the tower skeleton, blue for the player and red for the enemy.
void CoreLook(Platform::WorldSkeleton& skeleton, bool enemy) {
    skeleton.color = enemy ? Color::Hex(0xffb4b4) : Color::Hex(0xb4c8ff);
}

// An attack's placeholder look by type: a streak for a shot, a ball for a toss, a faint slash
// for melee.
void AttackLook(Platform::Image& image, const AttackData& kind) {
    using Shape = Platform::Sprite::Shape;
    switch (kind.type) {
        case IDs::ATTACK_SHOT:
            image.sprite =
                Platform::MakeShapeSprite("battle/shot", Shape::Rect, Color::Hex(0xfde68a), 28, 5);
            image.size = {28, 5};
            break;
        case IDs::ATTACK_TOSS:
            image.sprite = Platform::MakeShapeSprite("battle/toss", Shape::Ellipse,
                                                     Color::Hex(0xf97316), 18, 18);
            image.size = {18, 18};
            break;
        default:
            image.sprite = Platform::MakeShapeSprite("battle/melee", Shape::Ellipse,
                                                     Color::Hex(0xffffff, 0.35f), 36, 36);
            image.size = {36, 36};
            break;
    }
    image.raycastTarget = false;
}

// The health bar: a dark frame with a green fill.
void HPBarLook(Platform::Image& frame, Platform::Image& fill) {
    frame.color = Color::Hex(0x111827, 0.85f);
    frame.size = {84, 12};
    frame.raycastTarget = false;
    fill.color = Color::Hex(0x22c55e);
    fill.size = {80, 8};
    fill.raycastTarget = false;
}

// The damage number: red digits.
void HPLossLook(Platform::Text& text) {
    text.color = Color::Hex(0xf87171);
    text.fontSize = 28;
    text.size = {120, 36};
}

// A spawn button: a rounded slate button with a white caption.
void SpawnButtonLook(Platform::Image& image, Platform::Text& caption) {
    image.sprite = Platform::MakeShapeSprite("battle/button", Platform::Sprite::Shape::RoundRect,
                                             Color::Hex(0x334155), 190, 84);
    image.size = {190, 84};
    caption.color = Color::White();
    caption.fontSize = 24;
    caption.size = {180, 70};
}

// ---- The spawn button row ---------------------------------------------------------------------

// Lays the active spawn buttons under its object out in a centred row and captions each with
// its unit's name, whenever their number changes.
class SpawnButtonRow : public Platform::ComponentBase<SpawnButtonRow> {
  public:
    float spacing = 205;

    void OnUpdate() override {
        int active = 0;
        for (int i = 0; i < gameObject()->ChildCount(); ++i)
            active += gameObject()->GetChild(i)->activeSelf() ? 1 : 0;
        if (active == laidOut_) return;
        laidOut_ = active;
        float x = -spacing * static_cast<float>(active - 1) / 2;
        for (int i = 0; i < gameObject()->ChildCount(); ++i) {
            GameObject* child = gameObject()->GetChild(i);
            if (!child->activeSelf()) continue;
            child->SetLocalPosition({x, 0, 0});
            x += spacing;
            const BtnSpawn* spawn = child->GetComponent<BtnSpawn>();
            const UnitData* kind = spawn ? UnitData::GetData(spawn->id) : nullptr;
            if (spawn && spawn->btnSpawn && kind) spawn->btnSpawn->SetText(kind->name);
        }
    }

  private:
    int laidOut_ = -1;
};

// ---- Builders ---------------------------------------------------------------------------------

Platform::SkeletonDataAssetRef LoadSkeleton(const char* path) {
    Platform::SkeletonDataAssetRef asset = Platform::SkeletonDataAsset::Load(path);
    if (!asset) throw std::runtime_error(std::string("the battle screen needs ") + path);
    return asset;
}

void BuildCamera(Scene& scene) {
    scene.CreateObject("Camera")->AddComponent<Platform::Camera>();
}

// A unit object with its visual (skeleton and controller) and its release point. The release
// point lies on the ground line, ahead of the unit: an attack's reach is measured from it to the
// opponents' feet, so a raised point would make level opponents out of vertical reach.
Unit* BuildUnitObject(GameObject* field, const std::string& name, const UnitData& kind,
                      const Platform::SkeletonDataAssetRef& asset, Vec3 releasePoint) {
    GameObject* object = field->CreateChild(name);
    GameObject* visual = object->CreateChild("Visual");
    auto* skeleton = visual->AddComponentWith<Platform::WorldSkeleton>(
        [&](Platform::WorldSkeleton& s) { s.skeletonDataAsset = asset; });
    auto* controller = visual->AddComponent<ManagerSkeleton>();
    GameObject* point = visual->CreateChild("AttackPoint");
    point->SetLocalPosition(releasePoint);
    (void)skeleton;
    return object->AddComponentWith<Unit>([&](Unit& u) {
        u.id = kind.id;
        u.range = kind.attRange;
        u.anim = controller;
        u.attackPoint = point;
    });
}

Unit* BuildCore(GameObject* field, int id, float x, bool enemy,
                const Platform::SkeletonDataAssetRef& asset) {
    const UnitData* kind = UnitData::GetData(id);
    if (!kind) throw std::runtime_error("the unit table has no core of id " + std::to_string(id));
    Unit* core = BuildUnitObject(field, enemy ? "CoreEnemy" : "CoreAlly", *kind, asset, {60, 0, 0});
    core->core = true;
    core->gameObject()->SetLocalPosition({x, 0, 0});
    CoreLook(*core->anim->gameObject()->GetComponent<Platform::WorldSkeleton>(), enemy);
    return core;
}

// One unit template per kind of the roster that is not a core.
std::vector<Unit*> BuildUnitTemplates(GameObject* field) {
    const Platform::SkeletonDataAssetRef asset = LoadSkeleton(kUnitSkeleton);
    std::vector<Unit*> pool;
    for (const UnitData& kind : UnitData::ListUnitData()) {
        if (kind.id == Constants::CORE_ALLY || kind.id == Constants::CORE_ENEMY) continue;
        Unit* unit = BuildUnitObject(field, "Unit " + kind.name, kind, asset, {26, 0, 0});
        UnitLook(*unit->anim->gameObject()->GetComponent<Platform::WorldSkeleton>(), kind);
        unit->gameObject()->SetActive(false);
        pool.push_back(unit);
    }
    if (pool.empty()) throw std::runtime_error("the unit table has no unit kinds to field");
    return pool;
}

// One attack template per attack kind.
std::vector<Attack*> BuildAttackTemplates(GameObject* field) {
    std::vector<Attack*> pool;
    for (const AttackData& kind : AttackData::ListAttackData()) {
        GameObject* object = field->CreateChild("Attack " + kind.name);
        GameObject* visual = object->CreateChild("Visual");
        visual->SetLocalPosition({0, kAttackDrawHeight, 0});
        auto* image = visual->AddComponent<Platform::Image>();
        AttackLook(*image, kind);
        pool.push_back(object->AddComponentWith<Attack>([&](Attack& a) { a.id = kind.id; }));
        object->SetActive(false);
    }
    if (pool.empty()) throw std::runtime_error("the attack table has no attack kinds");
    return pool;
}

HPBar* BuildHPBarTemplate(GameObject* field) {
    GameObject* object = field->CreateChild("HPBar");
    GameObject* frameObject = object->CreateChild("Frame");
    frameObject->SetLocalPosition({0, 125, kOverlayDepth});
    auto* frame = frameObject->AddComponent<Platform::Image>();
    GameObject* fillObject = frameObject->CreateChild("Fill");
    auto* fill = fillObject->AddComponent<Platform::Image>();
    HPBarLook(*frame, *fill);
    auto* progress =
        fillObject->AddComponentWith<ProgressImage>([&](ProgressImage& p) { p.img = fill; });
    object->SetActive(false);
    return object->AddComponentWith<HPBar>([&](HPBar& b) { b.progressImage = progress; });
}

HPLoss* BuildHPLossTemplate(GameObject* field) {
    GameObject* object = field->CreateChild("HPLoss");
    GameObject* label = object->CreateChild("Text");
    label->SetLocalPosition({0, 95, kOverlayDepth});
    auto* text = label->AddComponent<Platform::Text>();
    HPLossLook(*text);
    object->SetActive(false);
    return object->AddComponentWith<HPLoss>([&](HPLoss& h) { h.txt = text; });
}

// The spawn button row along the bottom of the canvas, with its template button.
BtnSpawn* BuildSpawnButtons(GameObject* canvas) {
    GameObject* row = canvas->CreateChild("SpawnButtons");
    row->SetLocalPosition({0, -478, 0});
    row->AddComponent<SpawnButtonRow>();
    GameObject* object = row->CreateChild("BtnSpawn");
    auto* image = object->AddComponent<Platform::Image>();
    auto* caption = object->CreateChild("Caption")->AddComponent<Platform::Text>();
    SpawnButtonLook(*image, *caption);
    auto* button = object->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = image;
        b.txt = caption;
    });
    return object->AddComponentWith<BtnSpawn>([&](BtnSpawn& s) { s.btnSpawn = button; });
}

}  // namespace

std::string ShippedLevelFile() {
    return (std::filesystem::path(Platform::Resources::Root()) / "levels" / "levels.json").string();
}

Platform::GameObject* BuildBattleCanvas(Scene& scene) {
    GameObject* canvas = scene.CreateObject(kCanvasObject);
    canvas->AddComponent<Platform::Canvas>();
    return canvas;
}

void BuildBattleScreen(Scene& scene, const std::string& loadPath) {
    // The battle steps first in every frame, before the attacks and indicators it hands out.
    GameObject* battle = scene.CreateObject(kBattleObject);
    BuildCamera(scene);
    GameObject* field = scene.CreateObject(kFieldObject);
    const Platform::SkeletonDataAssetRef coreAsset = LoadSkeleton(kCoreSkeleton);
    Unit* coreAlly = BuildCore(field, Constants::CORE_ALLY, kAllyCoreX, false, coreAsset);
    Unit* coreEnemy = BuildCore(field, Constants::CORE_ENEMY, kEnemyCoreX, true, coreAsset);
    std::vector<Unit*> units = BuildUnitTemplates(field);
    std::vector<Attack*> attacks = BuildAttackTemplates(field);
    HPBar* bar = BuildHPBarTemplate(field);
    HPLoss* number = BuildHPLossTemplate(field);
    GameObject* canvas = BuildBattleCanvas(scene);
    BtnSpawn* button = BuildSpawnButtons(canvas);
    if (ManagerScene::FromEditor) BuildBackToEditorButton(canvas);  // test play only
    BuildServiceLayers(scene, canvas);

    battle->AddComponentWith<LogicGame>([&](LogicGame& game) {
        game.LOAD_PATH = loadPath.empty() ? ShippedLevelFile() : loadPath;
        game.coreAlly = coreAlly;
        game.coreEnemy = coreEnemy;
        game.listUnit = std::move(units);
        game.listHPBar = {bar};
        game.listHPLoss = {number};
        game.listAttack = std::move(attacks);
        game.listBtnSpawn = {button};
    });
}

void RegisterBattleScreen(Platform::Engine& engine, const std::string& loadPath) {
    engine.RegisterScene(ManagerScene::BATTLE_SCENE,
                         [loadPath](Scene& scene) { BuildBattleScreen(scene, loadPath); });
}

LogicGame* FindBattle(const Scene& scene) {
    GameObject* battle = scene.Find(kBattleObject);
    return battle ? battle->GetComponent<LogicGame>() : nullptr;
}

// ---- Looks shared with the level editor's palette ----

UnitLookValues UnitLookOf(const UnitData& kind) {
    Platform::WorldSkeleton figure;
    UnitLook(figure, kind);
    return {figure.color, figure.scale};
}

}  // namespace Kolvar
