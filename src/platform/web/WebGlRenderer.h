#pragma once
// WebGlRenderer: draws the engine's draw list with WebGL (OpenGL ES 2), as the desktop's
// renderer does: the 1920 x 1080 reference screen fitted to the canvas with black bars; quads
// with a picture, a shape made in code or a plain colour, with opacity, mirroring (negative
// width or height), horizontal fill and the grey material; texts in DejaVu Sans at the size
// they appear; triangle meshes with vertex colours. Everything goes into one batch of
// triangles, drawn whenever the texture changes. It does not present: the browser shows the
// canvas once the frame's callback returns.

#include <memory>
#include <string>

#include "platform/backend/Letterbox.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Color.h"

namespace Platform {

struct DrawItem;
struct DrawList;

class WebGlRenderer : public Renderer {
  public:
    // Draws on the current WebGL context; throws std::runtime_error when its shaders cannot be
    // made.
    WebGlRenderer();
    ~WebGlRenderer() override;

    // Draws the list over the whole canvas: bars, background, then the items in order.
    void Render(const DrawList& list) override;
    // The height of the smallest text the last frame drew (its font size as drawn, shrunk to
    // its box), in reference pixels; 0 when it drew none. The page reports it in points.
    float LeastTextHeight() const;
    // The canvas's size in pixels (set before each frame).
    void SetSize(int width, int height);
    Letterbox CurrentLetterbox() const;
    // The width of a text at a font size, both in reference pixels.
    float MeasureText(const std::string& text, float fontSize);
    // The context was lost: every GL object (shaders, buffers, the textures of pictures and
    // texts) is dropped. Nothing may be drawn until ContextRestored.
    void ContextLost();
    // The context is back: the shaders and buffers are made again; pictures and texts are read
    // and uploaded again as they are drawn.
    void ContextRestored();

  private:
    struct State;
    void DrawQuad(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawMesh(const DrawList& list, const DrawItem& item);

    std::unique_ptr<State> s_;
};

}  // namespace Platform
