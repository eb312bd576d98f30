/*
 * Draws and sounds the battle by watching its objects, without changing their rules. The view
 * components read a unit, attack, health bar, damage number or spawn button after it has moved on,
 * compare it with what they last showed, and answer with a skin, a colour, a sound or an effect.
 * AttackView draws an attack in flight and, when it ends, leaves an effect in BattleEffects, a
 * fixed ring of slots that ages and draws itself. Shapes go through MeshWriter into the frame's
 * draw list. The backdrop is computed once at creation and replayed each frame.
 */
#include "app/Looks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "battle/Attack.h"
#include "battle/BtnSpawn.h"
#include "battle/Constants.h"
#include "battle/HPBar.h"
#include "battle/HPLoss.h"
#include "battle/IDs.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ManagerAudio.h"
#include "ui/EasyButton.h"
#include "util/Ez.h"

namespace Kolvar {

using Platform::Color;
using Platform::DrawContext;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// Scales the alpha the colour already has and does not replace it: 0.8 faded by 0.5 gives 0.4.
Color WithAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

// Blends all four channels, from a at t = 0 to b at t = 1. t is not clamped, so a value outside
// that range runs past the two colours.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Writes one mesh item of world points into a frame's draw list; the item is added when the
// writer goes out of scope, if it holds any triangle.
class MeshWriter {
  public:
    // Remembers where the shared vertex and index lists end now; the item's counts are the growth
    // since then. Nothing else may append to these lists while a writer is alive, or its data
    // would be counted into this item. The group's opacity travels in the item's colour, so shapes
    // need not apply it.
    explicit MeshWriter(DrawContext& ctx) : ctx_(ctx) {
        item_.kind = Platform::DrawItem::Kind::Mesh;
        item_.color = Color{1, 1, 1, ctx.alpha};
        item_.firstVertex = static_cast<uint32_t>(ctx.list.vertices.size());
        item_.firstIndex = static_cast<uint32_t>(ctx.list.indices.size());
    }
    ~MeshWriter() {
        item_.vertexCount = static_cast<uint32_t>(ctx_.list.vertices.size()) - item_.firstVertex;
        item_.indexCount = static_cast<uint32_t>(ctx_.list.indices.size()) - item_.firstIndex;
        if (item_.indexCount > 0) ctx_.list.items.push_back(item_);
    }
    MeshWriter(const MeshWriter&) = delete;
    MeshWriter& operator=(const MeshWriter&) = delete;

    // A vertex at a world point; its number within the item.
    uint32_t V(float x, float y, Color c) {
        // Converts to screen space and returns an index relative to the item's first vertex. If
        // the item starts at 100, its third vertex makes the list 103 long and gets number 2.
        const Vec2 p = ctx_.ToScreen({x, y, 0});
        ctx_.list.vertices.push_back({p.x, p.y, 0, 0, c});
        return static_cast<uint32_t>(ctx_.list.vertices.size()) - 1 - item_.firstVertex;
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        ctx_.list.indices.push_back(a);
        ctx_.list.indices.push_back(b);
        ctx_.list.indices.push_back(c);
    }
    // Corners go round the outline in order. The two triangles share the diagonal from a to c, so
    // corners given crosswise would fold the shape.
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
        const uint32_t i = V(a.x, a.y, ca), j = V(b.x, b.y, cb), k = V(c.x, c.y, cc),
                       l = V(d.x, d.y, cd);
        Tri(i, j, k);
        Tri(i, k, l);
    }
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
        Quad(a, b, c, d, color, color, color, color);
    }
    // A bar of a width from a to b, with a colour at each end.
    void Line(Vec2 a, Vec2 b, float width, Color ca, Color cb) {
        // Finds the unit vector across the bar and goes half the width to each side. From (0, 0)
        // to (10, 0) with width 4 the offset is (0, 2), so the corners lie at y = 2 and -2. The
        // minimum length avoids a division by zero when both ends coincide; the bar then has no
        // area.
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.001f);
        const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
        Quad({a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny},
             ca, ca, cb, cb);
    }
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
        Tri(V(a.x, a.y, color), V(b.x, b.y, color), V(c.x, c.y, color));
    }
    // An ellipse with a centre colour fading to an edge colour.
    void Ellipse(float cx, float cy, float rx, float ry, Color centre, Color edge, int n = 16) {
        // A fan round the centre vertex. The last step reuses the first rim vertex and adds no new
        // one, so the rim closes exactly: 16 segments take 17 vertices and 16 triangles.
        const uint32_t c = V(cx, cy, centre);
        uint32_t first = 0, prev = 0;
        for (int i = 0; i <= n; ++i) {
            const float a = 2 * kPi * static_cast<float>(i % n) / static_cast<float>(n);
            const uint32_t v =
                i < n ? V(cx + rx * std::cos(a), cy + ry * std::sin(a), edge) : first;
            if (i == 0) first = v;
            if (i > 0) Tri(c, prev, v);
            prev = v;
        }
    }
    // A band along an arc of radius r from angle a0 to a1 (radians), thinning to its ends.
    void Crescent(float cx, float cy, float r, float width, float a0, float a1, Color color,
                  int n = 12) {
        // Keeps the previous inner and outer vertex and joins each new pair to them with two
        // triangles. The width follows a half sine, zero at both ends and full in the middle,
        // while the opacity climbs from 0.35 at a0 to 1 at a1, so the a1 end reads as the leading
        // one.
        uint32_t pi = 0, po = 0;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float a = a0 + (a1 - a0) * t;
            const float w = width * std::sin(kPi * t);
            const Color c = WithAlpha(color, 0.35f + 0.65f * t);
            const uint32_t in =
                V(cx + (r - w / 2) * std::cos(a), cy + (r - w / 2) * std::sin(a), c);
            const uint32_t out =
                V(cx + (r + w / 2) * std::cos(a), cy + (r + w / 2) * std::sin(a), c);
            if (i > 0) {
                Tri(pi, po, out);
                Tri(pi, out, in);
            }
            pi = in;
            po = out;
        }
    }

  private:
    // Held by reference, so a writer must end before the frame's context does.
    DrawContext& ctx_;
    Platform::DrawItem item_;
};

