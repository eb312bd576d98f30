/*
 * Flattens the active part of a scene into two lists, world and interface, and reads them in
 * opposite directions for drawing and for pointer search. Both entry points refill the lists
 * through Collect, so entries hold only for the call that gathered them, while the vectors keep
 * their memory between frames. World entries are sorted by depth; interface entries stay in
 * hierarchy order. Both directions use the same screen centre and main camera, so a tap lands on
 * what is drawn there.
 */
#include "platform/ui/SceneView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/FadeLayer.h"

namespace Platform {

Camera* SceneView::MainCamera(const Scene& scene) {
    for (int i = 0; i < scene.RootCount(); ++i) {
        GameObject* root = scene.GetRoot(i);
        if (!root->ActiveInHierarchy()) continue;
        if (auto* cam = root->GetComponentInChildren<Camera>(false)) return cam;
    }
    return nullptr;
}

// With the centre at (960, 540), 100 pixels per unit and the camera at (2, 0), the point (1060,
// 540) maps to (3, 0). Without a camera one pixel is one unit around the origin.
Vec2 SceneView::ScreenToWorld(const Scene& scene, Vec2 p) const {
    const Camera* cam = MainCamera(scene);
    const float ppu = cam ? cam->PixelsPerUnit() : 1;
    const Vec3 at = cam ? cam->gameObject()->Position() : Vec3{};
    return {at.x + (p.x - centre_.x) / ppu, at.y + (p.y - centre_.y) / ppu};
}

// Adds a parent's components before its children's. What an object sets holds for its whole
// subtree: an inactive one cuts it off, a Canvas turns it into interface, nested fades multiply
// (0.5 within 0.5 gives 0.25), and one fade that does not block input turns pointer events off
// below it.
void SceneView::Collect(const GameObject& o, bool interface, float alpha, bool takesInput) {
    if (!o.activeSelf()) return;
    if (o.GetComponent<Canvas>()) interface = true;
    if (const auto* fade = o.GetComponent<FadeLayer>()) {
        alpha *= fade->alpha;
        takesInput = takesInput && fade->blocksInput;
    }
    auto& out = interface ? interface_ : world_;
    for (int i = 0; i < o.ComponentCount(); ++i) {
        const Component* c = o.GetComponentAt(i);
        if (!c->enabled()) continue;
        // A negative alpha marks entries that never take pointer events.
        out.push_back(
            {c, o.Position().z, static_cast<int>(out.size()), takesInput ? alpha : -1 - alpha});
    }
    for (int i = 0; i < o.ChildCount(); ++i)
        Collect(*o.GetChild(i), interface, alpha, takesInput);
}

// Far to near by z, then hierarchy order. std::sort with the order as tiebreak sorts in place,
// where stable_sort would take a buffer every frame.
void SceneView::SortFarToNear(std::vector<Entry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
}

// Undoes the marking in Collect: 0.5 is stored as -1.5 and comes back as 0.5. The shift by 1 keeps
// an alpha of 0 distinguishable, as it is stored as -1.
static float Alpha(float stored) {
    return stored < 0 ? -1 - stored : stored;
}

GameObject* SceneView::PointerTarget(const Scene& scene, Vec2 screenPoint) {
    world_.clear();
    interface_.clear();
    for (int i = 0; i < scene.RootCount(); ++i)
        Collect(*scene.GetRoot(i), false, 1, true);
    const Vec2 ui{screenPoint.x - centre_.x, screenPoint.y - centre_.y};
    // Backwards, so that what is drawn last is hit first. An entry faded to 0 still passes the
    // alpha test.
    for (auto it = interface_.rbegin(); it != interface_.rend(); ++it)
        if (it->alpha >= 0 && it->component->HitTest(ui)) return it->component->gameObject();
    // World: nearest first, then the later in hierarchy order.
    SortFarToNear(world_);
    const Vec2 w = ScreenToWorld(scene, screenPoint);
    for (auto it = world_.rbegin(); it != world_.rend(); ++it)
        if (it->alpha >= 0 && it->component->HitTest(w)) return it->component->gameObject();
    return nullptr;
}

void SceneView::BuildDrawList(const Scene& scene, DrawList& list) {
    list.Clear();
    world_.clear();
    interface_.clear();
    for (int i = 0; i < scene.RootCount(); ++i)
        Collect(*scene.GetRoot(i), false, 1, true);
    SortFarToNear(world_);
    const Camera* cam = MainCamera(scene);
    const float ppu = cam ? cam->PixelsPerUnit() : 1;
    const Vec3 at = cam ? cam->gameObject()->Position() : Vec3{};
    DrawContext worldCtx{list};
    worldCtx.scale = ppu;
    // The reverse of ScreenToWorld: with the camera at x 2 and 100 pixels per unit the offset is
    // 760, so world x 3 shows at 300 + 760 = 1060.
    worldCtx.offset = {centre_.x - at.x * ppu, centre_.y - at.y * ppu};
    for (const Entry& e : world_) {
        worldCtx.alpha = Alpha(e.alpha);
        e.component->Draw(worldCtx);
    }
    DrawContext uiCtx{list};
    uiCtx.interface = true;
    // Only the centre is added, so the camera does not move the interface.
    uiCtx.offset = centre_;
    for (const Entry& e : interface_) {
        uiCtx.alpha = Alpha(e.alpha);
        e.component->Draw(uiCtx);
    }
}

}  // namespace Platform
