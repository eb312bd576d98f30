#include "looks/AttackView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/Attack.h"
#include "data/AttackData.h"
#include "data/IDs.h"
#include "looks/BattleEffects.h"
#include "looks/MeshWriter.h"
#include "looks/Theme.h"
#include "platform/engine/GameObject.h"

namespace Kolvar {

using Platform::Color;
using Platform::DrawContext;
using Platform::Vec3;

namespace {

// What an attack looks like: how it flies (a blow does not) and the effect it leaves.
enum class Flight { None, Arrow, Bolt, Orb, Pot, Shell };
struct AttackLook {
    const char* name;  // the attack row's look
    int type;          // the attack kind it is drawn for (IDs::ATTACK_*)
    Flight flight;
    BattleEffects::Kind effect;
    uint32_t tint;  // the effect's colour
    float size;     // the effect's size
    bool sideTint;  // the effect takes the light colour of its side instead
};

// Each kind's first look is the one an attack row without a look of its kind gets.
constexpr AttackLook kLooks[] = {
    // Blows: a sword's arc, a shield's bash, a lance's thrust, a heavy smash.
    {"slash", IDs::ATTACK_, Flight::None, BattleEffects::Kind::Slash, 0xeaf4ff, 1, false},
    {"bash", IDs::ATTACK_, Flight::None, BattleEffects::Kind::Slash, 0xffe7a8, 0.8f, false},
    {"thrust", IDs::ATTACK_, Flight::None, BattleEffects::Kind::Thrust, 0xf4f7fb, 1, false},
    {"smash", IDs::ATTACK_, Flight::None, BattleEffects::Kind::Smash, 0xe8d8b0, 1.3f, false},
    // Shots, with sparks where they struck.
    {"arrow", IDs::ATTACK_SHOT, Flight::Arrow, BattleEffects::Kind::Spark, 0xffe08a, 1, false},
    {"bolt", IDs::ATTACK_SHOT, Flight::Bolt, BattleEffects::Kind::Spark, 0xffe08a, 1, false},
    {"orb", IDs::ATTACK_SHOT, Flight::Orb, BattleEffects::Kind::Spark, 0, 1, true},
    // Tosses, bursting where they land.
    {"pot", IDs::ATTACK_TOSS, Flight::Pot, BattleEffects::Kind::Burst, 0xff7b1c, 1, false},
    {"shell", IDs::ATTACK_TOSS, Flight::Shell, BattleEffects::Kind::Blast, 0xff9a3c, 1, false},
};

// The look the row names for its kind, else its kind's first look (a blow's for a kind the
// views do not draw).
const AttackLook& LookOf(const AttackData& data) {
    const AttackLook* first = nullptr;
    for (const AttackLook& look : kLooks) {
        if (look.type != data.type) continue;
        if (data.look == look.name) return look;
        if (!first) first = &look;
    }
    return first ? *first : kLooks[0];
}

// An arrow with its fletching.
void DrawArrow(MeshWriter& mesh, float x, float y, float d) {
    mesh.Line({x - d * 34, y}, {x + d * 4, y}, 2.5f, Color::Hex(0x9a6a3c), Color::Hex(0x9a6a3c));
    mesh.Triangle({x + d * 4, y + 4}, {x + d * 14, y}, {x + d * 4, y - 4}, Color::Hex(0xc9d1db));
    mesh.Triangle({x - d * 34, y}, {x - d * 26, y + 6}, {x - d * 22, y}, Color::Hex(0xf1f1f1));
    mesh.Triangle({x - d * 34, y}, {x - d * 26, y - 6}, {x - d * 22, y}, Color::Hex(0xe05050));
}

// A crossbow bolt: short, heavy, with a blue-steel head and a streak.
void DrawBolt(MeshWriter& mesh, float x, float y, float d) {
    mesh.Line({x - d * 60, y}, {x - d * 18, y}, 3, Color::Hex(0xffffff, 0),
              Color::Hex(0xffffff, 0.55f));
    mesh.Line({x - d * 22, y}, {x + d * 6, y}, 4, Color::Hex(0x6b4526), Color::Hex(0x8a5a33));
    mesh.Triangle({x + d * 6, y + 5}, {x + d * 18, y}, {x + d * 6, y - 5}, Color::Hex(0x9fb4c8));
    mesh.Triangle({x - d * 22, y}, {x - d * 16, y + 5}, {x - d * 12, y}, Color::Hex(0x2f2f2f));
}

// The cores' bolt: a glowing orb with a trail, in its core's colour.
void DrawOrb(MeshWriter& mesh, float x, float y, float d) {
    const Color c = d > 0 ? GetTheme().colors.allyBolt : GetTheme().colors.enemyBolt;
    mesh.Line({x - d * 70, y}, {x, y}, 12, WithAlpha(c, 0), WithAlpha(c, 0.8f));
    mesh.Ellipse(x, y, 22, 22, WithAlpha(c, 0.55f), WithAlpha(c, 0), 14);
    mesh.Ellipse(x, y, 9, 9, Color::Hex(0xffffff), c, 12);
}

// A fire pot, burning as it flies.
void DrawPot(MeshWriter& mesh, float x, float y, float) {
    mesh.Ellipse(x, y, 10, 10, Color::Hex(0xb0643a), Color::Hex(0x7a3e20), 12);
    mesh.Ellipse(x, y + 12, 8, 12, Color::Hex(0xffd35a, 0.95f), Color::Hex(0xff5a1c, 0), 10);
}

// A mortar shell with its burning fuse.
void DrawShell(MeshWriter& mesh, float x, float y, float d) {
    mesh.Ellipse(x, y, 11, 11, Color::Hex(0x4a505a), Color::Hex(0x22262c), 14);
    mesh.Ellipse(x - 3, y + 3, 3, 3, Color::Hex(0x9aa3ad), Color::Hex(0x9aa3ad), 6);
    mesh.Ellipse(x - d * 10, y + 8, 5, 5, Color::Hex(0xffe08a), Color::Hex(0xff7b1c, 0), 8);
}

void DrawFlight(MeshWriter& mesh, Flight flight, float x, float y, float d) {
    switch (flight) {
        case Flight::Arrow:
            return DrawArrow(mesh, x, y, d);
        case Flight::Bolt:
            return DrawBolt(mesh, x, y, d);
        case Flight::Orb:
            return DrawOrb(mesh, x, y, d);
        case Flight::Pot:
            return DrawPot(mesh, x, y, d);
        case Flight::Shell:
            return DrawShell(mesh, x, y, d);
        case Flight::None:
            return;
    }
}

}  // namespace

void AttackView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(attack);
    visit(effects);
}

