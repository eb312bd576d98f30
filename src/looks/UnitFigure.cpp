/*
 * Puts a unit kind's skeleton on an interface object: AddUnitFigure makes the child and its
 * component, then leaves the dressing, scaling and facing to SetUnitFigure, which can be called
 * again on the same figure.
 */
#include "looks/UnitFigure.h"

#include "data/Constants.h"
#include "data/UnitData.h"
#include "looks/UnitArt.h"
#include "platform/engine/GameObject.h"
#include "platform/skeleton/InterfaceSkeleton.h"

namespace Kolvar {

Platform::InterfaceSkeleton* AddUnitFigure(Platform::GameObject* parent, const std::string& name,
                                           const UnitData& kind, bool enemy, Platform::Vec3 at,
                                           Platform::Vec2 box, float maxScale) {
    Platform::GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* skeleton = o->AddComponent<Platform::InterfaceSkeleton>();
    SetUnitFigure(*skeleton, kind, enemy, box, maxScale);
    return skeleton;
}

void SetUnitFigure(Platform::InterfaceSkeleton& figure, const UnitData& kind, bool enemy,
                   Platform::Vec2 box, float maxScale) {
    // Built afresh on each call, so the skeleton is requested and measured again even when the
    // kind has not changed.
    const UnitArt art(kind);
    figure.skeletonDataAsset = art.skeleton;
    // A core's skeleton is its side's own; a unit's is dressed for its side.
    const bool core = kind.id == Constants::CORE_ALLY || kind.id == Constants::CORE_ENEMY;
    figure.initialSkinName = core ? "" : art.Skin(enemy);
    figure.startingAnimation = Constants::ANIMATION_IDLE[0];
    figure.scale = art.FitScale(box, maxScale);
    figure.Initialize(true);
    // An enemy faces left, towards the ally.
    figure.gameObject()->SetLocalScale({enemy ? -1.0f : 1.0f, 1, 1});
}

}  // namespace Kolvar
