#pragma once
// SceneView: how a scene looks from the screen. It finds the topmost pointer target under a
// screen point and builds the frame's draw list. World objects draw first, far to near by z,
// then in hierarchy order; interface objects (under a Canvas) draw after them in hierarchy
// order, later siblings on top. Pointer targets are searched in the opposite order.

#include <vector>

#include "platform/engine/Vec3.h"

namespace Platform {

class Scene;
class GameObject;
class Component;
class Camera;
struct DrawList;

class SceneView {
  public:
    // The screen's size in reference pixels (1920 x 1080 until told); its centre is the origin
    // of interface positions and where the camera's position shows.
    void SetScreenSize(Vec2 size) { centre_ = {size.x * 0.5f, size.y * 0.5f}; }

    // The object of the topmost component under the screen point (reference pixels, origin
    // bottom-left) that takes pointer events, or nullptr.
    GameObject* PointerTarget(const Scene& scene, Vec2 screenPoint);
    // Clears list and fills it with the scene's pictures in drawing order.
    void BuildDrawList(const Scene& scene, DrawList& list);
    // The first active camera of the scene, or nullptr.
    static Camera* MainCamera(const Scene& scene);
    // Maps a screen point (reference pixels) to world coordinates through the main camera.
    Vec2 ScreenToWorld(const Scene& scene, Vec2 screenPoint) const;

  private:
    struct Entry {
        const Component* component;
        float z;
        int order;
        float alpha;
    };
    void Collect(const GameObject& o, bool interface, float alpha, bool takesInput);
    static void SortFarToNear(std::vector<Entry>& entries);

    Vec2 centre_{960, 540};
    std::vector<Entry> world_;
    std::vector<Entry> interface_;
};

}  // namespace Platform
