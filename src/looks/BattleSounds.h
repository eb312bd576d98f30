#pragma once
// The battle's sounds through ManagerAudio: spawn, hit, death, victory and defeat effects and the
// music loop, which starts again whenever it has played out; and the menus' music loop. Hits are
// spaced so that a crowd of blows in one moment is one sound, not a roar. Without a live
// ManagerAudio it stays silent.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace Kolvar {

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
    Platform::AudioClipRef spawn_, hit_, death_, victory_, defeat_, music_;
    double lastHit_ = -1;
    bool musicStarted_ = false;
};

// The home screen's and the map's music: the menu loop, started again whenever it has played
// out. Without a live ManagerAudio it stays silent.
class MenuMusic : public Platform::ComponentBase<MenuMusic> {
  public:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    Platform::AudioClipRef loop_;
    bool started_ = false;
};

// Plays loop on the music channel when nothing plays there (the first time clearing it);
// started tells whether it played before.
void KeepLooping(const Platform::AudioClipRef& loop, bool& started);

}  // namespace Kolvar