// A small fixed generator for the backdrop's scattered details, so the field looks the same in
// every run and takes nothing from the battle's own generator.
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Next() {
        // Unsigned arithmetic wraps by definition, which gives the same sequence on all platforms.
        // The lowest 8 bits, the least random in this kind of generator, are dropped; the
        // remaining 24 fit a float exactly and are divided by 2^24, so the result is at least 0
        // and below 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

  private:
    uint32_t state_;
};

// Where the field's zones meet (field coordinates, y up).
constexpr float kHorizon = 392;  // sky above
constexpr float kLaneTop = 338;  // the trodden lane between these
constexpr float kLaneBottom = -330;
// The field reaches past the half screen of 960 by 540 on all sides, so its borders stay out of
// view.
constexpr float kLeft = -1000, kRight = 1000, kTop = 560, kBottom = -560;

const Color kSkyTop = Color::Hex(0x3d7fd1);
const Color kSkyLow = Color::Hex(0xcfe9f6);
const Color kGrassFar = Color::Hex(0x86b85f);
const Color kGrassNear = Color::Hex(0x4a8a36);
const Color kLaneFar = Color::Hex(0xcdb487);
const Color kLaneNear = Color::Hex(0xb08a58);

// Spawn button rims by unit rarity: common, rare, epic, legendary.
constexpr Color kRarityColors[] = {Color::Hex(0x94a3b8), Color::Hex(0x38bdf8), Color::Hex(0xc084fc),
                                   Color::Hex(0xfbbf24)};

// The waves add at most 11 either way, so the upper edge stays between 327 and 349.
float LaneEdgeTop(float x) {
    return kLaneTop + 7 * std::sin(x * 0.011f) + 4 * std::sin(x * 0.037f + 1);
}
// Here the waves add at most 14, which keeps the lower edge between -344 and -316.
float LaneEdgeBottom(float x) {
    return kLaneBottom + 9 * std::sin(x * 0.009f + 2) + 5 * std::sin(x * 0.041f);
}
// Shades by height to suggest distance: the near colour at -330, the far one at 338, an even mix
// at y = 4.
Color LaneColor(float y) {
    return Mix(kLaneNear, kLaneFar, (y - kLaneBottom) / (kLaneTop - kLaneBottom));
}

}  // namespace

// ---- Art lookups ------------------------------------------------------------------------------

