/*
 * Hands clips to pooled audio sources and applies pause, stop and volume calls to a whole pool.
 * The static calls fetch the live manager through Live and pick one of its two lists; PlayMusic
 * and PlaySound share the member Play, which reuses an idle source or lets NewSource add one.
 * Muting is just a volume written to the sources in the list at that moment, and Play leaves
 * volume alone, so a muted source is reused still muted.
 */
#include "services/audio/ManagerAudio.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"

namespace Kolvar {

using Platform::AudioSource;

void ManagerAudio::OnCreate() {
    Claim();
    // Shares ownership of the asset. OnDestroy does not reset it, so the asset stays reachable
    // after this manager is gone.
    Data = soundData;
}

void ManagerAudio::OnDestroy() {
    Release();
}

// --- Playing ---

void ManagerAudio::Play(std::vector<AudioSource*>& pool, const Platform::AudioClipRef& audio,
                        bool clear) {
    // 1. clear: stop the whole channel first.
    if (clear)
        for (AudioSource* s : pool)
            s->Stop();
    // 2. The first source that is not playing takes the clip.
    for (AudioSource* s : pool) {
        // A paused source counts as idle: with the first source paused and the second playing, the
        // new clip replaces the paused one, which can then no longer be resumed.
        if (!s->IsPlaying()) {
            s->clip = audio;
            s->Play();
            return;
        }
    }
    // 3. Every source plays: the pool grows by one.
    AudioSource* s = NewSource(pool);
    s->clip = audio;
    s->Play();
}

AudioSource* ManagerAudio::NewSource(std::vector<AudioSource*>& pool) {
    Platform::GameObject* object = gameObject()->CreateChild("NewAudio");
    object->SetLocalPosition({0, 0, 0});
    AudioSource* s = object->AddComponent<AudioSource>();
    // Joining the pool here is what lets later plays reuse the source and the channel-wide calls
    // reach it.
    pool.push_back(s);
    return s;
}

void ManagerAudio::PlayMusic(const Platform::AudioClipRef& audio, bool clear) {
    ManagerAudio& m = Live("PlayMusic");
    m.Play(m.listMusic, audio, clear);
}

void ManagerAudio::PlaySound(const Platform::AudioClipRef& audio, bool clear) {
    ManagerAudio& m = Live("PlaySound");
    m.Play(m.listSound, audio, clear);
}

// --- Channel-wide operations, in pool order ---

void ManagerAudio::PauseMusic() {
    for (AudioSource* s : Live("PauseMusic").listMusic)
        s->Pause();
}
void ManagerAudio::ResumeMusic() {
    for (AudioSource* s : Live("ResumeMusic").listMusic)
        s->Resume();
}
void ManagerAudio::StopMusic() {
    for (AudioSource* s : Live("StopMusic").listMusic)
        s->Stop();
}
void ManagerAudio::MuteMusic() {
    for (AudioSource* s : Live("MuteMusic").listMusic)
        s->SetVolume(0);
}
void ManagerAudio::UnMuteMusic() {
    for (AudioSource* s : Live("UnMuteMusic").listMusic)
        s->SetVolume(1);
}

void ManagerAudio::PauseSound() {
    for (AudioSource* s : Live("PauseSound").listSound)
        s->Pause();
}
void ManagerAudio::ResumeSound() {
    for (AudioSource* s : Live("ResumeSound").listSound)
        s->Resume();
}
void ManagerAudio::StopSound() {
    for (AudioSource* s : Live("StopSound").listSound)
        s->Stop();
}
void ManagerAudio::MuteSound() {
    for (AudioSource* s : Live("MuteSound").listSound)
        s->SetVolume(0);
}
void ManagerAudio::UnMuteSound() {
    for (AudioSource* s : Live("UnMuteSound").listSound)
        s->SetVolume(1);
}

}  // namespace Kolvar
