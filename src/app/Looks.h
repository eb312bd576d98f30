#pragma once
// The battle's looks: the field behind the fight, the team colours and sounds of a unit's life,
// the pictures of attacks in flight and the effects they leave (slashes, sparks, bursts), the
// health bars' and damage numbers' styling, the spawn buttons' faces and the battle's music.
// None of it changes a rule: these components only read the battle's objects and draw, play
// sounds or set colours, skins and captions. Art comes from resources/skeletons/units (made by
// scripts/make-art.py); everything else is drawn here as coloured meshes.
//
// Sections: art lookups, the field, sounds, units, attacks and effects, indicators, buttons.

#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawList.h"

namespace Platform {
class Image;
class InterfaceSkeleton;
class SkeletonComponent;
class Text;
}  // namespace Platform

namespace Kolvar {

class Attack;
class BtnSpawn;
class HPBar;
class HPLoss;
class LogicGame;
class Unit;
class UnitData;

// ---- Art lookups ------------------------------------------------------------------------------

// The skeleton resource of a unit kind: "skeletons/units/" and its name in lower case with
// underscores ("Scout Rider": "skeletons/units/scout_rider"); the cores have their own.
std::string UnitSkeletonPath(const UnitData& kind);
// The kind's skeleton, or the plain figure (logged once by the loader) when the kind has none.
Platform::SkeletonDataAssetRef LoadUnitSkeleton(const UnitData& kind);
// How far above its feet a kind's health bar floats: clear of its head.
float UnitBarHeight(int kindId);
// The team colour of a side, for bars and captions.
Platform::Color TeamColor(bool enemy);

// ---- The field ----------------------------------------------------------------------------------

// Sky, hills, the grass and the trodden lane the battle is fought on, drawn far behind
// everything as one coloured mesh made once.
class FieldBackdrop : public Platform::ComponentBase<FieldBackdrop> {
  public:
    void OnCreate() override;
    void Draw(Platform::DrawContext& ctx) const override;

  private:
    struct Vertex {
        float x, y;
        Platform::Color color;
    };
    struct Band {
        float y0, y1;
        Platform::Color color;
    };
    std::vector<Vertex> vertices_;  // field coordinates
    std::vector<uint32_t> indices_;
    size_t meshSplit_ = 0;     // indices before it: the sky's; from it: the ground's
    std::vector<Band> bands_;  // plain colour across the field, bottom to top per part
    size_t skyBands_ = 0;      // bands before it: the sky's
};

// ---- Sounds -------------------------------------------------------------------------------------

// The battle's sounds through ManagerAudio: spawn, hit, death and victory effects and the music
// loop, which starts again whenever it has played out. Hits are spaced so that a crowd of blows
// in one moment is one sound, not a roar. Without a live ManagerAudio it stays silent.
class BattleSounds : public Platform::ComponentBase<BattleSounds> {
  public:
    float hitSpacing = 0.07f;  // seconds of game time between two hit sounds at least
    bool music = true;         // play the music loop

    void PlaySpawn();
    void PlayHit();
    void PlayDeath();
    void PlayVictory();
    void PlayDefeat();
    // Stops the music loop for good (the battle is over).
    void StopMusic();

    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Play(const Platform::AudioClipRef& clip);
    Platform::AudioClipRef spawn_, hit_, death_, victory_, music_;
    double lastHit_ = -1;
    bool musicStarted_ = false;
};

// ---- Units --------------------------------------------------------------------------------------

// On a unit's visual: at every new life it dresses the skeleton in its side's team colours
// (skin "ally" or "enemy") and plays the spawn sound; a drop in health plays the hit sound and
// the fall the death sound.
class UnitView : public Platform::ComponentBase<UnitView> {
  public:
    Unit* unit = nullptr;  // the unit shown
    Platform::SkeletonComponent* skeleton = nullptr;
    LogicGame* game = nullptr;       // for the side lists
    BattleSounds* sounds = nullptr;  // may be none

    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    int shownUid_ = -1;
    int lastHp_ = 0;
};

// ---- Attacks and effects ------------------------------------------------------------------------

// Short-lived pictures left by attacks: the arc of a blow, the sparks of a shot's hit, the
// burst of a landing shell. A fixed number of slots, drawn in front of the field's units;
// when all are taken the oldest gives way.
class BattleEffects : public Platform::ComponentBase<BattleEffects> {
  public:
    enum class Kind { Slash, Thrust, Smash, Spark, Burst, Blast };
    // Starts an effect at a field position; direction +1 faces right, -1 left.
    void Add(Kind kind, Platform::Vec3 at, int direction, Platform::Color tint, float size = 1);
    // Effects running now.
    int ActiveCount() const;

    void OnUpdate() override;
    void Draw(Platform::DrawContext& ctx) const override;

  private:
    struct Effect {
        Kind kind = Kind::Slash;
        Platform::Vec3 at;
        int direction = 1;
        Platform::Color tint;
        float size = 1, age = 0, life = 0;  // life 0: the slot is free
    };
    std::array<Effect, 96> effects_{};
    int next_ = 0;
};

// On an attack's visual: draws the attack while it flies (an arrow, a bolt, an orb, a lobbed
// pot or shell on its arc with its shadow on the ground) and, when the attack ends, leaves the
// effect of its kind (a slash, sparks where a shot struck, a burst where a toss landed).
class AttackView : public Platform::ComponentBase<AttackView> {
  public:
    Attack* attack = nullptr;
    BattleEffects* effects = nullptr;
    float drawHeight = 50;  // the picture's height over the attack's ground point
    float arcHeight = 160;  // a toss's highest point over its straight path

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void Draw(Platform::DrawContext& ctx) const override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // The toss's progress from its release point to its spot, 0..1.
    float TossProgress() const;
    Platform::Vec3 start_{};
    bool started_ = false;
    int facing_ = 1;
};

// ---- Indicators ---------------------------------------------------------------------------------

// Styles a health bar each frame: floats over its unit's head, the fill in the unit's team
// colour, warming to red as health runs low.
class HPBarView : public Platform::ComponentBase<HPBarView> {
  public:
    HPBar* bar = nullptr;
    Platform::GameObject* frame = nullptr;  // lifted to the unit's bar height
    Platform::Image* fill = nullptr;

    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

// Styles a damage number: a dark outline copy of its text behind it, a pop when it appears and
// a fade over its last part.
class HPLossView : public Platform::ComponentBase<HPLossView> {
  public:
    HPLoss* number = nullptr;
    Platform::Text* outline = nullptr;
    Platform::GameObject* label = nullptr;  // scaled for the pop

    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

// ---- Buttons ------------------------------------------------------------------------------------

// The face of a spawn button: its kind's figure, animated, over the kind's name, with a rim in
// the colour of the kind's rarity. Follows the button's kind whenever it changes.
class SpawnButtonView : public Platform::ComponentBase<SpawnButtonView> {
  public:
    BtnSpawn* button = nullptr;
    Platform::InterfaceSkeleton* icon = nullptr;
    Platform::Image* rim = nullptr;
    Platform::Text* caption = nullptr;

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    int shownId_ = -1;
};

}  // namespace Kolvar