std::string UnitSkeletonPath(const UnitData& kind) {
    // The cores are found by id; any other kind takes its file from its name, lowercased and with
    // an underscore for each character that is not a letter or digit, so "Field Gun" would give
    // "field_gun". Renaming a unit therefore changes the file it needs. The casts matter because
    // the character functions are undefined for negative values.
    if (kind.id == Constants::CORE_ALLY) return "skeletons/units/core_ally";
    if (kind.id == Constants::CORE_ENEMY) return "skeletons/units/core_enemy";
    std::string name;
    for (char c : kind.name)
        name += std::isalnum(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                    : '_';
    return "skeletons/units/" + name;
}

Platform::SkeletonDataAssetRef LoadUnitSkeleton(const UnitData& kind) {
    // A kind without a skeleton of its own is shown with the general figure, so new units can
    // appear before their art exists.
    if (auto asset = Platform::SkeletonDataAsset::Load(UnitSkeletonPath(kind))) return asset;
    return Platform::SkeletonDataAsset::Load("skeletons/figure");
}

// Height of the health bar above the unit's origin, by kind id; HPBarView applies it. A kind not
// listed gets 132, so a tall new figure needs its own case.
float UnitBarHeight(int kindId) {
    switch (kindId) {
        case Constants::CORE_ALLY:
        case Constants::CORE_ENEMY:
            return 300;
        case 3:  // the shieldbearer's plume
            return 150;
        case 4:  // the rider on his horse
            return 150;
        case 6:  // the grenadier's tall cap
            return 150;
        case 7:  // the mortar crew stands low
            return 112;
        case 8:  // the ogre towers over the rest
            return 205;
        default:
            return 132;
    }
}

Color TeamColor(bool enemy) {
    return enemy ? Color::Hex(0xe0483e) : Color::Hex(0x3b82f6);
}

// ---- The field ----------------------------------------------------------------------------------

void FieldBackdrop::OnCreate() {
    // Builds all geometry once, in field coordinates; Draw adds the object's position. Clearing
    // first keeps a second creation from doubling it. Within each list, order of insertion is
    // order of painting, so later details cover earlier ones.
    vertices_.clear();
    indices_.clear();
    auto v = [&](float x, float y, Color c) {
        vertices_.push_back({x, y, c});
        return static_cast<uint32_t>(vertices_.size() - 1);
    };
    auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
        const uint32_t i = v(a.x, a.y, ca), j = v(b.x, b.y, cb), k = v(c.x, c.y, cc),
                       l = v(d.x, d.y, cd);
        indices_.insert(indices_.end(), {i, j, k, i, k, l});
    };
    auto ellipse = [&](float cx, float cy, float rx, float ry, Color centre, Color edge) {
        // Each segment adds its own two rim vertices to the shared centre: 29 vertices and 14
        // triangles for each ellipse. That is simpler than sharing them and is paid for only when
        // the field is built.
        const int n = 14;
        const uint32_t c = v(cx, cy, centre);
        for (int i = 0; i < n; ++i) {
            const float a0 = 2 * kPi * static_cast<float>(i) / n,
                        a1 = 2 * kPi * static_cast<float>(i + 1) / n;
            const uint32_t p = v(cx + rx * std::cos(a0), cy + ry * std::sin(a0), edge);
            const uint32_t q = v(cx + rx * std::cos(a1), cy + ry * std::sin(a1), edge);
            indices_.insert(indices_.end(), {c, p, q});
        }
    };
    auto tri = [&](Vec2 a, Vec2 b, Vec2 c, Color color) {
        // The calls to v grow the vertex list, not the index list, so the insert position stays
        // valid, and a braced list evaluates them from left to right.
        indices_.insert(indices_.end(),
                        {v(a.x, a.y, color), v(b.x, b.y, color), v(c.x, c.y, color)});
    };

    // Sky (bands of plain colour: the software renderer fills those fast), the sun and its glow.
    bands_.clear();
    // Splits the range into n bands and colours each one by its middle: of 18 bands, the first is
    // mixed at 0.5 / 18, about 0.03. More bands make a smoother shade and more items to draw.
    auto bands = [&](float y0, float y1, Color from, Color to, int n) {
        for (int i = 0; i < n; ++i) {
            const float a = y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(n);
            const float b = y0 + (y1 - y0) * static_cast<float>(i + 1) / static_cast<float>(n);
            bands_.push_back(
                {a, b, Mix(from, to, (static_cast<float>(i) + 0.5f) / static_cast<float>(n))});
        }
    };
    bands(kHorizon - 20, kTop, kSkyLow, kSkyTop, 18);
    // Marks where the sky's bands end; Draw paints up to here before the first part of the mesh.
    skyBands_ = bands_.size();
    ellipse(560, 455, 150, 150, Color::Hex(0xfff4c2, 0.45f), Color::Hex(0xfff4c2, 0));
    ellipse(560, 455, 44, 44, Color::Hex(0xfffbe6), Color::Hex(0xffef9e));
    // A fixed seed gives the same field each time. All later details take their numbers from this
    // one sequence, so an extra draw anywhere shifts whatever follows it.
    Scatter rng(20240917u);
    const float clouds[][3] = {
        {-640, 470, 1.1f}, {-220, 505, 0.8f}, {240, 440, 0.7f}, {780, 500, 1.0f}};
    // Each row holds centre x, centre y and scale. Five puffs sit at -76, -38, 0, 38 and 76 times
    // the scale, the second and fourth raised, the middle one largest.
    for (const auto& c : clouds) {
        for (int i = 0; i < 5; ++i) {
            const float dx = (static_cast<float>(i) - 2) * 38 * c[2],
                        dy = (i % 2 ? 10.f : -4.f) * c[2];
            const float r = (i == 2 ? 40.f : 28.f) * c[2];
            ellipse(c[0] + dx, c[1] + dy, r * 1.3f, r, Color::Hex(0xffffff, 0.92f),
                    Color::Hex(0xf2f7fb, 0.75f));
        }
    }
    // Far mountains, then nearer hills, as vertical strips with their tops traced by waves.
    for (int layer = 0; layer < 2; ++layer) {
        const Color top = layer == 0 ? Color::Hex(0xa9c4d6) : Color::Hex(0x7fa86a);
        const Color foot = layer == 0 ? Color::Hex(0x94b4c8) : Color::Hex(0x6c9a58);
        // Neighbouring strips work out the same height at their shared x, so the outline has no
        // gaps. The lowest possible mountain top is 27 below the horizon and the foot 30 below it,
        // so no strip turns over; the grass painted later hides the feet.
        for (float x = kLeft; x < kRight; x += 25) {
            auto height = [&](float px) {
                return layer == 0 ? 70 + 55 * std::sin(px * 0.004f + 1) +
                                        30 * std::sin(px * 0.011f) + 12 * std::sin(px * 0.031f)
                                  : 28 + 18 * std::sin(px * 0.006f + 3) + 8 * std::sin(px * 0.02f);
            };
            const float h0 = height(x), h1 = height(x + 25);
            quad({x, kHorizon - 30}, {x + 25, kHorizon - 30}, {x + 25, kHorizon + h1},
                 {x, kHorizon + h0}, foot, foot, top, top);
        }
    }
    // A distant tree line along the horizon.
    for (float x = kLeft; x < kRight; x += 34) {
        // The foliage reaches below its base point, and the grass painted in the next round trims
        // it at the horizon.
        const float r = rng.Range(16, 26);
        const float y = kHorizon + rng.Range(-2, 8);
        ellipse(x + rng.Range(-8, 8), y + r * 0.6f, r, r * 1.2f, Color::Hex(0x3f7a3a),
                Color::Hex(0x2f6430));
    }
    // Grass from the horizon to the bottom of the screen, and the lane's body over it: bands.
    meshSplit_ = indices_.size();
    // The index count stored just above separates the two painting rounds: triangles added from
    // here on are drawn after the ground bands and lie on them.
    auto grass = [&](float y) {
        return Mix(kGrassNear, kGrassFar, (y - kBottom) / (kHorizon - kBottom));
    };
    // The body spans -314 to 325, just inside the innermost points the wavy edges can reach, -316
    // and 327. The edge strips below thus always have a positive height; stronger waves would need
    // larger margins here.
    const float bodyBottom = kLaneBottom + 16, bodyTop = kLaneTop - 13;
    // The grass runs under the lane's uneven edges, so no gap shows where an edge dips.
    bands(kBottom, bodyBottom, grass(kBottom), grass(bodyBottom), 8);
    bands(bodyTop, kHorizon, grass(bodyTop), grass(kHorizon), 3);
    bands(bodyBottom - 2, bodyTop + 2, LaneColor(bodyBottom), LaneColor(bodyTop),
          28);  // over the seams
    // The lane's uneven edges, from its body out to the grass, softened.
    for (float x = kLeft; x < kRight; x += 40) {
        // Each strip fills the space between the straight body and the wavy edge, then adds a
        // border outside it.
        const float x1 = x + 40;
        const float t0 = LaneEdgeTop(x), t1 = LaneEdgeTop(x1), b0 = LaneEdgeBottom(x),
                    b1 = LaneEdgeBottom(x1);
        quad({x, bodyTop}, {x1, bodyTop}, {x1, t1}, {x, t0}, LaneColor(bodyTop), LaneColor(bodyTop),
             LaneColor(kLaneTop), LaneColor(kLaneTop));
        quad({x, b0}, {x1, b1}, {x1, bodyBottom}, {x, bodyBottom}, LaneColor(kLaneBottom),
             LaneColor(kLaneBottom), LaneColor(bodyBottom), LaneColor(bodyBottom));
        // The same colours with no alpha, so the border fades into the grass without passing
        // through another tint.
        const Color far = WithAlpha(kLaneFar, 0), near = WithAlpha(kLaneNear, 0);
        quad({x, t0}, {x1, t1}, {x1, t1 + 16}, {x, t0 + 16}, kLaneFar, kLaneFar, far, far);
        quad({x, b0 - 18}, {x1, b1 - 18}, {x1, b1}, {x, b0}, near, near, kLaneNear, kLaneNear);
    }
    // Wheel ruts along the lane.
    for (float ruty : {-175.f, -140.f, 95.f, 122.f}) {
        // Both ends of a piece take their height from the same wave, so consecutive pieces meet.
        for (float x = kLeft; x < kRight; x += 40) {
            const float y0 = ruty + 5 * std::sin(x * 0.006f),
                        y1 = ruty + 5 * std::sin((x + 40) * 0.006f);
            const Color c = Color::Hex(0x8a6a40, 0.22f);
            quad({x, y0 - 3}, {x + 40, y1 - 3}, {x + 40, y1 + 3}, {x, y0 + 3}, c, c, c, c);
        }
    }
    // Pebbles on the lane, grass tufts and flowers on the verges.
    for (int i = 0; i < 90; ++i) {
        // Each number gets its own declarator because these run in order, while the order of
        // function arguments is not fixed and could change the field between compilers.
        const float x = rng.Range(kLeft, kRight), y = rng.Range(kLaneBottom + 10, kLaneTop - 10);
        // Size falls with distance: the factor is 1.2 at the lane's lower edge, 1 in the middle
        // and 0.8 at the upper edge. A soft shadow goes down first, a little lower than the stone.
        const float r =
            rng.Range(2.5f, 6.5f) * (1.2f - 0.4f * (y - kLaneBottom) / (kLaneTop - kLaneBottom));
        ellipse(x, y - 1.5f, r * 1.1f, r * 0.55f, Color::Hex(0x6e5636, 0.35f),
                Color::Hex(0x6e5636, 0));
        ellipse(x, y, r, r * 0.7f, Color::Hex(0xb7ab98), Color::Hex(0x8c806d));
    }
    auto tuft = [&](float x, float y, float s) {
        const Color dark = Color::Hex(0x2f6b2a), light = Color::Hex(0x5c9e44);
        tri({x - 6 * s, y}, {x - 1 * s, y}, {x - 9 * s, y + 14 * s}, dark);
        tri({x - 3 * s, y}, {x + 3 * s, y}, {x, y + 18 * s}, light);
        tri({x + 1 * s, y}, {x + 6 * s, y}, {x + 9 * s, y + 13 * s}, dark);
    };
    for (int i = 0; i < 70; ++i) {
        const float x = rng.Range(kLeft, kRight);
        const bool top = i % 2 == 0;
        // Even tufts go on the narrow verge between lane and horizon and are drawn smaller, odd
        // ones on the near verge. The limits keep both kinds off the nominal lane edges.
        const float y =
            top ? rng.Range(kLaneTop + 4, kHorizon - 8) : rng.Range(kBottom + 20, kLaneBottom - 6);
        tuft(x, y, top ? 0.7f : 1.2f);
    }
    for (int i = 0; i < 40; ++i) {
        const float x = rng.Range(kLeft, kRight);
        const float y = rng.Range(kBottom + 30, kLaneBottom - 20);
        const Color petal = i % 3 == 0   ? Color::Hex(0xfff3a0)
                            : i % 3 == 1 ? Color::Hex(0xffffff)
                                         : Color::Hex(0xf7a1c4);
        ellipse(x, y, 4, 4, petal, petal);
        ellipse(x, y, 1.6f, 1.6f, Color::Hex(0xf0a020), Color::Hex(0xf0a020));
    }
}

