/*
 * Keeps attack pictures in a ring of slots and draws them from their age alone. Add fills the next
 * slot and sets its lifetime by kind, OnUpdate ages the live slots and frees the finished ones,
 * and Draw turns age over life into a progress that drives size, reach and fading. No objects are
 * created or destroyed per effect, so a crowded battle costs no allocation here.
 */
#include "looks/BattleEffects.h"

#include <algorithm>
#include <cmath>
#include "looks/MeshWriter.h"
#include "platform/engine/GameObject.h"
#include "util/Ez.h"

namespace Kolvar {

using Platform::Color;
using Platform::DrawContext;
using Platform::Vec3;

void BattleEffects::Add(Kind kind, Vec3 at, int direction, Color tint, float size) {
    // Slots are taken strictly in turn, without a search for a free one, so the slot at next_ is
    // the one filled longest ago. With 96 slots, the 97th effect replaces the first, even if that
    // one is still showing.
    Effect& e = effects_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % static_cast<int>(effects_.size());
    e.kind = kind;
    e.at = at;
    e.direction = direction < 0 ? -1 : 1;
    e.tint = tint;
    e.size = size;
    e.age = 0;
    // A life above zero is what marks the slot as taken, so a new Kind needs its case here;
    // without one it would inherit the slot's old value, often 0, and not be drawn.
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

void BattleEffects::OnUpdate() {
    const float dt = Ez::TimeMod();
    for (Effect& e : effects_) {
        if (e.life <= 0) continue;
        e.age += dt;
        // Freeing the slot as soon as age reaches life keeps the progress in Draw below 1, so fade
        // stays above 0.
        if (e.age >= e.life) e.life = 0;
    }
}

void BattleEffects::Draw(DrawContext& ctx) const {
    MeshWriter mesh(ctx);
    // Effect positions are relative to the parent, so they move along with it; without a parent
    // they count from zero.
    const Vec3 origin = gameObject()->parent() ? gameObject()->parent()->Position() : Vec3{};
    for (const Effect& e : effects_) {
        if (e.life <= 0) continue;
        // t runs from 0 towards 1 and fade the other way. Free slots were skipped above, so the
        // division never meets a life of 0.
        const float t = e.age / e.life, fade = 1 - t, s = e.size;
        const float x = origin.x + e.at.x, y = origin.y + e.at.y;
        const float d = static_cast<float>(e.direction);
        switch (e.kind) {
            case Kind::Slash: {
                // An arc swept from high to low in front of the blow.
                const float sweep = 0.4f + 1.6f * std::min(1.f, t * 2.5f);
                // The arc starts at angle 1.25 and its far end moves down from 0.85 to -0.75,
                // fully open at t = 0.4; the rest of the life only fades it. Facing left, each
                // angle a becomes kPi - a, its mirror image.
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
                // Grows from 30 to 90 during the first third of the life, then holds while the
                // lines thin out and fade.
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
                mesh.Ellipse(x + d * 30 * s, y, r, r * 0.3f, WithAlpha(e.tint, 0),
                             WithAlpha(e.tint, fade * 0.8f), 20);
                for (int i = 0; i < 5; ++i) {
                    // Five puffs fanned over angles 0.5 to 2.5 radians, so their sines are
                    // positive and the dust rises as t grows.
                    const float a = 0.5f + 0.5f * static_cast<float>(i);
                    mesh.Ellipse(x + d * (30 + std::cos(a) * r * 0.8f) * s,
                                 y + std::sin(a) * 30 * t * s + 8, 9 * s * (1 + t), 7 * s * (1 + t),
                                 Color::Hex(0xcdb487, fade * 0.7f), Color::Hex(0xcdb487, 0), 8);
                }
                break;
            }
            case Kind::Spark: {
                const float r = (6 + 22 * t) * s;
                for (int i = 0; i < 6; ++i) {
                    // Six rays a sixth of a turn apart, tilted by 0.4 so that none lies level.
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
                // The square root makes the growth quick at first: at t = 0.25 the radius is
                // already 47 on its way from 24 to 70, before size and big are applied.
                const float r = (24 + 46 * std::sqrt(t)) * s * big;
                mesh.Ellipse(x, y, r * 1.3f, r * 0.38f, Color::Hex(0x2a1d12, 0.45f * fade),
                             Color::Hex(0x2a1d12, 0), 16);
                mesh.Ellipse(x, y + r * 0.5f, r, r * 0.8f, WithAlpha(e.tint, fade),
                             WithAlpha(e.tint, 0), 18);
                mesh.Ellipse(x, y + r * 0.5f, r * 0.5f * fade, r * 0.4f * fade,
                             Color::Hex(0xfff6d0, fade), Color::Hex(0xffd35a, 0), 12);
                for (int i = 0; i < 3; ++i) {
                    const float sx = x + (static_cast<float>(i) - 1) * r * 0.5f;
                    // The smoke climbs from 0.6 to 1.5 radii over the life, with the middle puff
                    // 10 higher so the three do not form a flat row.
                    const float sy = y + r * (0.6f + 0.9f * t) + static_cast<float>(i % 2) * 10;
                    mesh.Ellipse(sx, sy, r * 0.35f, r * 0.3f, Color::Hex(0x8a8580, 0.5f * fade),
                                 Color::Hex(0x8a8580, 0), 10);
                }
                break;
            }
        }
    }
}

}  // namespace Kolvar
