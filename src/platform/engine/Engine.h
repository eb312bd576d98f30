#pragma once
// Engine: owns the current scene, the registry of scene builders, input and sequences, and
// steps frames in a fixed order:
//   1 deliver input as pointer events   2 OnStart for new components
//   3 OnUpdate in hierarchy order       4 resume sequences
//   5 OnLateUpdate (skeleton animations and their notifications)
//   6 deferred destroys, then the scene switch   7 render, when a renderer is attached
// A failure thrown from a hook ends that hook only: it is logged as an exception and the frame
// goes on.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clipboard.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sequence.h"

namespace Platform {

class Component;
class InputRecorder;
class GameObject;
class PointerDispatcher;
class SceneView;
struct DrawList;

// Draws the frame's draw list; the SDL backend and the software renderer implement it.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Resets the frame clock; the new engine becomes Engine::Current().
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The live engine, or nullptr.
    static Engine* Current();

    // --- Scenes ---
    // Registers the builder that makes the scene of this name.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // The builder registered under name (to wrap it); throws for an unknown name.
    const SceneBuilder& SceneBuilderOf(const std::string& name) const { return builders_.at(name); }
    // Asks for a switch at the end of the current frame: every object of the old scene is
    // destroyed, then the new scene's builder runs. Throws for an unknown name.
    void LoadScene(const std::string& name);
    // Switches at once; for start-up and tools, outside a frame.
    void LoadSceneNow(const std::string& name);
    Scene& scene() { return *scene_; }

    // --- Frames ---
    // Steps one frame of dt seconds.
    void Step(float dt);
    Input& input() { return input_; }
    // True when this frame delivered the key (focused or not), for screen-wide shortcuts.
    bool KeyPressed(int key) const;
    // Attaches a recorder of every frame's delta and raw input (nullptr: none); it must
    // outlive its attachment.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // Attaches a renderer for step 7 (nullptr: none).
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    // Builds the draw list of the current scene (the renderer gets the same list).
    const DrawList& BuildDrawList();
    // The screen the scene is shown on, in reference pixels: the 1920 x 1080 design screen
    // grown along the longer side to the display's shape (Canvas::ScreenSizeFor).
    Vec2 ScreenSize() const { return screenSize_; }
    // Backend use: the display's shape changed (or is first known).
    void SetScreenSize(Vec2 size);
    // Aspect ratio (width over height) of the screen.
    float ScreenAspect() const { return screenSize_.x / screenSize_.y; }
    // How big a reference pixel is on the display, in the display's points (device-independent
    // pixels): 0.5 on a 960 x 540 window; 1 for a picture drawn at the screen's own size.
    float PointsPerPixel() const { return pointsPerPixel_; }
    // Backend use: the display's size changed (or is first known); a size of 0 or less is kept
    // out.
    void SetPointsPerPixel(float points) {
        if (points > 0) pointsPerPixel_ = points;
    }

    // --- Application events ---
    // Tells every component that the application was paused (true) or resumed (false).
    void SendApplicationPause(bool paused);
    // Tells every component that the application quits.
    void SendApplicationQuit();
    // A screen asks the application to end (a Quit button); the backend ends its loop after
    // the frame and sends the quit as for a closed window.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Whether the application can end itself: a browser page cannot (the player closes the
    // tab), so its backend says so and screens leave their Quit button out.
    void SetQuitAllowed(bool allowed) { quitAllowed_ = allowed; }
    bool QuitAllowed() const { return quitAllowed_; }

    // --- Focus for keyboard input ---
    Component* focused() const { return focused_; }
    // Gives the keyboard focus to c (nullptr: none); the previous holder gets OnFocusLost.
    void SetFocus(Component* c);

    // --- Clipboard and text widths ---
    // The clipboard: the engine's own in-memory one unless a backend put another in place.
    Clipboard& clipboard() { return clipboard_ ? *clipboard_ : ownClipboard_; }
    // Puts a backend's clipboard in place (nullptr: the engine's own again).
    void SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
    // Measures the width of a text at a font size, both in reference pixels.
    using TextMeasure = std::function<float(const std::string& text, float fontSize)>;
    // The width of text at fontSize: the backend's measure, or an estimate of 0.55 font sizes
    // per character without one (headless).
    float MeasureText(const std::string& text, float fontSize) const;
    // Puts a backend's measure in place (empty: the estimate again).
    void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }

    // --- Quitting ---
    // The user asks to quit: true when every active component lets the application quit now
    // (OnQuitRequest); false when one holds it, to call RequestQuit itself later.
    bool AskQuit();

    // --- Engine use (the engine's own classes) ---
    // Runs a hook, logging a failure as an exception with the hook's name and the component.
    template <class F>
    static void Guard(const char* hook, const Component* c, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogHookFailure(hook, c, e.what());
        } catch (...) {
            LogHookFailure(hook, c, "unknown failure");
        }
    }
    static void LogHookFailure(const char* hook, const Component* c, const char* what);

  private:
    // Components start and stop their sequences, and the scene reports what it destroys,
    // through these; nothing outside the engine's own classes calls them.
    friend class Component;
    friend class Scene;
    void AddSequence(Component* owner, Sequence sequence);
    void StopSequences(const Component* owner);
    void ComponentGone(const Component* c);
    void ObjectGone(const GameObject* o);

    void DeliverInput();
    void DeliverKey(int key);
    void UpdateComponents();
    void LateUpdateComponents();
    // Calls one frame hook on every component of the scene's frame list for it.
    void RunFrameList(unsigned hook, const char* name, void (Component::*call)());
    void ResumeSequences();
    void FinishFrame();
    void SwitchScene(std::string name);

    struct Running {
        Component* owner;
        Sequence sequence;
        bool stopped = false;
    };

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    Input input_;
    std::unique_ptr<PointerDispatcher> pointers_;
    std::vector<Running> sequences_;
    std::vector<Component*> frameList_;  // reused by the application hooks
    std::unique_ptr<DrawList> drawList_;
    std::unique_ptr<SceneView> view_;
    Renderer* renderer_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    bool quitRequested_ = false;
    bool quitAllowed_ = true;
    std::vector<int> keysThisFrame_;  // reused every frame
    Component* focused_ = nullptr;
    std::vector<Component*> keyList_;  // reused for every shortcut key
    Clipboard ownClipboard_;
    Clipboard* clipboard_ = nullptr;
    TextMeasure measure_;
    Vec2 screenSize_{1920, 1080};
    float pointsPerPixel_ = 1;
};

}  // namespace Platform