void FieldBackdrop::Draw(DrawContext& ctx) const {
    // Bands of plain colour, then the mesh over them, in two rounds: the sky and what stands on
    // the horizon, then the ground and what lies on it.
    const Vec3 at = gameObject()->Position();
    // The object's position shifts each band, whose lower left and upper right corners give the
    // rectangle. These items bypass MeshWriter, so the group's opacity has to be multiplied in
    // here.
    auto drawBands = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const Vec2 a = ctx.ToScreen({at.x + kLeft, at.y + bands_[i].y0, 0});
            const Vec2 b = ctx.ToScreen({at.x + kRight, at.y + bands_[i].y1, 0});
            Platform::DrawItem item;
            item.kind = Platform::DrawItem::Kind::Quad;
            item.x = a.x;
            item.y = a.y;
            item.w = b.x - a.x;
            item.h = b.y - a.y + 1;  // overlapping by a pixel, so no seam shows
            item.color = WithAlpha(bands_[i].color, ctx.alpha);
            ctx.list.items.push_back(item);
        }
    };
    auto drawMesh = [&](size_t from, size_t to) {
        // The writer numbers vertices from its first, so the stored indices serve as they are.
        MeshWriter mesh(ctx);
        // The full vertex list is written in both rounds although each uses just its own range of
        // triangles; the stored indices count from the first vertex and would be off with a
        // partial list.
        for (const Vertex& vertex : vertices_)
            mesh.V(at.x + vertex.x, at.y + vertex.y, vertex.color);
        for (size_t i = from; i + 2 < to; i += 3)
            mesh.Tri(indices_[i], indices_[i + 1], indices_[i + 2]);
    };
    // Sky bands, what stands against the sky, ground bands, what lies on the ground. Drawing all
    // bands first would leave the hills' feet uncovered by the grass.
    drawBands(0, skyBands_);
    drawMesh(0, meshSplit_);
    drawBands(skyBands_, bands_.size());
    drawMesh(meshSplit_, indices_.size());
}

