// Skins: putting, adding and finding attachments, copying an attachment onto another picture,
// and repacking a skin's regions into one picture.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkinRepacker.h"
#include "skeleton/TestSkeletons.h"

using namespace Platform;

namespace {

// Checks skins from the single lookup, keyed by slot index and name, up to packing a whole skin's
// regions into one picture. Region builds the hand-made attachments: it cuts a w x h rectangle
// from a picture at (x, y) and sets the drawn size to match, so a later difference between the two
// comes from the copy options. Cases that need bones, a mesh or a point take them from TestAsset
// instead. Many checks compare pointers, because what matters is whether an object is shared or
// new.
std::shared_ptr<RegionAttachment> Region(SpriteRef page, int x, int y, int w, int h) {
    auto r = std::make_shared<RegionAttachment>("r");
    r->region.page = std::move(page);
    r->region.x = x;
    r->region.y = y;
    r->region.width = w;
    r->region.height = h;
    r->width = static_cast<float>(w);
    r->height = static_cast<float>(h);
    return r;
}

// True when two placed rectangles come closer than gap on both axes at once. With a at x 0 and 100
// wide and a gap of 2, b at 102 is clear on that axis (102 < 102 is false), while b at 101 is not.
bool Overlap(const SpritePart& a, const SpritePart& b, int gap) {
    return a.atX < b.atX + b.width + gap && b.atX < a.atX + a.width + gap &&
           a.atY < b.atY + b.height + gap && b.atY < a.atY + a.height + gap;
}

TEST(Skin, PutAddAndGet) {
    auto page = KolvarTest::TestPicture("page");
    Skin a("a"), b("b");
    auto first = Region(page, 0, 0, 4, 4), second = Region(page, 4, 0, 4, 4);
    a.SetAttachment(0, "x", first);
    // The same attachment under another slot is a separate entry, since the slot is part of the
    // key.
    a.SetAttachment(1, "x", first);
    b.SetAttachment(0, "x", second);
    b.SetAttachment(2, "y", second);
    a.AddSkin(b);
    EXPECT_EQ(a.GetAttachment(0, "x"), second);  // the added skin wins on the same key
    EXPECT_EQ(a.GetAttachment(1, "x"), first);
    EXPECT_EQ(a.GetAttachment(2, "y"), second);
    EXPECT_EQ(a.GetAttachment(2, "x"), nullptr);
    // Four puts share one key, (0, "x"), so three entries remain.
    EXPECT_EQ(a.Count(), 3);
    a.SetAttachment(1, "x", nullptr);
    EXPECT_EQ(a.GetAttachment(1, "x"), nullptr);
}

TEST(Skin, ASkeletonFindsItsSkinFirstThenTheDefaultSkin) {
    auto asset = KolvarTest::TestAsset();
    Skeleton skeleton(asset->data);
    // A reference into the skeleton's own slots, so it shows the effect of each later SetSkin
    // without being fetched again.
    const Slot& body = skeleton.Slots()[0];
    // The region's x tells the skins apart: the default body starts at 0 and the "alt" body at 32.
    EXPECT_EQ(body.attachment->Region()->x, 0);
    EXPECT_TRUE(skeleton.SetSkin("alt"));
    EXPECT_EQ(body.attachment->Region()->x, 32);
    EXPECT_EQ(skeleton.Slots()[1].attachment->name, "fist");  // only in the default skin
    // An unknown name is refused by the return value, not by an exception, and the current skin
    // stays.
    EXPECT_FALSE(skeleton.SetSkin("nobody"));
    EXPECT_EQ(skeleton.skin()->name(), "alt");
    // The typed null selects the overload that takes a skin rather than a name; with no skin set,
    // the default one supplies the body again.
    skeleton.SetSkin(std::shared_ptr<const Skin>());
    EXPECT_EQ(body.attachment->Region()->x, 0);

    // The first call names an unknown slot, the second a known slot with an unknown attachment;
    // both throw.
    EXPECT_THROW(skeleton.SetAttachment("leg", "fist"), std::invalid_argument);
    EXPECT_THROW(skeleton.SetAttachment("hand", "axe"), std::invalid_argument);
    skeleton.SetAttachment("hand", "");
    EXPECT_EQ(skeleton.Slots()[1].attachment, nullptr);
}

TEST(Skin, CopyingOntoAPictureKeepsOrTakesItsSize) {
    // The new picture is 40 x 20 and the old region 16 x 16, so no side matches and each size
    // below shows where it came from.
    auto picture = MakeShapeSprite("new", Sprite::Shape::Rect, Color::White(), 40, 20);
    auto original = Region(KolvarTest::TestPicture("page"), 8, 8, 16, 16);
    RemapOptions keep;
    // Only the drawn size is kept; the region still covers all 40 pixels, so the picture is
    // squeezed into the old 16.
    keep.keepRegionSize = true;
    keep.premultipliedAlpha = true;
    auto kept = std::static_pointer_cast<const RegionAttachment>(
        original->CopyOnto(AtlasRegion::Whole(picture, nullptr), keep));
    EXPECT_EQ(kept->region.page, picture);
    EXPECT_EQ(kept->region.width, 40);
    EXPECT_FLOAT_EQ(kept->width, 16);
    EXPECT_TRUE(kept->region.premultipliedAlpha);
    auto taken = std::static_pointer_cast<const RegionAttachment>(
        original->CopyOnto(AtlasRegion::Whole(picture, nullptr), RemapOptions{}));
    EXPECT_FLOAT_EQ(taken->width, 40);
    EXPECT_FLOAT_EQ(taken->height, 20);
    EXPECT_EQ(original->region.width, 16);  // the original is untouched
}

TEST(Skin, AMeshCopiedAsLinkedSharesItsShapeAndGetsTextureCoordinates) {
    auto asset = KolvarTest::TestAsset();
    const auto& fist = asset->data->defaultSkin->GetAttachment(1, "fist");
    const auto& mesh = static_cast<const MeshAttachment&>(*fist);
    ASSERT_FALSE(mesh.region);  // a coloured mesh
    auto picture = KolvarTest::TestPicture("hand");
    RemapOptions linked;
    linked.meshAsLinked = true;
    auto copy = std::static_pointer_cast<const MeshAttachment>(
        fist->CopyOnto(AtlasRegion::Whole(picture, nullptr), linked));
    // A linked copy points at the very same geometry and records the name of the mesh it came
    // from.
    EXPECT_EQ(copy->geometry, mesh.geometry);
    EXPECT_EQ(copy->parentMesh, "fist");
    // The coordinates are held by the copy, outside the shared geometry. v runs downwards, so the
    // mesh corner (4, 4) becomes (1, 0) and (0, 4) becomes (0, 0).
    ASSERT_TRUE(copy->uvs);
    // The picture lies over the mesh's box: the first vertex (0, 0) is the bottom-left corner.
    EXPECT_EQ(*copy->uvs, (std::vector<float>{0, 1, 1, 1, 1, 0, 0, 0}));
    auto separate = std::static_pointer_cast<const MeshAttachment>(
        fist->CopyOnto(AtlasRegion::Whole(picture, nullptr), RemapOptions{}));
    // Without the linked option the geometry is a new object with equal vertices.
    EXPECT_NE(separate->geometry, mesh.geometry);
    EXPECT_EQ(separate->geometry->vertices, mesh.geometry->vertices);

    // A point has no picture to replace, so its copy ignores the new region and keeps its
    // position.
    auto point = asset->data->defaultSkin->GetAttachment(2, "tip");
    auto pointCopy = point->CopyOnto(AtlasRegion::Whole(picture, nullptr), linked);
    EXPECT_EQ(pointCopy->Region(), nullptr);
    EXPECT_FLOAT_EQ(static_cast<const PointAttachment&>(*pointCopy).x, 3);
}

TEST(Skin, RepackingPutsEveryRegionOnOnePictureWithGaps) {
    auto pageA = KolvarTest::TestPicture("a"), pageB = KolvarTest::TestPicture("b");
    Skin source("source");
    source.SetAttachment(0, "big", Region(pageA, 0, 0, 100, 60));
    source.SetAttachment(1, "small", Region(pageB, 10, 20, 30, 30));
    source.SetAttachment(2, "again", Region(pageA, 0, 0, 100, 60));  // the same region: once
    source.SetAttachment(3, "tip", std::make_shared<PointAttachment>("tip"));
    // A template for the result: shader and floats carry over, while the name is replaced by the
    // new skin's.
    Material look;
    look.shader = "outline";
    look.SetFloat("width", 2);

    RepackedSkin out = SkinRepacker::Repack(source, "Repacked", &look);
    ASSERT_TRUE(out.texture);
    EXPECT_EQ(out.skin->name(), "Repacked");
    EXPECT_EQ(out.texture->shape, Sprite::Shape::Packed);
    ASSERT_EQ(out.texture->parts.size(), 2u);
    EXPECT_LE(out.texture->width, 1024);
    // The smallest power-of-two picture, squarer first: 100 x 60 above 30 x 30.
    EXPECT_EQ(out.texture->width, 128);
    // Side by side the regions need 100 + 2 + 30 = 132 pixels, too wide for 128; stacked they need
    // 60 + 2 + 30 = 92, too tall for 64. A 256 x 64 picture would hold them with the same area,
    // but the squarer one is preferred.
    EXPECT_EQ(out.texture->height, 128);
    EXPECT_FALSE(Overlap(out.texture->parts[0], out.texture->parts[1], 2));
    EXPECT_EQ(out.material->shader, "outline");
    EXPECT_FLOAT_EQ(out.material->GetFloat("width"), 2);
    EXPECT_EQ(out.material->name, "Repacked");

    const auto& small = *out.skin->GetAttachment(1, "small")->Region();
    EXPECT_EQ(small.page, out.texture);
    EXPECT_EQ(small.material, out.material);
    // Parts are found by their source, so the packing order does not matter. In a part, x and y
    // are where pixels are read from the source, and atX and atY where they land in the packed
    // picture.
    const auto it = std::find_if(out.texture->parts.begin(), out.texture->parts.end(),
                                 [](const SpritePart& p) { return p.source->path == "b"; });
    ASSERT_NE(it, out.texture->parts.end());
    EXPECT_EQ(small.x, it->atX);
    EXPECT_EQ(it->x, 10);
    EXPECT_EQ(it->y, 20);
    EXPECT_EQ(out.skin->GetAttachment(3, "tip"), source.GetAttachment(3, "tip"));  // unchanged

    // Repacking a repacked skin reads the original pictures again.
    RepackedSkin twice = SkinRepacker::Repack(*out.skin, "Twice", out.material.get());
    // Parts must lead straight to source pictures, so packing again does not nest one packed
    // picture inside another.
    for (const SpritePart& p : twice.texture->parts)
        EXPECT_NE(p.source->shape, Sprite::Shape::Packed);
    // Two packed pictures need different paths to remain distinguishable.
    EXPECT_NE(twice.texture->path, out.texture->path);
}

TEST(Skin, RegionsThatDoNotFitAreARepackError) {
    // The page is large enough for every region (the last ends at 1600 + 400 = 2000), so only the
    // packing can fail.
    auto page = MakeShapeSprite("huge", Sprite::Shape::Rect, Color::White(), 2048, 2048);
    Skin source("crowded");
    // Different x values keep the regions from being merged as duplicates. Two fit beside each
    // other (802 pixels), a third would need 1204, and a height of 1000 leaves no second row
    // within 1024.
    for (int i = 0; i < 5; ++i)
        source.SetAttachment(i, "r", Region(page, i * 400, 0, 400, 1000));
    try {
        SkinRepacker::Repack(source, "Repacked", nullptr);
        FAIL() << "packed";
    } catch (const RepackError& e) {
        EXPECT_STREQ(e.what(),
                     "the picture regions of skin \"crowded\" do not fit one 1024 x 1024 picture "
                     "with 2-pixel gaps");
    }
}

}  // namespace
