#pragma once
// SdlRenderer: draws the engine's draw list with an SDL renderer, on a window or on a picture
// in memory alike. The screen fills the target: its size in reference pixels takes the target's
// shape (Letterbox, Canvas::ScreenSizeFor), and the list must be built for that size;
// quads show a picture, a shape made in code or a plain colour, with opacity, mirroring
// (negative width or height), horizontal fill and the grey material; texts are drawn in DejaVu
// Sans at the size they appear; triangle meshes go through SDL_RenderGeometry (on a software
// surface, our own triangle drawing, see SurfaceTriangles.h). On a software surface the list's
// still start is kept as a picture and copied while its key stays (DrawList.h). It does not
// present: the window shows the picture, a canvas reads it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Letterbox.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Color.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;

namespace Platform {

struct DrawItem;
struct TextureRef;

class SdlRenderer : public Renderer {
  public:
    // Draws on target (not owned, must outlive this); textures are made on it and kept. When
    // target is a software renderer, surface is the picture it draws on (or null): meshes are
    // then drawn on it directly, much faster than through SDL_RenderGeometry there.
    explicit SdlRenderer(SDL_Renderer* target, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;

    // Draws the list over the whole target: bars, background, then the items in order.
    void Render(const DrawList& list) override;
    // The fit of the reference screen in the target's current size.
    Letterbox CurrentLetterbox() const;
    // The colour of the reference screen under everything drawn.
    void SetBackground(Color color);
    // Drops every texture; they are made again when next drawn (after a device reset).
    void ForgetTextures();
    // The width of a one-line text at a font size, in reference pixels.
    float MeasureText(const std::string& text, float fontSize);
    // The resource file of the font texts are drawn in.
    static std::string FontFile();

  private:
    struct State;
    void DrawItemOf(const DrawList& list, const DrawItem& item);
    void FlushMeshes();
    bool StillKeepable(const DrawList& list) const;
    bool KeptStillMatches(const DrawList& list) const;
    void KeepStill(uint64_t key);
    void ShowKeptStill();
    void FillRect(const SDL_FRect& dst, const Color& color);
    void DrawQuad(const DrawItem& item);
    bool BlitKept(const TextureRef& t, const SDL_Rect& src, const SDL_FRect& dst, const Color& c);
    void DrawText(const DrawItem& item);
    void DrawMesh(const DrawList& list, const DrawItem& item);

    std::unique_ptr<State> s_;
};

}  // namespace Platform