// ---- Sounds -------------------------------------------------------------------------------------

void BattleSounds::OnCreate() {
    // Durations are what the headless model plays; the window's mixer plays the files whole.
    spawn_ = Platform::MakeAudioClip("sounds/spawn", 0.32f);
    hit_ = Platform::MakeAudioClip("sounds/hit", 0.18f);
    death_ = Platform::MakeAudioClip("sounds/death", 0.70f);
    victory_ = Platform::MakeAudioClip("sounds/victory", 1.80f);
    music_ = Platform::MakeAudioClip("sounds/music_loop", 6.40f);
}

void BattleSounds::Play(const Platform::AudioClipRef& clip) {
    // Without an audio manager the battle runs on in silence.
    if (ManagerAudio::Instance) ManagerAudio::PlaySound(clip, false);
}

void BattleSounds::PlaySpawn() {
    Play(spawn_);
}

void BattleSounds::PlayHit() {
    const double now = Platform::Time::Clock();
    // Drops a hit that follows the last one played too closely, so a crowd of blows does not pile
    // up. With a spacing of 0.05, a hit at 10.00 mutes one at 10.03 but not one at 10.06. A
    // negative lastHit_ means none was played yet, and a clock that has gone backwards does not
    // mute anything. A dropped hit leaves lastHit_ alone.
    if (lastHit_ >= 0 && now - lastHit_ < hitSpacing && now >= lastHit_) return;
    lastHit_ = now;
    Play(hit_);
}

void BattleSounds::PlayDeath() {
    Play(death_);
}

void BattleSounds::PlayVictory() {
    StopMusic();
    Play(victory_);
}

void BattleSounds::PlayDefeat() {
    // The music stops first so the ending is heard alone; defeat has no clip of its own and uses
    // the death sound.
    StopMusic();
    Play(death_);
}

void BattleSounds::StopMusic() {
    // The flag must go down too, or OnUpdate would find nothing playing and start the loop again.
    music = false;
    if (ManagerAudio::Instance) ManagerAudio::StopMusic();
}

void BattleSounds::OnUpdate() {
    if (!music || !ManagerAudio::Instance) return;
    // The loop is made to follow itself without a seam: start it again once it has played out.
    const auto& pool = ManagerAudio::Instance->listMusic;
    // A paused source counts as playing, otherwise pausing would start a second loop beside the
    // first. The test does not look at the clip, so other music in the pool also holds the loop
    // back.
    const bool playing = std::any_of(pool.begin(), pool.end(), [](const Platform::AudioSource* s) {
        return s->IsPlaying() || s->IsPaused();
    });
    if (playing) return;
    // The flag passed is true for the first start and false for each restart, so the manager can
    // tell the two apart.
    ManagerAudio::PlayMusic(music_, !musicStarted_);
    musicStarted_ = true;
}

// ---- Units --------------------------------------------------------------------------------------

void UnitView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(unit);
    visit(skeleton);
    visit(game);
    visit(sounds);
}

// Compares the unit with what was last seen of it. A changed uid means the object now carries
// another unit, so health is noted afresh and nothing is compared in that frame; otherwise the old
// unit's health could pass for a wound. A negative uid is ignored.
void UnitView::OnLateUpdate() {
    if (!unit || !skeleton || !skeleton->skeleton() || unit->uid < 0) return;
    if (unit->uid != shownUid_) {
        // A new life: the team colours of its side, and its arrival heard.
        shownUid_ = unit->uid;
        lastHp_ = unit->hp;
        // The side is read from whom the unit attacks: one whose target list is the allied list is
        // an enemy. Without a game it is dressed as an ally.
        const bool enemy = game && unit->listTarget == &game->listAlly;
        skeleton->skeleton()->SetSkin(enemy ? "enemy" : "ally");
        if (sounds && !unit->core) sounds->PlaySpawn();
        return;
    }
    // One sound for each frame in which health fell, however many blows it took: 50 to 30 is a
    // hit, 30 to 0 a death. Healing is silent, and a unit that stays at 0 is not heard again.
    if (unit->hp < lastHp_ && sounds) {
        if (unit->hp <= 0)
            sounds->PlayDeath();
        else
            sounds->PlayHit();
    }
    lastHp_ = unit->hp;
}

// ---- Attacks and effects ------------------------------------------------------------------------

void BattleEffects::Add(Kind kind, Vec3 at, int direction, Color tint, float size) {
    // The slots form a ring: when all are in use the oldest entry is overwritten, even if it has
    // not finished. Memory stays fixed, and effects are lost only in a crowd.
    Effect& e = effects_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % static_cast<int>(effects_.size());
    e.kind = kind;
    e.at = at;
    e.direction = direction < 0 ? -1 : 1;
    e.tint = tint;
    e.size = size;
    e.age = 0;
    // Sets how long the effect lasts. A life above zero is also what marks the slot as in use, so
    // a new kind needs a case here.
    switch (kind) {
        case Kind::Slash:
        case Kind::Thrust:
            e.life = 0.22f;
            break;
        case Kind::Smash:
            e.life = 0.4f;
            break;
        case Kind::Spark:
            e.life = 0.2f;
            break;
        case Kind::Burst:
            e.life = 0.45f;
            break;
        case Kind::Blast:
            e.life = 0.6f;
            break;
    }
}

