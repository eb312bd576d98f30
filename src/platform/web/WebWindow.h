#pragma once
// WebWindow: the page's canvas showing an engine's scene. It makes the WebGL context and the
// renderer, sizes the canvas to its CSS size times the device pixel ratio, turns the page's
// touches, mouse and keys into the engine's input (WebInput), lets the phone's keyboard type into
// the focused text field (WebTextField), runs one engine step per animation frame of the browser,
// and tells the engine when the page is hidden (paused) or shown again.
// When the browser takes the WebGL context away (a phone short of memory, a tab put away) the
// game holds: no step, no drawing, its state kept; when the context comes back the renderer
// makes its GL objects again and the frames go on from where they were.
// The page's script (index.html) mounts the data folder on IndexedDB before the program
// starts and writes it back after saves.

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/FrameClock.h"
#include "platform/backend/Letterbox.h"
#include "platform/web/WebGlRenderer.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebTextField.h"

namespace Platform {

class Engine;

// Makes the WebGL context on the page's #canvas the way the game draws (no alpha, depth or
// stencil; smoothed edges; the drawing kept for the tests to read) and makes it current;
// throws std::runtime_error when WebGL cannot be had.
long MakePageGlContext();

class WebWindow {
  public:
    // The canvas of the page (#canvas) for this engine; throws std::runtime_error when WebGL
    // cannot be had.
    explicit WebWindow(Engine& engine);
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;
    ~WebWindow();

    // Loads the first scene and hands the frames to the browser; returns at once (the browser
    // calls back once per animation frame for as long as the page lives).
    void Run(const std::string& firstScene);
    // One frame: the canvas fitted to the page, the engine's step (which draws).
    void Frame();
    // The page was hidden (true) or shown again.
    void SetHidden(bool hidden);
    // Called with SetHidden's flag after the engine heard of it (the page's sound follows it).
    void OnHidden(std::function<void(bool)> call) { onHidden_ = std::move(call); }
    // Called after each frame's step.
    void OnFrame(std::function<void()> call) { onFrame_ = std::move(call); }
    // The browser took the WebGL context away, or gave it back.
    void ContextLost();
    void ContextRestored();

  private:
    Letterbox CssLetterbox() const;
    void FitCanvas();

    Engine& engine_;
    long context_ = 0;
    std::unique_ptr<WebGlRenderer> renderer_;
    WebInput input_;
    WebTextField textField_;
    FrameClock clock_;
    bool hidden_ = false;
    bool lost_ = false;  // the WebGL context is gone until the browser restores it
    std::function<void(bool)> onHidden_;
    std::function<void()> onFrame_;
    double cssWidth_ = 1, cssHeight_ = 1;
};

}  // namespace Platform
