#pragma once
// The game's frame clock and position helpers: local and world position accessors and the
// planar distance tests every movement, range check and hit test goes through. Distances use
// local x and y only; depth never counts.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "services/lifecycle/ManagerGame.h"

namespace Kolvar {

using Platform::Component;
using Platform::GameObject;
using Platform::Vec3;

class EzPosition {
  public:
    // The frame's delta time scaled by the game-speed factor, read afresh at every use.
    static float TimeMod() { return Platform::Time::DeltaTime() * ManagerGame::TIME_SCALE; }

    // Local position of the component's object.
    static Vec3 GetLpos(const Component* obj) { return obj->gameObject()->LocalPosition(); }
    static Vec3 GetLpos(const GameObject* obj) { return obj->LocalPosition(); }
    // Sets the world position.
    static void SetPos(const Component* obj, const Vec3& v) { obj->gameObject()->SetPosition(v); }
    // Sets the local position.
    static void SetLpos(const Component* obj, const Vec3& v) {
        obj->gameObject()->SetLocalPosition(v);
    }
    static void SetLpos(GameObject* obj, const Vec3& v) { obj->SetLocalPosition(v); }
    // Sets one local coordinate, keeping the other two.
    static void SetLposX(GameObject* obj, float v);
    static void SetLposX(const Component* obj, float v) { SetLposX(obj->gameObject(), v); }
    static void SetLposY(GameObject* obj, float v);
    static void SetLposY(const Component* obj, float v) { SetLposY(obj->gameObject(), v); }
    // Moves along one local axis, keeping the other two coordinates.
    static void AddLposX(const Component* obj, float v);
    static void AddLposY(const Component* obj, float v);

    // Planar distance from obj's local position to the point is at most range.
    static bool OnDistance(const Component* pos1, const Vec3& pos2, float range);
    // Planar distance between two local positions is at most range.
    static bool OnDistance(const Component* pos1, const Component* pos2, float range);
    // Planar distance between two local positions is greater than range.
    static bool OutDistance(const Component* pos1, const Component* pos2, float range);
    // obj lies inside (or on) the ellipse of half-width w and half-height h around target;
    // false when w or h is not greater than 0.
    static bool OnEllipse(const Component* obj, const Component* target, float w, float h);
    // The same for the local position (x, y) of an object already read and target's.
    static bool OnEllipse(float x, float y, const Vec3& target, float w, float h) {
        // Written as "not greater than 0" so that NaN is refused too.
        if (!(w > 0) || !(h > 0)) return false;
        const float dx = x - target.x, dy = y - target.y;
        return dx * dx / (w * w) + dy * dy / (h * h) <= 1;
    }

    // Squared planar distance between two points.
    static float PlanarDistanceSquared(const Vec3& a, const Vec3& b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
};

}  // namespace Kolvar