int BattleEffects::ActiveCount() const {
    return static_cast<int>(std::count_if(effects_.begin(), effects_.end(),
                                          [](const Effect& e) { return e.life > 0; }));
}

void BattleEffects::OnUpdate() {
    const float dt = Ez::TimeMod();
    for (Effect& e : effects_) {
        if (e.life <= 0) continue;
        e.age += dt;
        // Frees the slot. Draw divides by life, which is why finished effects must be skipped
        // there.
        if (e.age >= e.life) e.life = 0;
    }
}

void BattleEffects::Draw(DrawContext& ctx) const {
    MeshWriter mesh(ctx);
    // Effects store positions local to their parent, as AttackView passes them, so the parent's
    // position is added back. Without a parent they count from the origin.
    const Vec3 origin = gameObject()->parent() ? gameObject()->parent()->Position() : Vec3{};
    for (const Effect& e : effects_) {
        if (e.life <= 0) continue;
        const float t = e.age / e.life, fade = 1 - t, s = e.size;
        const float x = origin.x + e.at.x, y = origin.y + e.at.y;
        const float d = static_cast<float>(e.direction);
        switch (e.kind) {
            case Kind::Slash: {
                // An arc swept from high to low in front of the blow.
                const float sweep = 0.4f + 1.6f * std::min(1.f, t * 2.5f);
                const float a1 = 1.25f - sweep;
                const float cx = x - d * 6 * s, cy = y + 58 * s;
                if (d > 0)
                    mesh.Crescent(cx, cy, 44 * s, 14 * s, 1.25f, a1, WithAlpha(e.tint, fade));
                else
                    mesh.Crescent(cx, cy, 44 * s, 14 * s, kPi - 1.25f, kPi - a1,
                                  WithAlpha(e.tint, fade));
                break;
            }
            case Kind::Thrust: {
                // The point shoots from 30 to 90 within the first third of the life, then holds
                // while the line thins and fades.
                const float reach = 30 + 60 * std::min(1.f, t * 3);
                mesh.Line({x - d * 10, y + 52 * s}, {x + d * reach * s, y + 52 * s}, 7 * s * fade,
                          WithAlpha(e.tint, 0), WithAlpha(e.tint, fade));
                mesh.Line({x, y + 62 * s}, {x + d * reach * 0.7f * s, y + 60 * s}, 3 * s * fade,
                          WithAlpha(e.tint, 0), WithAlpha(e.tint, fade * 0.8f));
                break;
            }
            case Kind::Smash: {
                // A shock ring on the ground and dust thrown up.
                const float r = (20 + 90 * t) * s;
                // A clear centre and a coloured rim make the ellipse read as a ring; it is
                // flattened to 0.3 so that it appears to lie on the ground.
                mesh.Ellipse(x + d * 30 * s, y, r, r * 0.3f, WithAlpha(e.tint, 0),
                             WithAlpha(e.tint, fade * 0.8f), 20);
                for (int i = 0; i < 5; ++i) {
                    const float a = 0.5f + 0.5f * static_cast<float>(i);
                    mesh.Ellipse(x + d * (30 + std::cos(a) * r * 0.8f) * s,
                                 y + std::sin(a) * 30 * t * s + 8, 9 * s * (1 + t), 7 * s * (1 + t),
                                 Color::Hex(0xcdb487, fade * 0.7f), Color::Hex(0xcdb487, 0), 8);
                }
                break;
            }
            case Kind::Spark: {
                const float r = (6 + 22 * t) * s;
                // Six rays 60 degrees apart, each running from 0.3 of the radius to the full
                // radius, so they leave the middle as they grow.
                for (int i = 0; i < 6; ++i) {
                    const float a = static_cast<float>(i) * kPi / 3 + 0.4f;
                    mesh.Line({x + std::cos(a) * r * 0.3f, y + 50 + std::sin(a) * r * 0.3f},
                              {x + std::cos(a) * r, y + 50 + std::sin(a) * r}, 3.5f * fade,
                              WithAlpha(e.tint, fade), WithAlpha(e.tint, 0));
                }
                mesh.Ellipse(x, y + 50, 7 * s * fade, 7 * s * fade, Color::Hex(0xffffff, fade),
                             WithAlpha(e.tint, 0), 8);
                break;
            }
            case Kind::Burst:
            case Kind::Blast: {
                // A flash, a fireball that swells and smoke that lingers, over a scorch.
                const float big = e.kind == Kind::Blast ? 1.35f : 1.0f;
                // The square root makes the blast swell fast and then slow down: for size 1 the
                // radius is 24 at the start, 47 after a quarter of the life and 70 at the end, a
                // Blast being 1.35 times that. Scorch, fireball, flash and smoke are painted in
                // this order, with the flash shrinking as it fades.
                const float r = (24 + 46 * std::sqrt(t)) * s * big;
                mesh.Ellipse(x, y, r * 1.3f, r * 0.38f, Color::Hex(0x2a1d12, 0.45f * fade),
                             Color::Hex(0x2a1d12, 0), 16);
                mesh.Ellipse(x, y + r * 0.5f, r, r * 0.8f, WithAlpha(e.tint, fade),
                             WithAlpha(e.tint, 0), 18);
                mesh.Ellipse(x, y + r * 0.5f, r * 0.5f * fade, r * 0.4f * fade,
                             Color::Hex(0xfff6d0, fade), Color::Hex(0xffd35a, 0), 12);
                for (int i = 0; i < 3; ++i) {
                    const float sx = x + (static_cast<float>(i) - 1) * r * 0.5f;
                    const float sy = y + r * (0.6f + 0.9f * t) + static_cast<float>(i % 2) * 10;
                    mesh.Ellipse(sx, sy, r * 0.35f, r * 0.3f, Color::Hex(0x8a8580, 0.5f * fade),
                                 Color::Hex(0x8a8580, 0), 10);
                }
                break;
            }
        }
    }
}

