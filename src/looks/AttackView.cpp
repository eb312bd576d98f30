#include "looks/AttackView.h"

#include <algorithm>
#include <cmath>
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
    start_ = attack->gameObject()->LocalPosition();
    facing_ =
        attack->direction != 0 ? attack->direction : (attack->location.x >= start_.x ? 1 : -1);
}

float AttackView::TossProgress() const {
    const Vec3 at = attack->gameObject()->LocalPosition();
    const float total = std::hypot(attack->location.x - start_.x, attack->location.y - start_.y);
    const float left = std::hypot(attack->location.x - at.x, attack->location.y - at.y);
    return total <= 0.001f ? 1.f : std::clamp(1 - left / total, 0.f, 1.f);
}

void AttackView::OnDisable() {
    if (!attack || !attack->data || !effects) return;
    const Vec3 at = attack->gameObject()->LocalPosition();
    const int direction = attack->direction != 0 ? attack->direction : facing_;
    switch (attack->data->type) {
        case IDs::ATTACK_: {
            // The blow that was struck: by kind, a sword's arc, a lance's thrust, a heavy smash.
            const int id = attack->id;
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
                             attack->id == 9 ? (direction > 0 ? GetTheme().colors.allyLight
                                                              : GetTheme().colors.enemyLight)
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
    if (!attack || !attack->data || !started_) return;
    MeshWriter mesh(ctx);
    const Vec3 ground = attack->gameObject()->Position();
    const float d = static_cast<float>(attack->direction != 0 ? attack->direction : facing_);
    switch (attack->data->type) {
        case IDs::ATTACK_SHOT: {
            const float x = ground.x, y = ground.y + drawHeight;
            if (attack->id == 9) {
                // The cores' bolt: a glowing orb with a trail, in its core's colour.
                const Color c = d > 0 ? GetTheme().colors.allyBolt : GetTheme().colors.enemyBolt;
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
            const float lift = 4 * arcHeight * f * (1 - f);
            const float x = ground.x, y = ground.y + drawHeight * (1 - f) + lift;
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

}  // namespace Kolvar
