/*
 * Shifts objects along one local axis and compares local positions, reading them afresh on each
 * call and keeping no state.
 */
#include "util/EzPosition.h"

#include <cmath>

namespace Kolvar {

void EzPosition::SetLposX(GameObject* obj, float v) {
    // p is a copy, so the object moves only when it is written back.
    Vec3 p = obj->LocalPosition();
    p.x = v;
    obj->SetLocalPosition(p);
}

void EzPosition::SetLposY(GameObject* obj, float v) {
    Vec3 p = obj->LocalPosition();
    p.y = v;
    obj->SetLocalPosition(p);
}

void EzPosition::AddLposX(const Component* obj, float v) {
    Vec3 p = obj->gameObject()->LocalPosition();
    p.x += v;
    obj->gameObject()->SetLocalPosition(p);
}

void EzPosition::AddLposY(const Component* obj, float v) {
    Vec3 p = obj->gameObject()->LocalPosition();
    p.y += v;
    obj->gameObject()->SetLocalPosition(p);
}

bool EzPosition::OnDistance(const Component* pos1, const Vec3& pos2, float range) {
    // Comparing the root, not squares, lets a negative range match nothing; offsets 3 and 4 give
    // 5, which range 5 accepts.
    return std::sqrt(PlanarDistanceSquared(GetLpos(pos1), pos2)) <= range;
}

bool EzPosition::OnDistance(const Component* pos1, const Component* pos2, float range) {
    return std::sqrt(PlanarDistanceSquared(GetLpos(pos1), GetLpos(pos2))) <= range;
}

bool EzPosition::OutDistance(const Component* pos1, const Component* pos2, float range) {
    // Strict, so a pair exactly at range counts as within it, as in OnDistance.
    return std::sqrt(PlanarDistanceSquared(GetLpos(pos1), GetLpos(pos2))) > range;
}

bool EzPosition::OnEllipse(const Component* obj, const Component* target, float w, float h) {
    const Vec3 a = GetLpos(obj);
    return OnEllipse(a.x, a.y, GetLpos(target), w, h);
}

}  // namespace Kolvar
