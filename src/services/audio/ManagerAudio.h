#pragma once
// ManagerAudio: music and sound effects on two independent channels, each a pool of audio
// sources that only grows. A clip plays on the first source of its channel that is not playing
// (stopped, finished or paused); when every source plays, a new "NewAudio" child is made for it.
// Whole channels pause, resume, stop, mute and unmute. All operations are static and act on the
// live manager; without one they throw.

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "services/audio/SoundData.h"

namespace Kolvar {

class ManagerAudio : public Platform::ComponentBase<ManagerAudio>,
                     public Platform::LiveInstance<ManagerAudio, "ManagerAudio"> {
  public:
    // The sound data asset, copied from soundData when the manager is created.
    static inline std::shared_ptr<const SoundData> Data;

    std::vector<Platform::AudioSource*> listMusic;  // the music channel's pool
    std::vector<Platform::AudioSource*> listSound;  // the sound-effect channel's pool
    std::shared_ptr<const SoundData> soundData;     // set by the screen

    // --- Playing (clear first stops everything on the channel) ---
    static void PlayMusic(const Platform::AudioClipRef& audio, bool clear);
    static void PlaySound(const Platform::AudioClipRef& audio, bool clear);

    // --- Music channel ---
    static void PauseMusic();
    // Resumes paused music sources; the others are unaffected.
    static void ResumeMusic();
    static void StopMusic();
    // Volume 0 on every music source.
    static void MuteMusic();
    // Volume 1 on every music source.
    static void UnMuteMusic();

    // --- Sound-effect channel ---
    static void PauseSound();
    static void ResumeSound();
    static void StopSound();
    static void MuteSound();
    static void UnMuteSound();

    void OnCreate() override;
    void OnDestroy() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(listMusic);
        visit(listSound);
    }

  private:
    void Play(std::vector<Platform::AudioSource*>& pool, const Platform::AudioClipRef& audio,
              bool clear);
    Platform::AudioSource* NewSource(std::vector<Platform::AudioSource*>& pool);
};

}  // namespace Kolvar
