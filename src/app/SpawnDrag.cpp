/*
 * Turns a screen point into a height on the battle lane, and adds the objects that picture a drag
 * to the field. BuildSpawnDrag hands the button a function that runs LaneRowAt on the current
 * engine's scene, and gives the view the band, line and ghost it creates. An empty result can mean
 * a point off the lane, but also no engine, battle or allied core.
 */
#include "app/SpawnDrag.h"

#include "app/BattleScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "looks/SpawnDragView.h"
#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneView.h"
#include "ui/Widgets.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {

// The band lies behind every unit, the row line and the ghost in front of them.
constexpr float kBandDepth = 1000;
constexpr float kGhostDepth = -8000;

}  // namespace

std::optional<float> LaneRowAt(const Platform::Scene& scene, Platform::Vec2 p) {
    const Platform::Engine* engine = Platform::Engine::Current();
    const LogicGame* game = FindBattle(scene);
    if (!engine || !game || !game->coreAlly) return std::nullopt;
    // The field object stands at the world origin: world points are field points.
    const Platform::Camera* camera = Platform::SceneView::MainCamera(scene);
    const float ppu = camera ? camera->PixelsPerUnit() : 1;
    const Platform::Vec3 eye = camera ? camera->gameObject()->Position() : Platform::Vec3{};
    const Platform::Vec2 screen = engine->ScreenSize();
    // Undoes the camera: the offset from the screen's centre, divided by pixels per unit, is added
    // to the eye. On a screen 1000 wide, at 2 pixels per unit with the eye at x 100, p.x 700 gives
    // 100 + 200 / 2 = 200.
    const float x = eye.x + (p.x - screen.x / 2) / ppu;
    const float y = eye.y + (p.y - screen.y / 2) / ppu;
    const Platform::Vec3 core = Ez::GetLpos(game->coreAlly);
    const float row = y - core.y;
    if (x < kAllyCoreX - kLaneMargin || x > kEnemyCoreX + kLaneMargin) return std::nullopt;
    if (row < LogicGame::kBandLow - kLaneMargin || row > LogicGame::kBandHigh + kLaneMargin)
        return std::nullopt;
    // Not clamped: the row can lie up to kLaneMargin outside the band.
    return row;
}

void BuildSpawnDrag(Platform::GameObject* field, LogicGame* game, BtnSpawn* button,
                    std::shared_ptr<const UnitArtBook> art) {
    using Shape = Platform::Sprite::Shape;
    const Theme& t = GetTheme();
    // Captures nothing and looks the engine up at each call, so it holds no pointer to a scene
    // that may since have been replaced.
    button->rowAt = [](Platform::Vec2 p) -> std::optional<float> {
        Platform::Engine* engine = Platform::Engine::Current();
        return engine ? LaneRowAt(engine->scene(), p) : std::nullopt;
    };
    Platform::GameObject* drag = field->CreateChild("SpawnDrag");
    Platform::Image* band =
        Widget::Panel(drag, "Band", {0, 0, kBandDepth}, {t.sizes.tapBandWidth, 600},
                      {t.colors.tapBand, Shape::RoundRect, false});
    Platform::Image* line =
        Widget::Panel(drag, "Row", {0, 0, kGhostDepth}, {t.sizes.tapBandWidth + 40, 8},
                      {t.colors.dragRow, Shape::RoundRect, false});
    Platform::GameObject* ghostObject = drag->CreateChild("Ghost");
    ghostObject->SetLocalPosition({0, 0, kGhostDepth});
    auto* ghost = ghostObject->AddComponent<Platform::WorldSkeleton>();
    // Only the three pictures start hidden; their parent stays active, and the view sits on it.
    band->gameObject()->SetActive(false);
    line->gameObject()->SetActive(false);
    ghostObject->SetActive(false);
    drag->AddComponentWith<SpawnDragView>([&](SpawnDragView& v) {
        v.game = game;
        v.band = band;
        v.rowLine = line;
        v.ghost = ghost;
        v.art = std::move(art);
    });
}

}  // namespace Kolvar
