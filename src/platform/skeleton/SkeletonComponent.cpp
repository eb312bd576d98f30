/*
 * Plays a skeleton's animation and turns its pose into triangles for the draw list. Initialize
 * builds the skeleton and its state as a pair; each Advance then runs a waiting task, moves the
 * state's time, poses the bones if something has drawn them, and hands out notifications last.
 * Draw and Bounds both walk the slots through ForEachDrawn, which first calls PosedSkeleton, so a
 * pose skipped by Advance is caught up there. The flags in step_ link these paths: poseStale and
 * drawn decide when posing happens, delivery decides what a rebuild may release.
 */
#include "platform/skeleton/SkeletonComponent.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawList.h"

namespace Platform {

namespace {

Color Multiply(Color a, const Color& b) {
    a.r *= b.r;
    a.g *= b.g;
    a.b *= b.b;
    a.a *= b.a;
    return a;
}

// The casts rely on the type tag that each attachment class passes to its base constructor. Types
// without a colour of their own count as white, which leaves the tint as it is.
Color AttachmentColor(const Attachment& a) {
    switch (a.type()) {
        case AttachmentType::Region:
            return static_cast<const RegionAttachment&>(a).color;
        case AttachmentType::Mesh:
            return static_cast<const MeshAttachment&>(a).color;
        default:
            return Color::White();
    }
}

}  // namespace

// --- State ---

void SkeletonComponent::Initialize(bool overwrite) {
    if (state_.state && !overwrite) return;
    if (step_.delivery == kDelivering) {
        // Rebuilt by a listener of the running step: what runs stays until the step is over.
        retiredState_ = std::move(stateOwner_.value());
        retiredSkeleton_ = std::move(skeleton_.value());
        // Also marks the retired pair as taken. A second rebuild during the same delivery fails
        // the test above, so it drops only the pair built in between and the running one stays
        // alive.
        step_.delivery = kDeliveringRetired;
    }
    skeleton_.reset();
    stateOwner_.reset();
    state_.state = nullptr;
    SetFrameData(nullptr);
    // Checked after the old pair is dropped, so a rebuild without data leaves the component empty
    // instead of showing the previous skeleton.
    if (!skeletonDataAsset || !skeletonDataAsset->data) return;
    const auto& data = skeletonDataAsset->data;
    skeleton_ = std::make_shared<Skeleton>(data);
    stateOwner_ = std::make_shared<AnimationState>(data);
    AnimationState& state = *stateOwner_;
    state_.state = &state;
    SetFrameData(&state);  // its step reads the state's first lines
    // By now the new pair is in place, so after this throw a later Initialize(false) returns at
    // once; only an overwrite builds again.
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        throw std::invalid_argument("skeleton \"" + data->name + "\" has no skin \"" +
                                    initialSkinName + "\"");
    // Follows the choice of skin because attachment names are looked up in the current skin first.
    skeleton_->SetSlotsToSetupPose();
    if (!startingAnimation.empty()) state.SetAnimation(0, startingAnimation, startingLoop);
    // Posing here gives the bones a valid transform before the first Advance.
    state.Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    step_.poseStale = false;
}

// --- Frames ---

void SkeletonComponent::OnLateUpdate() {
    Advance(Time::DeltaTime());
}

void SkeletonComponent::Advance(float dt) {
    AnimationState* state = state_.state;
    if (!state) return;
    if (step_.waitsBeforeStep) {
        RunBeforeStep();
        state = state_.state;  // the task may have rebuilt the component
        if (!state) return;
    }
    // The factor applies to animation time only: a dt of 0.02 at timeScale 0.5 advances the state
    // by 0.01.
    state->Update(dt * timeScale);
    // The skeleton is read only when something is to change on it.
    if (step_.drawn) {
        state->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
        step_.poseStale = false;
    } else {
        // Slot resets are not put off with the pose, so the slots stay current even on a skeleton
        // that nobody draws.
        if (state->HasSlotsToReset()) state->ResetSlots(*skeleton_);
        step_.poseStale = true;
    }
    // Comes last, so listeners find the time advanced and, on a drawn skeleton, the new pose. The
    // local state is used because a listener may replace the member.
    if (state->HasNotifications()) Deliver(*state);
}

void SkeletonComponent::Deliver(AnimationState& state) {
    // A listener may rebuild this component (new skeleton data): Initialize then keeps the
    // running state and skeleton, released once the notifications are out.
    // (A step asked for from a listener leaves that to the outer one.)
    struct Delivering {
        SkeletonComponent& c;
        // Read before the constructor body changes the flag, so a nested delivery sees a busy
        // component and neither sets nor clears anything.
        const bool outer = c.step_.delivery == kIdle;
        explicit Delivering(SkeletonComponent& component) : c(component) {
            if (outer) c.step_.delivery = kDelivering;
        }
        // As a destructor this also runs when a listener throws, so the component returns to idle
        // and the retired pair is released either way.
        ~Delivering() {
            if (!outer) return;
            if (c.step_.delivery == kDeliveringRetired) {
                c.retiredSkeleton_.value().reset();
                c.retiredState_.value().reset();
            }
            c.step_.delivery = kIdle;
        }
    } delivering(*this);
    state.DeliverNotifications();
}

void SkeletonComponent::RunBeforeStep() {
    // Moved out while it runs: it may set another task, which then stays.
    std::function<bool()> task = std::move(beforeStep_.value());
    // Clears the task and its flag before the call, so that a flag found set afterwards can only
    // come from a task set during the call. An unfinished task is put back only if that did not
    // happen.
    RunBeforeEachStep(nullptr);
    if (!task() && !step_.waitsBeforeStep) RunBeforeEachStep(std::move(task));
}

// Setting drawn has a lasting effect: later steps pose as they advance. The first request after
// unposed steps applies the state once, at its current time, however many steps were skipped.
Skeleton* SkeletonComponent::PosedSkeleton() const {
    step_.drawn = true;
    if (step_.poseStale && state_.state && skeleton_) {
        state_.state->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
        step_.poseStale = false;
    }
    return skeleton_.get();
}

// --- Drawing ---

SkeletonComponent::SpaceMap SkeletonComponent::MapToSpace() const {
    // Only position and scale enter the map, not rotation. With origin x 10, scale 0.01 and a
    // world x scale of -1, skeleton x 200 lands at 10 + 200 * 0.01 * -1 = 8.
    const Vec3 at = gameObject()->Position();
    const Vec3 s = gameObject()->WorldScale();
    return {{at.x, at.y}, {s.x, s.y}, scale};
}

// The vertices passed to visit lie in the shared vertices_ buffer, which the next attachment
// overwrites. A visitor must use them before it returns and must not start another walk.
template <class F>
void SkeletonComponent::ForEachDrawn(F&& visit) const {
    if (!PosedSkeleton()) return;
    const auto& bones = skeleton_->Bones();
    for (const Slot& slot : skeleton_->Slots()) {
        const Attachment* a = slot.attachment.get();
        if (!a || !a->Renders()) continue;
        const Bone& bone = bones[static_cast<size_t>(slot.bone)];
        if (a->type() == AttachmentType::Region) {
            vertices_.resize(8);
            static_cast<const RegionAttachment*>(a)->WorldCorners(bone, vertices_.data());
            visit(slot, *a, vertices_.data(), 4);
        } else {
            const auto* mesh = static_cast<const MeshAttachment*>(a);
            if (!mesh->geometry) continue;
            const int n = mesh->geometry->VertexCount();
            vertices_.resize(static_cast<size_t>(2 * n));
            mesh->WorldVertices(bone, vertices_.data());
            visit(slot, *a, vertices_.data(), n);
        }
    }
}

void SkeletonComponent::Draw(DrawContext& ctx) const {
    DrawList& list = ctx.list;
    DrawItem* item = nullptr;  // the mesh item being filled
    size_t itemIndex = 0;
    const Color base = Multiply(skeleton_ ? skeleton_->color : Color::White(), color);
    const SpaceMap map = MapToSpace();
    ForEachDrawn([&](const Slot& slot, const Attachment& a, const float* v, int) {
        const AtlasRegion* region = a.Region();
        const Sprite* sprite = region ? region->page.get() : nullptr;
        const Material* material = region ? region->material.get() : nullptr;
        // Consecutive attachments from the same picture and material share one mesh item.
        if (!item || item->sprite != sprite || item->material != material) {
            DrawItem fresh;
            fresh.kind = DrawItem::Kind::Mesh;
            fresh.sprite = sprite;
            fresh.material = material;
            fresh.firstVertex = static_cast<uint32_t>(list.vertices.size());
            fresh.firstIndex = static_cast<uint32_t>(list.indices.size());
            itemIndex = list.items.size();
            list.items.push_back(fresh);
        }
        item = &list.items[itemIndex];  // the list may have moved
        Color tint = Multiply(Multiply(base, slot.color), AttachmentColor(a));
        // The context's alpha fades only the alpha channel: a tint alpha of 0.8 under a context
        // alpha of 0.5 becomes 0.4.
        tint.a *= ctx.alpha;
        if (a.type() == AttachmentType::Region)
            AppendRegion(ctx, map, *item, static_cast<const RegionAttachment&>(a), v, tint);
        else
            AppendMesh(ctx, map, *item, static_cast<const MeshAttachment&>(a), v, tint);
    });
}

void SkeletonComponent::AppendVertex(DrawContext& ctx, const SpaceMap& map, float x, float y,
                                     float u, float v, const Color& c) const {
    const Vec2 inSpace = map(x, y);
    const Vec2 p = ctx.ToScreen({inSpace.x, inSpace.y, 0});
    ctx.list.vertices.push_back({p.x, p.y, u, v, c});
}

void SkeletonComponent::AppendRegion(DrawContext& ctx, const SpaceMap& map, DrawItem& item,
                                     const RegionAttachment& r, const float* v,
                                     const Color& tint) const {
    DrawList& list = ctx.list;
    // Indices count from the item's own first vertex. If the item starts at vertex 100 and the
    // list holds 108, first is 8 and the quad's indices are 8, 9, 10, 8, 10, 11.
    const auto first = static_cast<uint32_t>(list.vertices.size()) - item.firstVertex;
    float uv[8];
    r.CornerUVs(uv);
    for (int i = 0; i < 4; ++i)
        AppendVertex(ctx, map, v[2 * i], v[2 * i + 1], uv[2 * i], uv[2 * i + 1], tint);
    // The corners run bottom-left, top-left, top-right, bottom-right, so the two triangles share
    // the diagonal from bottom-left to top-right.
    for (uint32_t t : {0u, 1u, 2u, 0u, 2u, 3u})
        list.indices.push_back(first + t);
    item.vertexCount = static_cast<uint32_t>(list.vertices.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(list.indices.size()) - item.firstIndex;
}

void SkeletonComponent::AppendMesh(DrawContext& ctx, const SpaceMap& map, DrawItem& item,
                                   const MeshAttachment& m, const float* v,
                                   const Color& tint) const {
    DrawList& list = ctx.list;
    const MeshGeometry& g = *m.geometry;
    const auto first = static_cast<uint32_t>(list.vertices.size()) - item.firstVertex;
    const std::vector<float>* uvs = m.region && m.uvs ? m.uvs.get() : nullptr;
    for (size_t i = 0; i < static_cast<size_t>(g.VertexCount()); ++i) {
        // Vertices beyond the end of the coordinate list, and all vertices of an untextured mesh,
        // get 0, 0.
        const bool mapped = uvs && 2 * i + 1 < uvs->size();
        const float u = mapped ? m.region->U((*uvs)[2 * i]) : 0;
        const float w = mapped ? m.region->V((*uvs)[2 * i + 1]) : 0;
        // A colour list that is not empty must hold an entry for every vertex.
        const Color c = g.colors.empty() ? tint : Multiply(tint, g.colors[i]);
        AppendVertex(ctx, map, v[2 * i], v[2 * i + 1], u, w, c);
    }
    for (uint32_t t : g.triangles)
        list.indices.push_back(first + t);
    item.vertexCount = static_cast<uint32_t>(list.vertices.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(list.indices.size()) - item.firstIndex;
}

// Goes through PosedSkeleton like drawing does, so asking for the box also turns on posing in
// later steps. When nothing is drawn, out keeps its old value.
bool SkeletonComponent::Bounds(Rect& out) const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const SpaceMap map = MapToSpace();
    ForEachDrawn([&](const Slot&, const Attachment&, const float* v, int n) {
        for (int i = 0; i < n; ++i) {
            const Vec2 p = map(v[2 * i], v[2 * i + 1]);
            // The first point seeds the box; starting from the zeros above would stretch it to
            // include the origin.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            // Minimum and maximum are taken after mapping, so a mirrored skeleton still gets a box
            // with a width and height that are not negative.
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    });
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

}  // namespace Platform
