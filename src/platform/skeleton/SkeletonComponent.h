#pragma once
// SkeletonComponent: the base of the two components that show a skeleton, WorldSkeleton and
// InterfaceSkeleton. It builds its skeleton and animation state from its data asset on its first
// frame (OnStart), so neither exists before then; it advances the state in OnLateUpdate (the
// engine's animation step: update, pose, world transforms, then the notifications) and draws
// the skeleton as triangle meshes. Posing is left out of the step until something draws the
// skeleton (PosedSkeleton): nothing but drawing reads the bones. The skeleton's origin sits on the
// object's position and is scaled by the object's world scale, so a negative x scale mirrors it.
//
// Sections: settings, state, frames, drawing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"

namespace Platform {

struct DrawItem;

// Aligned to a cache line, so that what the step reads lies in the line the frame asks for
// ahead of the call.
class alignas(64) SkeletonComponent : public Component {
    // What every frame's step reads fills the rest of the component's first cache line, after
    // the engine's own fields: the state, the speed, the step's flags. While the step hands
    // out notifications a listener may rebuild the component: the running state and skeleton
    // are then kept in retiredState_ and retiredSkeleton_ until the step is over. A copy
    // builds its own skeleton and state.
    enum Delivery : unsigned char { kIdle, kDelivering, kDeliveringRetired };
    struct StateRef {
        AnimationState* state = nullptr;  // stateOwner_'s
    };
    struct StepFlags {
        bool poseStale = false;        // advanced since it was last posed
        bool drawn = false;            // asked for its pose: the step poses it
        bool waitsBeforeStep = false;  // beforeStep_ holds a task
        Delivery delivery = kIdle;
    };
    Transient<StateRef> state_;

  public:
    // --- Settings ---
    float timeScale = 1;  // playback speed factor

  private:
    mutable Transient<StepFlags> step_;
    Transient<std::shared_ptr<AnimationState>> stateOwner_;
    Transient<std::shared_ptr<Skeleton>> skeleton_;
    Transient<std::function<bool()>> beforeStep_;  // see RunBeforeEachStep
    Transient<std::shared_ptr<AnimationState>> retiredState_;
    Transient<std::shared_ptr<Skeleton>> retiredSkeleton_;

  public:
    SkeletonDataAssetRef skeletonDataAsset;
    std::string initialSkinName;    // empty: the default skin only
    std::string startingAnimation;  // played on track 0 when built; empty: none
    bool startingLoop = true;
    float scale = 1;  // object units per skeleton unit
    Color color;      // multiplies the whole skeleton

    SkeletonComponent() = default;
    // A copy has the settings only; it builds its own skeleton on its first frame.
    SkeletonComponent(const SkeletonComponent&) = default;

    // --- State ---
    // The animation state, or nullptr before the first frame or without skeleton data.
    AnimationState* state() const { return state_.state; }
    // The skeleton, for its skin, slots and attachments, or nullptr before the first frame or
    // without skeleton data. Its bones hold the pose of the last time it was posed.
    Skeleton* skeleton() const { return skeleton_.get(); }
    // The skeleton posed for the current animation time (nullptr as skeleton()), posed now when
    // a frame advanced it unposed. What drawing reads: a skeleton nobody draws (a headless
    // battle) is never posed, and one that was drawn is posed each frame as it advances.
    Skeleton* PosedSkeleton() const;
    // Builds the skeleton and the animation state from the data asset (again, with overwrite;
    // a missing asset leaves neither). An unknown initial skin or starting animation is an
    // error (std::invalid_argument) raised after the skeleton and state exist.
    void Initialize(bool overwrite);

    // --- Frames ---
    // Runs task at the start of every step that has a state, before the animation advances,
    // until it returns true (done); it replaces the task set before. For work that waits for
    // the state, such as a play asked for before the skeleton data was there.
    void RunBeforeEachStep(std::function<bool()> task) {
        step_.waitsBeforeStep = static_cast<bool>(task);
        beforeStep_ = std::move(task);
    }
    void OnStart() override { Initialize(false); }
    void OnLateUpdate() override;
    // Advances the animation by dt seconds (times timeScale), poses the skeleton and delivers
    // the notifications; what OnLateUpdate does with the frame's delta.
    void Advance(float dt);

    // --- Drawing ---
    void Draw(DrawContext& ctx) const override;
    // The box around everything the skeleton draws, in the object's space; false when it
    // draws nothing.
    bool Bounds(Rect& out) const;

  private:
    void RunBeforeStep();
    // Hands out the state's notifications, keeping what a listener replaces alive meanwhile.
    void Deliver(AnimationState& state);
    // Skeleton space to the object's space: found once per drawing, not once per vertex.
    struct SpaceMap {
        Vec2 origin, objectScale;
        float scale;
        Vec2 operator()(float x, float y) const {
            return {origin.x + x * scale * objectScale.x, origin.y + y * scale * objectScale.y};
        }
    };
    SpaceMap MapToSpace() const;
    // Calls visit(slot, attachment, vertices, vertexCount) for every drawn attachment in drawing
    // order, with its vertices in skeleton space (x, y pairs).
    template <class F>
    void ForEachDrawn(F&& visit) const;
    // Add one attachment's vertices (skeleton space in v) and triangles to a mesh item.
    void AppendRegion(DrawContext& ctx, const SpaceMap& map, DrawItem& item,
                      const RegionAttachment& r, const float* v, const Color& tint) const;
    void AppendMesh(DrawContext& ctx, const SpaceMap& map, DrawItem& item, const MeshAttachment& m,
                    const float* v, const Color& tint) const;
    void AppendVertex(DrawContext& ctx, const SpaceMap& map, float x, float y, float u, float v,
                      const Color& c) const;

    mutable Transient<std::vector<float>> vertices_;  // reused while drawing
};

}  // namespace Platform
