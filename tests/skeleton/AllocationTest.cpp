// Heap allocations of a fighting unit's animation once everything has grown: playing, replacing,
// clearing, notifications and drawing allocate nothing.

#include <gtest/gtest.h>

#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/DrawList.h"
#include "services/animation/ManagerSkeleton.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"

// The counting operator new of this executable, with its nothrow forms too: the standard
// library's temporary buffers (stable_sort, used by the reader and the draw list) take those,
// and a sanitizer build checks that each allocation is freed by its own kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    KolvarTest::AllocationCount().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    KolvarTest::AllocationCount().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace Kolvar;

namespace {

class Allocations : public KolvarTest::EngineFixture {};

TEST_F(Allocations, AFightingUnitsAnimationAllocatesNothingOnceGrown) {
    auto figure = Platform::SkeletonDataAsset::Load("skeletons/figure");
    ASSERT_TRUE(figure);
    Platform::GameObject* unit = Make("Unit");
    auto* skeleton = unit->AddComponentWith<Platform::WorldSkeleton>(
        [&](Platform::WorldSkeleton& s) { s.skeletonDataAsset = figure; });
    Platform::DrawList list;
    Platform::DrawContext ctx{list};
    auto* anim = unit->AddComponent<ManagerSkeleton>();
    int releases = 0, attacks = 0;

    // A unit's rhythm: idle asked for every frame, an attack every 40 frames whose event
    // releases and whose end returns to idle, a hit overlay that clears itself.
    auto frame = [&](int i) {
        if (i % 40 == 0) {
            anim->PlayAnim("attack", false, true, 0);
            anim->SetAnimEvent([&releases](const std::string&) { ++releases; }, 0);
            anim->SetDoneEvent([anim] { anim->PlayAnim("idle", true, false, 0); }, 0);
            ++attacks;
        } else if (anim->AnimName(0) != "attack") {
            anim->PlayAnim("idle", true, false, 0);
        }
        if (i % 40 == 20) {
            anim->PlayAnim("get_hit_1", false, true, 1);
            anim->SetDoneEvent([anim] { anim->Clear(1); }, 1);
        }
        Step();
        list.Clear();
        skeleton->Draw(ctx);
    };
    for (int i = 0; i < 120; ++i)
        frame(i);

    const long before = KolvarTest::AllocationCount().load();
    for (int i = 120; i < 480; ++i)
        frame(i);
    EXPECT_EQ(KolvarTest::AllocationCount().load() - before, 0);
    EXPECT_EQ(releases, attacks);  // the first attack too, asked for before the first frame
    EXPECT_GT(list.vertices.size(), 0u);
}

}  // namespace
