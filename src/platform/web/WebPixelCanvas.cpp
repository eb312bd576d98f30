/*
 * Draws draw lists on the page's canvas at a chosen pixel size and reads the result back. Draw
 * renders in the WebGL context, Pixels copies that picture out, and HandToPage gives the copy to
 * the page's script, so Draw comes before either.
 */
#include "platform/web/WebPixelCanvas.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/web/WebWindow.h"

namespace Platform {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebPixelCanvas::WebPixelCanvas() {
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
    // This also makes the context current, which has to happen before the renderer is built on it.
    context_ = MakePageGlContext();
    renderer_ = std::make_unique<WebGlRenderer>();
    renderer_->SetSize(width_, height_);
}

void WebPixelCanvas::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    renderer_->SetSize(width, height);
}

WebPixelCanvas::~WebPixelCanvas() {
    // The renderer goes first, while the context it draws in still exists.
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

void WebPixelCanvas::Draw(const DrawList& list) {
    renderer_->Render(list);
    glFinish();
}

std::vector<uint8_t> WebPixelCanvas::Pixels() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    // glReadPixels gives the bottom row first, so rows are copied in reverse: at height 1080, row
    // 0 comes from row 1079.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
    return out;
}

void WebPixelCanvas::HandToPage(const std::string& name, size_t items) const {
    const std::vector<uint8_t> pixels = Pixels();
    // slice copies the bytes out of the program's memory, because pixels is freed when this method
    // returns.
    EM_ASM(
        {
            Module.pictures = Module.pictures || [];
            Module.pictures.push({
                name : UTF8ToString($0),
                width : $1,
                height : $2,
                pixels : HEAPU8.slice($3, $3 + $1 * $2 * 4),
                items : $4
            });
        },
        name.c_str(), width_, height_, pixels.data(), static_cast<int>(items));
}

}  // namespace Platform