void AttackView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(attack);
    visit(effects);
}

void AttackView::OnEnable() {
    // An attack object that is enabled again must note a new starting point for its next flight.
    started_ = false;
}

void AttackView::OnLateUpdate() {
    if (!attack || !attack->data || started_) return;
    // The first frame of a flight: note where it left, for a toss's arc.
    started_ = true;
    // Measured in the late update, once the attack has been placed for the frame. An attack with
    // no direction of its own faces its target: from x = 100 towards 300 gives 1.
    start_ = attack->gameObject()->LocalPosition();
    facing_ =
        attack->direction != 0 ? attack->direction : (attack->location.x >= start_.x ? 1 : -1);
}

// Share of the path already covered, from the distance still to go: start 0, target 400, now at
// 100 leaves 300, so 0.25. A toss at its own feet counts as finished, which avoids dividing by
// zero.
float AttackView::TossProgress() const {
    const Vec3 at = attack->gameObject()->LocalPosition();
    const float total = std::hypot(attack->location.x - start_.x, attack->location.y - start_.y);
    const float left = std::hypot(attack->location.x - at.x, attack->location.y - at.y);
    return total <= 0.001f ? 1.f : std::clamp(1 - left / total, 0.f, 1.f);
}

// The end of the attack is the moment of its effect, taken from its last position. started_ is not
// asked for, so a blow that ends before its first late update still shows.
void AttackView::OnDisable() {
    if (!attack || !attack->data || !effects) return;
    const Vec3 at = attack->gameObject()->LocalPosition();
    const int direction = attack->direction != 0 ? attack->direction : facing_;
    switch (attack->data->type) {
        case IDs::ATTACK_: {
            // The blow that was struck: by kind, a sword's arc, a lance's thrust, a heavy smash.
            const int id = attack->id;
            // Matches attack ids: 4 thrusts, 8 smashes, 3 gives a smaller slash, and an id not
            // named here falls back to the ordinary slash.
            if (id == 4)
                effects->Add(BattleEffects::Kind::Thrust, at, direction, Color::Hex(0xf4f7fb));
            else if (id == 8)
                effects->Add(BattleEffects::Kind::Smash, at, direction, Color::Hex(0xe8d8b0), 1.3f);
            else if (id == 3)
                effects->Add(BattleEffects::Kind::Slash, at, direction, Color::Hex(0xffe7a8), 0.8f);
            else
                effects->Add(BattleEffects::Kind::Slash, at, direction, Color::Hex(0xeaf4ff));
            break;
        }
        case IDs::ATTACK_SHOT:
            // Sparks where a shot struck; one that flew off the field leaves nothing.
            if (!attack->listGotHit.empty())
                effects->Add(BattleEffects::Kind::Spark, at, direction,
                             attack->id == 9
                                 ? (direction > 0 ? Color::Hex(0x93c5fd) : Color::Hex(0xff8a7a))
                                 : Color::Hex(0xffe08a));
            break;
        case IDs::ATTACK_TOSS:
            if (attack->id == 7)
                effects->Add(BattleEffects::Kind::Blast, at, direction, Color::Hex(0xff9a3c));
            else
                effects->Add(BattleEffects::Kind::Burst, at, direction, Color::Hex(0xff7b1c));
            break;
        default:
            break;
    }
    started_ = false;
}

void AttackView::Draw(DrawContext& ctx) const {
    // Before the first late update start_ is not yet noted, and a toss would be drawn at a wrong
    // point of its arc.
    if (!attack || !attack->data || !started_) return;
    MeshWriter mesh(ctx);
    const Vec3 ground = attack->gameObject()->Position();
    // Multiplying each x offset by d mirrors the whole picture for flights to the left, so shapes
    // are described once, facing right.
    const float d = static_cast<float>(attack->direction != 0 ? attack->direction : facing_);
    switch (attack->data->type) {
        case IDs::ATTACK_SHOT: {
            const float x = ground.x, y = ground.y + drawHeight;
            if (attack->id == 9) {
                // The cores' bolt: a glowing orb with a trail, in its core's colour.
                const Color c = d > 0 ? Color::Hex(0x7dd3fc) : Color::Hex(0xff5a4a);
                mesh.Line({x - d * 70, y}, {x, y}, 12, WithAlpha(c, 0), WithAlpha(c, 0.8f));
                mesh.Ellipse(x, y, 22, 22, WithAlpha(c, 0.55f), WithAlpha(c, 0), 14);
                mesh.Ellipse(x, y, 9, 9, Color::Hex(0xffffff), c, 12);
            } else if (attack->id == 5) {
                // A crossbow bolt: short, heavy, with a blue-steel head and a streak.
                mesh.Line({x - d * 60, y}, {x - d * 18, y}, 3, Color::Hex(0xffffff, 0),
                          Color::Hex(0xffffff, 0.55f));
                mesh.Line({x - d * 22, y}, {x + d * 6, y}, 4, Color::Hex(0x6b4526),
                          Color::Hex(0x8a5a33));
                mesh.Triangle({x + d * 6, y + 5}, {x + d * 18, y}, {x + d * 6, y - 5},
                              Color::Hex(0x9fb4c8));
                mesh.Triangle({x - d * 22, y}, {x - d * 16, y + 5}, {x - d * 12, y},
                              Color::Hex(0x2f2f2f));
            } else {
                // An arrow with its fletching.
                mesh.Line({x - d * 34, y}, {x + d * 4, y}, 2.5f, Color::Hex(0x9a6a3c),
                          Color::Hex(0x9a6a3c));
                mesh.Triangle({x + d * 4, y + 4}, {x + d * 14, y}, {x + d * 4, y - 4},
                              Color::Hex(0xc9d1db));
                mesh.Triangle({x - d * 34, y}, {x - d * 26, y + 6}, {x - d * 22, y},
                              Color::Hex(0xf1f1f1));
                mesh.Triangle({x - d * 34, y}, {x - d * 26, y - 6}, {x - d * 22, y},
                              Color::Hex(0xe05050));
            }
            break;
        }
        case IDs::ATTACK_TOSS: {
            // On an arc over its straight path, its shadow on the ground below it.
            const float f = TossProgress();
            // A parabola that is zero at both ends and reaches arcHeight halfway: with a height of
            // 100, a quarter of the way gives 75. The drawing height shrinks along with it, so the
            // missile leaves at drawHeight and lands on the ground.
            const float lift = 4 * arcHeight * f * (1 - f);
            const float x = ground.x, y = ground.y + drawHeight * (1 - f) + lift;
            // The shadow is full size on the ground and shrinks to 0.6 at the top of the arc. The
            // lower limit keeps an arc height of zero from dividing by zero.
            const float shadowSize = 0.6f + 0.4f * (1 - lift / std::max(arcHeight, 1.f));
            mesh.Ellipse(x, ground.y, 16 * shadowSize, 5 * shadowSize, Color::Black(0.35f),
                         Color::Black(0), 12);
            if (attack->id == 7) {
                mesh.Ellipse(x, y, 11, 11, Color::Hex(0x4a505a), Color::Hex(0x22262c), 14);
                mesh.Ellipse(x - 3, y + 3, 3, 3, Color::Hex(0x9aa3ad), Color::Hex(0x9aa3ad), 6);
                mesh.Ellipse(x - d * 10, y + 8, 5, 5, Color::Hex(0xffe08a), Color::Hex(0xff7b1c, 0),
                             8);
            } else {
                mesh.Ellipse(x, y, 10, 10, Color::Hex(0xb0643a), Color::Hex(0x7a3e20), 12);
                mesh.Ellipse(x, y + 12, 8, 12, Color::Hex(0xffd35a, 0.95f), Color::Hex(0xff5a1c, 0),
                             10);
            }
            break;
        }
        default:
            break;  // a blow lasts one step; its arc is an effect
    }
}

