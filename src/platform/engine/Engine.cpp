#include "platform/engine/Engine.h"

#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/SceneView.h"

namespace Platform {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : scene_(std::make_unique<Scene>("", this)),
      drawList_(std::make_unique<DrawList>()),
      view_(std::make_unique<SceneView>()) {
    pointers_ = std::make_unique<PointerDispatcher>(*this, *view_);
    Time::Reset();
    g_current = this;
}

void Engine::SetScreenSize(Vec2 size) {
    if (!(size.x > 0 && size.y > 0)) return;  // a window with no area keeps the last shape
    screenSize_ = size;
    view_->SetScreenSize(size);
}

Engine::~Engine() {
    scene_.reset();
    sequences_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::LogHookFailure(const char* hook, const Component* c, const char* what) {
    std::string where = std::string("in ") + hook;
    if (c) {
        where += " of " + c->TypeName();
        if (c->gameObject()) where += " on " + c->gameObject()->Path();
    }
    Log::Exception(what, where);
}

// --- Scenes ---

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.count(name) != 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\"");
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\"");
    SwitchScene(name);
}

void Engine::SwitchScene(std::string name) {
    pendingScene_.clear();
    SetFocus(nullptr);
    scene_.reset();  // every object of the old scene goes first
    scene_ = std::make_unique<Scene>(name, this);
    const SceneBuilder builder = builders_.at(name);
    try {
        builder(*scene_);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "while building the scene \"" + name + "\"");
    }
}

// --- Frames ---

void Engine::Step(float dt) {
    Time::BeginFrame(dt);
    if (recorder_) recorder_->OnFrame(Time::FrameCount(), dt);
    DeliverInput();
    scene_->StartPending();
    UpdateComponents();
    ResumeSequences();
    LateUpdateComponents();
    FinishFrame();
    if (renderer_) renderer_->Render(BuildDrawList());
}

void Engine::DeliverInput() {
    auto& queue = input_.queue();
    // By index: a handler may queue more input (a test tap from a click), delivered next frame.
    const size_t n = queue.size();
    keysThisFrame_.clear();
    for (size_t i = 0; i < n; ++i) {
        const RawInput in = queue[i];
        if (recorder_) recorder_->OnInput(Time::FrameCount(), in);
        if (in.kind == RawInput::Kind::Text) {
            if (Component* f = focused_) Guard("OnTextInput", f, [&] { f->OnTextInput(in.text); });
        } else if (in.kind == RawInput::Kind::Key) {
            keysThisFrame_.push_back(in.key);
            DeliverKey(in.key);
        } else {
            pointers_->Deliver(in);
        }
    }
    queue.erase(queue.begin(), queue.begin() + static_cast<long>(n));
}

bool Engine::KeyPressed(int key) const {
    for (int k : keysThisFrame_)
        if (k == key) return true;
    return false;
}

void Engine::UpdateComponents() {
    RunFrameList(Component::kUpdateHook, "OnUpdate", &Component::OnUpdate);
}

void Engine::LateUpdateComponents() {
    RunFrameList(Component::kLateUpdateHook, "OnLateUpdate", &Component::OnLateUpdate);
}

namespace {

void AskFor(const void* data) {
    if (!data) return;
    const char* at = static_cast<const char*>(data);
    for (size_t line = 0; line < Component::kFrameDataBytes; line += 64)
        __builtin_prefetch(at + line);
}

}  // namespace

void Engine::RunFrameList(unsigned hook, const char* name, void (Component::*call)()) {
    Scene* scene = scene_.get();
    const std::vector<Component*>& list = scene->FrameList(hook);
    const std::vector<const void*>& data = scene->FrameListData(hook);
    // The list holds until the next FrameList: what is switched on meanwhile waits for the next
    // phase. By index, and only while the scene is the same one.
    // Each call reads its component, which lies anywhere on the heap, and its frame data: both
    // are asked for a few calls ahead, the frame data by the list's own copy of its address, so
    // that asking waits for nothing. Twelve: at six, a battle of thousands of units still
    // waited for the lines asked for.
    constexpr size_t kAhead = 12;
    for (size_t i = 0; scene_.get() == scene && i < list.size(); ++i) {
        if (i + kAhead < list.size()) {
            __builtin_prefetch(list[i + kAhead]);
            AskFor(data[i + kAhead]);
        }
        Component* c = list[i];
        // Switched off (or gone idle) earlier in this phase: skipped. Destruction waits for the
        // frame's end, so the pointer is still valid.
        if (!c->Runs()) continue;
        Guard(name, c, [&] { (c->*call)(); });
    }
}