void AttackView::OnEnable() {
    started_ = false;
}

void AttackView::OnLateUpdate() {
    if (!attack || !attack->data || started_) return;
    // The first frame of a flight: note where it left, for a toss's arc.
    started_ = true;
    // Kept in local coordinates, the space TossProgress and OnDisable also read, so the distances
    // stay comparable.
    start_ = attack->gameObject()->LocalPosition();
    // A direction of 0 is replaced by the side the target lies on: released at x 500 towards x 300
    // gives -1, and an equal x gives 1.
    facing_ =
        attack->direction != 0 ? attack->direction : (attack->location.x >= start_.x ? 1 : -1);
}

// Compares the distance left with the whole distance, so the arc follows the attack's real
// movement and not a clock. With 400 units in all and 100 left, progress is 1 - 100 / 400 = 0.75.
float AttackView::TossProgress() const {
    const Vec3 at = attack->gameObject()->LocalPosition();
    const float total = std::hypot(attack->location.x - start_.x, attack->location.y - start_.y);
    const float left = std::hypot(attack->location.x - at.x, attack->location.y - at.y);
    // A toss released on its own spot has no length to divide by and counts as landed. The clamp
    // holds progress at 0 if the attack is farther from the spot than it was at the start.
    return total <= 0.001f ? 1.f : std::clamp(1 - left / total, 0.f, 1.f);
}

void AttackView::OnDisable() {
    if (!attack || !attack->data || !effects) return;
    const Vec3 at = attack->gameObject()->LocalPosition();
    const int direction = attack->direction != 0 ? attack->direction : facing_;
    const AttackLook& look = LookOf(*attack->data);
    // A shot that flew off the field leaves nothing; a blow and a toss always leave their mark
    // (an attack of a kind the views do not know, nothing).
    if (look.type != attack->data->type ||
        (look.type == IDs::ATTACK_SHOT && attack->listGotHit.empty())) {
        started_ = false;
        return;
    }
    const Color tint = !look.sideTint  ? Color::Hex(look.tint)
                       : direction > 0 ? GetTheme().colors.allyLight
                                       : GetTheme().colors.enemyLight;
    effects->Add(look.effect, at, direction, tint, look.size);
    started_ = false;
}

void AttackView::Draw(DrawContext& ctx) const {
    if (!attack || !attack->data || !started_) return;
    const AttackLook& look = LookOf(*attack->data);
    if (look.flight == Flight::None || look.type != attack->data->type)
        return;  // a blow lasts one step; its arc is an effect
    MeshWriter mesh(ctx);
    const Vec3 ground = attack->gameObject()->Position();
    const float d = static_cast<float>(attack->direction != 0 ? attack->direction : facing_);
    if (look.type == IDs::ATTACK_TOSS) {
        // On an arc over its straight path, its shadow on the ground below it.
        const float f = TossProgress();
        const float lift = 4 * arcHeight * f * (1 - f);
        const float x = ground.x, y = ground.y + drawHeight * (1 - f) + lift;
        const float shadowSize = 0.6f + 0.4f * (1 - lift / std::max(arcHeight, 1.f));
        mesh.Ellipse(x, ground.y, 16 * shadowSize, 5 * shadowSize, Color::Black(0.35f),
                     Color::Black(0), 12);
        DrawFlight(mesh, look.flight, x, y, d);
        return;
    }
    DrawFlight(mesh, look.flight, ground.x, ground.y + drawHeight, d);
}

bool AttackView::KnowsLook(const std::string& name, int type) {
    for (const AttackLook& look : kLooks)
        if (look.type == type && name == look.name) return true;
    return false;
}

}  // namespace Kolvar
