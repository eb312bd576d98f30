#include "platform/web/WebWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform {
namespace {

constexpr const char* kCanvas = "#canvas";

void FrameCallback(void* window) {
    static_cast<WebWindow*>(window)->Frame();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* window) {
    static_cast<WebWindow*>(window)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

// Taking the loss (preventDefault, by returning true) is what lets the browser restore it.
EM_BOOL OnContextLost(int, const void*, void* window) {
    static_cast<WebWindow*>(window)->ContextLost();
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* window) {
    static_cast<WebWindow*>(window)->ContextRestored();
    return EM_TRUE;
}

}  // namespace

long MakePageGlContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // the page's tests read the shown pixels
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0)
        throw std::runtime_error("cannot draw in the page: no WebGL (error " +
                                 std::to_string(context) + ")");
    emscripten_webgl_make_context_current(context);
    return context;
}

WebWindow::WebWindow(Engine& engine)
    : engine_(engine),
      context_(MakePageGlContext()),
      renderer_(std::make_unique<WebGlRenderer>()),
      input_(engine.input(), [this] { return CssLetterbox(); }),
      textField_(engine) {
    FitCanvas();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, OnContextRestored);
    // The screen takes the page's shape; it follows every resize (Frame).
    engine_.SetScreenSize(CssLetterbox().ScreenSize());
    engine_.SetPointsPerPixel(CssLetterbox().scale);  // CSS pixels are the page's points
    engine_.SetRenderer(renderer_.get());
    engine_.SetTextMeasure(
        [this](const std::string& text, float size) { return renderer_->MeasureText(text, size); });
    Log::Info("page open with WebGL", "canvas " + std::to_string(std::lround(cssWidth_)) + " x " +
                                          std::to_string(std::lround(cssHeight_)) + " CSS pixels");
}

WebWindow::~WebWindow() {
    emscripten_cancel_main_loop();
    engine_.SetRenderer(nullptr);
    engine_.SetTextMeasure(nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

Letterbox WebWindow::CssLetterbox() const {
    return Letterbox::Fit(static_cast<float>(cssWidth_), static_cast<float>(cssHeight_));
}

// The canvas holds as many pixels as the screen shows of it, so texts stay sharp on a phone.
void WebWindow::FitCanvas() {
    emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    int now = 0, nowH = 0;
    emscripten_get_canvas_element_size(kCanvas, &now, &nowH);
    if (now != w || nowH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    renderer_->SetSize(w, h);
}

void WebWindow::Run(const std::string& firstScene) {
    if (!firstScene.empty()) engine_.LoadSceneNow(firstScene);
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop_arg(FrameCallback, this, 0, EM_FALSE);
}

void WebWindow::Frame() {
    // A lost context is seen here before its event arrives.
    if (hidden_ || lost_ || emscripten_is_webgl_context_lost(context_)) return;
    FitCanvas();
    engine_.SetScreenSize(CssLetterbox().ScreenSize());
    engine_.SetPointsPerPixel(CssLetterbox().scale);
    const double start = emscripten_get_now();
    engine_.Step(clock_.Tick());
    textField_.Sync(CssLetterbox());
    if (onFrame_) onFrame_();
    // The page keeps the time each step took (and knows when the first frame was drawn).
    EM_ASM(
        {
            if (Module.onFrame) Module.onFrame($0);
        },
        emscripten_get_now() - start);
}

void WebWindow::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!hidden) clock_.Restart();  // the time away is not played
    engine_.SendApplicationPause(hidden);
    if (onHidden_) onHidden_(hidden);
}

void WebWindow::ContextLost() {
    if (lost_) return;
    lost_ = true;
    renderer_->ContextLost();
    Log::Info("the page lost its WebGL context", "the game holds until the browser gives it back");
}

void WebWindow::ContextRestored() {
    if (!lost_) return;
    emscripten_webgl_make_context_current(context_);
    try {
        renderer_->ContextRestored();
    } catch (const std::runtime_error& e) {
        Log::Error("cannot draw again after the WebGL context came back", e.what());
        return;  // still lost: nothing is drawn
    }
    lost_ = false;
    clock_.Restart();  // the time without a picture is not played
    Log::Info("the page has its WebGL context again", "pictures and texts are uploaded anew");
}

}  // namespace Platform