void Engine::ResumeSequences() {
    // Sequences started while this runs wait for the next frame.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& r = sequences_[i];
        if (r.stopped || r.sequence.Done() || !r.sequence.Ready()) continue;
        r.sequence.Resume();
        // sequences_ may have grown; take the entry again.
        Running& after = sequences_[i];
        if (after.sequence.Done()) {
            if (auto err = after.sequence.Error()) {
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& e) {
                    LogHookFailure("a sequence", after.owner, e.what());
                } catch (...) {
                    LogHookFailure("a sequence", after.owner, "unknown failure");
                }
            }
        }
    }
    std::erase_if(sequences_, [](const Running& r) { return r.stopped || r.sequence.Done(); });
}

void Engine::FinishFrame() {
    scene_->FlushDestroyed();
    if (!pendingScene_.empty()) SwitchScene(pendingScene_);
}

const DrawList& Engine::BuildDrawList() {
    view_->BuildDrawList(*scene_, *drawList_);
    return *drawList_;
}

// --- Application events ---

void Engine::SendApplicationPause(bool paused) {
    frameList_.clear();
    scene_->CollectActive(frameList_);
    for (Component* c : frameList_)
        Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    frameList_.clear();
    scene_->CollectActive(frameList_);
    for (Component* c : frameList_)
        Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
}

void Engine::DeliverKey(int key) {
    // The focused component first; what it leaves is a shortcut for the topmost taker.
    bool taken = false;
    if (Component* f = focused_) Guard("OnKey", f, [&] { taken = f->OnKey(key); });
    if (taken) return;
    scene_->CollectActive(keyList_);
    for (auto it = keyList_.rbegin(); it != keyList_.rend() && !taken; ++it) {
        Component* c = *it;
        if (c == focused_ || !c->IsActiveAndEnabled()) continue;
        Guard("OnShortcut", c, [&] { taken = c->OnShortcut(key); });
    }
    keyList_.clear();
}

float Engine::MeasureText(const std::string& text, float fontSize) const {
    if (measure_) return measure_(text, fontSize);
    size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    return 0.55f * fontSize * static_cast<float>(characters);
}

bool Engine::AskQuit() {
    std::vector<Component*> active;
    scene_->CollectActive(active);
    bool quit = true;
    for (Component* c : active)
        Guard("OnQuitRequest", c, [&] { quit = c->OnQuitRequest() && quit; });
    return quit;
}

void Engine::SetFocus(Component* c) {
    Component* old = focused_;
    if (old == c) return;
    focused_ = c;
    if (old) Guard("OnFocusLost", old, [&] { old->OnFocusLost(); });
}

// --- Engine use ---

void Engine::AddSequence(Component* owner, Sequence sequence) {
    if (sequence.Done()) {
        // The body ran to its end at once; report a failure the way a resumed one would be.
        if (auto err = sequence.Error()) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                LogHookFailure("a sequence", owner, e.what());
            } catch (...) {
                LogHookFailure("a sequence", owner, "unknown failure");
            }
        }
        return;
    }
    sequences_.push_back({owner, std::move(sequence), false});
}

void Engine::StopSequences(const Component* owner) {
    for (auto& r : sequences_)
        if (r.owner == owner) r.stopped = true;
}

void Engine::ComponentGone(const Component* c) {
    StopSequences(c);
    if (focused_ == c) focused_ = nullptr;
}

void Engine::ObjectGone(const GameObject* o) {
    pointers_->Forget(o);
}

}  // namespace Platform
