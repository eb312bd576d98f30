/*
 * Plays the battle's one-shot sounds and keeps the battle and menu loops going. Clips are made
 * once in OnCreate and reused. Each frame the music owners ask KeepLooping to start their loop if
 * nothing in the music pool is playing, and without an audio manager calls pass silently.
 */
#include "looks/BattleSounds.h"

#include <algorithm>
#include "platform/engine/Time.h"
#include "services/audio/ManagerAudio.h"

namespace Kolvar {

void BattleSounds::OnCreate() {
    // Durations are what the headless model plays; the window's mixer plays the files whole.
    spawn_ = Platform::MakeAudioClip("sounds/spawn", 0.32f);
    hit_ = Platform::MakeAudioClip("sounds/hit", 0.18f);
    death_ = Platform::MakeAudioClip("sounds/death", 0.70f);
    victory_ = Platform::MakeAudioClip("sounds/victory", 1.80f);
    defeat_ = Platform::MakeAudioClip("sounds/defeat", 1.90f);
    music_ = Platform::MakeAudioClip("sounds/music_loop", 25.60f);
}

void BattleSounds::Play(const Platform::AudioClipRef& clip) {
    if (ManagerAudio::Instance) ManagerAudio::PlaySound(clip, false);
}

void BattleSounds::PlaySpawn() {
    Play(spawn_);
}

void BattleSounds::PlayHit() {
    const double now = Platform::Time::Clock();
    // Drops hits closer together than hitSpacing, so a volley does not stack the same sound. A
    // negative lastHit_ means none has played, and a clock that went backwards lets the hit
    // through instead of muting it for long.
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
    StopMusic();
    Play(defeat_);
}

void BattleSounds::StopMusic() {
    // Cleared so that OnUpdate does not start the loop again on the next frame.
    music = false;
    if (ManagerAudio::Instance) ManagerAudio::StopMusic();
}

void BattleSounds::OnUpdate() {
    if (!music) return;
    KeepLooping(music_, musicStarted_);
}

void KeepLooping(const Platform::AudioClipRef& loop, bool& started) {
    if (!ManagerAudio::Instance) return;
    // A loop is made to follow itself without a seam: start it again once it has played out.
    const auto& pool = ManagerAudio::Instance->listMusic;
    const bool playing = std::any_of(pool.begin(), pool.end(), [](const Platform::AudioSource* s) {
        // A paused source counts as playing, or pausing would start a second copy of the loop.
        return s->IsPlaying() || s->IsPaused();
    });
    if (playing) return;
    // The second argument is true only for this owner's first start; later repeats pass false.
    ManagerAudio::PlayMusic(loop, !started);
    started = true;
}

void MenuMusic::OnCreate() {
    loop_ = Platform::MakeAudioClip("sounds/menu_loop", 21.333f);
}

void MenuMusic::OnUpdate() {
    KeepLooping(loop_, started_);
}

}  // namespace Kolvar
