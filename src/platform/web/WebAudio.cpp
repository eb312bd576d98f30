/*
 * Plays sound clips in the browser through OpenAL. The device opens on the page's first gesture or
 * a direct call of Open; a clip asked for earlier, or while the page still reports sounds pending,
 * runs as a timed silence and keeps its name. Update and Open pass such voices to StartLate, which
 * joins the clip at the point its silence has reached. Voices share one gain, which Balance works
 * out again as sounds start, pause, resume, stop or change volume. A voice's recorded state is
 * what was asked for; Effective checks it against the source to notice a sound that has ended.
 */
#include "platform/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/audio/SoundFile.h"
#include "platform/engine/Log.h"

namespace Platform {
namespace {

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}

// The first tap, click or key: the gesture that lets the page start its sound. These listen
// on the document, where the page's input (on the canvas and the window) does not, so neither
// removes the other's.
EM_BOOL OnTouch(int, const EmscriptenTouchEvent*, void* audio) {
    static_cast<WebAudio*>(audio)->Open();
    return EM_FALSE;
}
EM_BOOL OnMouse(int, const EmscriptenMouseEvent*, void* audio) {
    static_cast<WebAudio*>(audio)->Open();
    return EM_FALSE;
}
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent*, void* audio) {
    static_cast<WebAudio*>(audio)->Open();
    return EM_FALSE;
}

// A null audio takes the three listeners off again, since registering a null callback removes the
// one set before. EM_TRUE asks for the capture phase, so the document sees the gesture before the
// element it lands on.
void Listen(void* audio) {
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_touchend_callback(page, audio, EM_TRUE, audio ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(page, audio, EM_TRUE, audio ? OnMouse : nullptr);
    emscripten_set_keydown_callback(page, audio, EM_TRUE, audio ? OnKey : nullptr);
}

// ALC_SOFT_pause_device: holds (or continues) everything the device plays.
void PauseDevice(ALCdevice* device, bool pause) {
    using Call = void (*)(ALCdevice*);
    auto call = reinterpret_cast<Call>(
        alcGetProcAddress(device, pause ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    // The lookup gives null where the extension is absent; the device then simply plays on.
    if (call) call(device);
}

}  // namespace

// What the page may read of the sound: the AudioContext's state and the sounds started.
// clang-format off
WebAudio::WebAudio() {
    // The page is given the counter's address, so each read sees the present count; the shift by 2
    // turns the byte address into an index of 32-bit words. Being configurable, the property can
    // be defined again by a later WebAudio.
    EM_ASM({
        const started = $0;
        Object.defineProperty(Module, 'audio', {
            configurable: true,
            value: Object.freeze({
                get state() { return AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'; },
                get soundsStarted() { return HEAPU32[started >> 2]; },
            }),
        });
    }, &soundsStarted_);
}
// clang-format on

WebAudio::~WebAudio() {
    // The listeners hold a pointer to this object, so they go first, even if no device was ever
    // opened.
    if (listening_) Listen(nullptr);
    if (!deviceOpen()) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses; the context is released before it is destroyed.
    for (VoiceData& v : voices_)
        if (v.source) alDeleteSources(1, &v.source);
    for (auto& [name, buffer] : clips_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(Device(device_));
}

// --- The device ---

void WebAudio::StartOnFirstGesture() {
    if (listening_ || deviceOpen()) return;
    listening_ = true;
    Listen(this);
}

bool WebAudio::Open() {
    if (deviceOpen()) return true;
    // One attempt is made: after a failure, further gestures neither try again nor repeat the
    // warning.
    if (tried_) return false;
    tried_ = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        Log::Warning("no sound in this browser; the game runs silent",
                     device ? "it would not make an audio context" : "it has no Web Audio");
        return false;
    }
    device_ = device;
    context_ = context;
    // SetHidden acts on an open device only, so a page hidden before this point has its pause
    // applied here.
    if (hidden_) PauseDevice(device, true);
    StartLate();
    Balance();
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    Log::Info("sound on the browser's Web Audio", std::to_string(rate) + " Hz");
    return true;
}

void WebAudio::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (deviceOpen()) PauseDevice(Device(device_), hidden);
}

// --- Clips ---

unsigned WebAudio::Sound(const std::string& name) {
    // A remembered 0 is an answer too: the clip could not be had, and its voices run as silence.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // The entry is made first, so a clip that fails is reported once.
    unsigned& buffer = clips_[name];
    const std::optional<SoundFileBytes> file = ReadSoundFile(name);
    if (!file) return 0;
    std::string why;
    const std::optional<PcmSound> pcm = DecodeSound(file->bytes, why);
    if (!pcm) {
        Log::Error("broken sound " + name, file->file + ": " + why + "; it plays as silence");
        return 0;
    }
    ALuint made = 0;
    // Clears an error left by earlier calls, so that the check below speaks for this buffer alone.
    alGetError();
    alGenBuffers(1, &made);
    alBufferData(made, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm->samples.data(), static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)),
                 pcm->rate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        if (made) alDeleteBuffers(1, &made);
        Log::Error("broken sound " + name, file->file + ": OpenAL error " + std::to_string(error) +
                                               "; it plays as silence");
        return 0;
    }
    buffer = made;
    return buffer;
}

// --- Voices ---

AudioOutput::Voice WebAudio::OpenVoice() {
    return voices_.Open();
}

void WebAudio::CloseVoice(Voice voice) {
    VoiceData& v = voices_.At(voice);
    if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices_.Close(voice);
}

void WebAudio::Halt(VoiceData& v) {
    if (v.source) alSourceStop(v.source);
}

// --- Playback ---