// ---- Indicators ---------------------------------------------------------------------------------

void HPBarView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(bar);
    visit(frame);
    visit(fill);
}

void HPBarView::OnLateUpdate() {
    if (!bar || !bar->target || !fill) return;
    const Unit* target = bar->target;
    if (frame) {
        Vec3 p = frame->LocalPosition();
        // Set each frame because the same bar may be given a target of another kind.
        p.y = UnitBarHeight(target->id);
        frame->SetLocalPosition(p);
    }
    // The bar has no link to the game, so it tells the side from the first unit its target
    // attacks: the allied core there means an enemy. With no list, or an empty one, it takes the
    // ally's green.
    const bool enemy = target->listTarget && !target->listTarget->empty() &&
                       (*target->listTarget)[0]->id == Constants::CORE_ALLY;
    // The casts avoid whole-number division, which would give 0 for any wounded unit. A unit with
    // no maximum counts as empty.
    const float f =
        target->maxHP > 0 ? static_cast<float>(target->hp) / static_cast<float>(target->maxHP) : 0;
    const Color full = enemy ? Color::Hex(0xef4444) : Color::Hex(0x4ade80);
    // Below 30% the colour slides towards amber: at 15% it is an even mix, at 0 pure amber. At
    // exactly 30% both branches give the full colour, so there is no jump.
    fill->color = f < 0.3f ? Mix(Color::Hex(0xf59e0b), full, f / 0.3f) : full;
}

void HPLossView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(number);
    visit(outline);
    visit(label);
}

void HPLossView::OnLateUpdate() {
    if (!number || !number->txt) return;
    const float t = number->timer / HPLoss::hideTime;
    // Fully visible for the first 65% of its time, then fading evenly: at 82.5% the opacity is
    // 0.5, and it reaches 0 at the end.
    const float alpha = t < 0.65f ? 1.f : std::max(0.f, 1 - (t - 0.65f) / 0.35f);
    number->txt->color.a = alpha;
    if (outline) {
        // The text is copied only when it differs, so an unchanged number is not assigned again
        // each frame. The outline stays slightly fainter than the number.
        if (outline->text != number->txt->text) outline->text = number->txt->text;
        outline->color.a = alpha * 0.85f;
    }
    if (label) {
        // A short pop as the number appears: 1.35 times its size at first, about 1.18 at 6% of the
        // time, and normal from 12% on.
        const float pop = t < 0.12f ? 1.35f - 0.35f * t / 0.12f : 1.f;
        label->SetLocalScale({pop, pop, 1});
    }
}

// ---- Buttons ------------------------------------------------------------------------------------

void SpawnButtonView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(button);
    visit(icon);
    visit(rim);
    visit(caption);
}

void SpawnButtonView::OnUpdate() {
    // Does its work only when the button's id changes. An unknown id is not remembered, so the
    // lookup is tried again the next frame until the data is there.
    if (!button || button->id == shownId_) return;
    const UnitData* kind = UnitData::GetData(button->id);
    if (!kind) return;
    shownId_ = button->id;
    if (caption) caption->text = kind->name;
    if (rim) {
        // Clamped to the four entries of the table, so a rarity of 7 takes the last colour and a
        // negative one the first, with no read outside it.
        rim->color = kRarityColors[std::clamp(kind->rarity, 0, 3)];
    }
    if (icon) {
        icon->skeletonDataAsset = LoadUnitSkeleton(*kind);
        icon->initialSkinName = "ally";
        icon->startingAnimation = Constants::ANIMATION_IDLE[0];
        // The figure fits the button: the big ones drawn smaller.
        icon->scale = kind->id == 8 ? 0.5f : kind->id == 4 ? 0.62f : 0.74f;
        // Comes after the asset, skin and animation are set, since the skeleton is rebuilt from
        // them; a change made later would not be part of this build.
        icon->Initialize(true);
    }
}

}  // namespace Kolvar