bool WebAudio::Ready() {
    if (!deviceOpen()) return false;
    // Once the page has no sounds pending the answer is kept and the script is not asked again.
    // Callers check this before Sound, which would remember a lookup that came too early as a
    // failure.
    if (!soundsIn_) soundsIn_ = EM_ASM_INT({ return Module.soundsPending ? 0 : 1; }) != 0;
    return soundsIn_;
}

// Makes the voice's source on first need and keeps it for later clips. On failure it also zeroes
// sound, which turns the voice into a silent one for the other methods.
bool WebAudio::EnsureSource(VoiceData& v, const std::string& clip) {
    if (v.source) return true;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() == AL_NO_ERROR) return true;
    Log::Error("cannot play sound " + clip, "no OpenAL source; it plays as silence");
    v.source = 0;
    v.sound = 0;
    return false;
}

void WebAudio::Play(Voice voice, const AudioClip& clip, float volume) {
    VoiceData& v = voices_.At(voice);
    v.volume = volume;
    // OpenAL does not let a playing or paused source change its buffer, so the old sound is
    // stopped first.
    Halt(v);
    v.late.clear();
    const bool ready = Ready();
    v.sound = ready ? Sound(clip.name) : 0;
    if (v.sound) EnsureSource(v, clip.name);
    // Tested again because EnsureSource may just have cleared it.
    if (v.sound) {
        // The gain is set before the source starts, so the sound does not begin at a stale level.
        Balance(voice);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.sound));
        alSourcePlay(v.source);
        ++soundsStarted_;
    } else {
        // The silence lasts as long as the clip would, so the voice still ends at the expected
        // time.
        v.silence.Start(static_cast<double>(clip.duration));
        if (!ready) {
            v.late = clip.name;
            anyLate_ = true;
        }
    }
    v.state = VoiceState::Playing;
}

void WebAudio::Update() {
    if (anyLate_ && Ready()) StartLate();
}

void WebAudio::StartLate() {
    if (!anyLate_ || !Ready()) return;
    // Cleared before the loop, which sets it again for a paused voice so that later updates keep
    // looking.
    anyLate_ = false;
    for (VoiceData& v : voices_) {
        if (!v.open || v.late.empty()) continue;
        if (v.state == VoiceState::Paused) {
            anyLate_ = true;  // it sounds once it is resumed
            continue;
        }
        const std::string clip = std::move(v.late);
        v.late.clear();
        // A voice stopped meanwhile, or whose clip would already be over, drops its late clip for
        // good.
        if (v.state != VoiceState::Playing || v.silence.Over()) continue;
        v.sound = Sound(clip);
        if (!v.sound || !EnsureSource(v, clip)) continue;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.sound));
        // Joins the clip where it would be by now: after 1.5 seconds of silence it starts 1.5
        // seconds in.
        alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(v.silence.Played()));
        alSourcePlay(v.source);
        ++soundsStarted_;
    }
    Balance();
}

void WebAudio::Balance(Voice starting) {
    if (!deviceOpen()) return;
    Headroom headroom;
    // The starting voice is counted by its index, since its source is not playing yet and
    // Effective would leave it out.
    for (size_t i = 0; i < voices_.size(); ++i) {
        const VoiceData& v = voices_[i];
        if (v.open && v.sound &&
            (static_cast<Voice>(i) == starting || Effective(v) == VoiceState::Playing))
            headroom.Add(v.volume);
    }
    const float gain = headroom.Gain();
    for (const VoiceData& v : voices_)
        if (v.open && v.source) alSourcef(v.source, AL_GAIN, ClampedVolume(v.volume) * gain);
}

// An end is worked out on each call and not written back, so state stays Playing after the sound
// runs out. A voice with a sound is judged by its source, one without by its silence.
VoiceState WebAudio::Effective(const VoiceData& v) const {
    if (v.state != VoiceState::Playing) return v.state;
    bool ended = v.silence.Over();
    if (v.sound) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        ended = state != AL_PLAYING;
    }
    return ended ? VoiceState::Stopped : VoiceState::Playing;
}

void WebAudio::Pause(Voice voice) {
    VoiceData& v = voices_.At(voice);
    // A sound that has already ended is left alone, so a later Resume cannot start it again.
    if (Effective(v) != VoiceState::Playing) return;
    if (v.sound)
        alSourcePause(v.source);
    else
        v.silence.Hold();
    v.state = VoiceState::Paused;
    // Balance comes after the state change, so the paused voice no longer counts towards the
    // shared gain.
    if (v.sound) Balance();
}

void WebAudio::Resume(Voice voice) {
    VoiceData& v = voices_.At(voice);
    if (v.state != VoiceState::Paused) return;
    if (v.sound) {
        Balance(voice);
        alSourcePlay(v.source);
    } else {
        // A voice paused while its clip was late comes here; once it is Playing again, the next
        // StartLate can give it its sound.
        v.silence.Continue();
    }
    v.state = VoiceState::Playing;
}

void WebAudio::Stop(Voice voice) {
    VoiceData& v = voices_.At(voice);
    if (v.sound) alSourceStop(v.source);
    // A late clip's name may remain, but StartLate discards it on seeing that the voice is not
    // Playing.
    v.state = VoiceState::Stopped;
    if (v.sound) Balance();
}

void WebAudio::SetVolume(Voice voice, float volume) {
    voices_.At(voice).volume = volume;
    // One voice's volume alters the gain they share, so the sources of the other open voices are
    // set again too.
    Balance();
}

VoiceState WebAudio::State(Voice voice) const {
    return Effective(voices_.At(voice));
}

}  // namespace Platform
