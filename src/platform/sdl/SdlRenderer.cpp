#include "platform/sdl/SdlRenderer.h"

// Sections: colours and rectangles, the frame, the still start, quads, texts, meshes.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/PictureMemory.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextures.h"
#include "platform/sdl/SurfaceBlits.h"
#include "platform/sdl/SurfaceTriangles.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"

namespace Platform {

struct SdlRenderer::State {
    State(SDL_Renderer* r, SDL_Surface* s) : sdl(r), surface(s), textures(r), text(r, FontFile()) {
        if (surface) {
            textures.KeepPixels();
            text.KeepPixels();
        }
    }
    SDL_Renderer* sdl;
    SDL_Surface* surface;  // the software renderer's picture, drawn on directly; or null
    SDL_Rect screen{};     // the reference screen on the target: the clip of this frame
    SdlTextures textures;
    SdlText text;
    Color background = Color::Hex(0x1B2430);
    Letterbox box;
    std::vector<SDL_Vertex> vertices;  // reused by every mesh
    std::vector<int> indices;
    bool badMeshReported = false;
    // The picture of the last still start over the background, on a software surface.
    struct Kept {
        uint64_t key = 0;
        uint64_t seen = 0;  // the key of the last frame's still start
        int width = 0, height = 0;
        SDL_Color background{};
        PictureMemory pixels;
    } kept;
    bool keptDue = false;  // the kept still start is yet to be copied onto this frame
    // Meshes on a software surface, drawn together when something else is to be drawn.
    TriangleBatch batch;
};

// --- Colours and rectangles ---

namespace {

// Rounded by adding a half: the same as lround for these values, without a library call for
// every vertex of every mesh.
[[gnu::always_inline]] inline Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

[[gnu::always_inline]] inline SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

[[gnu::always_inline]] inline Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Grey(const Color& c) {
    return SdlTextures::GreyOf(c);
}

bool IsGrey(const Material* m) {
    return m && m->shader == "grey";
}

// A rectangle between two reference corners (in any order) in target pixels.
SDL_FRect TargetRect(const Letterbox& box, float x0, float y0, float x1, float y1) {
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float bottom = std::min(y0, y1), top = std::max(y0, y1);
    const Vec2 corner = box.ToWindow({left, top});
    return {corner.x, corner.y, (right - left) * box.scale, (top - bottom) * box.scale};
}

void Tint(SDL_Texture* t, const Color& c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

}  // namespace

// --- The frame ---

SdlRenderer::SdlRenderer(SDL_Renderer* target, SDL_Surface* surface)
    : s_(std::make_unique<State>(target, surface)) {}

SdlRenderer::~SdlRenderer() = default;

std::string SdlRenderer::FontFile() {
    return "fonts/DejaVuSans.ttf";
}

Letterbox SdlRenderer::CurrentLetterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_->sdl, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::SetBackground(Color color) {
    s_->background = color;
}

float SdlRenderer::MeasureText(const std::string& text, float fontSize) {
    // Measured at a large size and scaled down: nearer the drawn width than a small size's
    // rounded glyph advances.
    constexpr int kMeasureSize = 64;
    return s_->text.Width(text, kMeasureSize) * fontSize / kMeasureSize;
}

void SdlRenderer::ForgetTextures() {
    s_->kept.key = 0;
    s_->textures.Clear();
    s_->text.Clear();
}

void SdlRenderer::Render(const DrawList& list) {
    SDL_Renderer* r = s_->sdl;
    s_->box = CurrentLetterbox();
    const Letterbox& box = s_->box;
    const SDL_Rect screen{
        static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
        static_cast<int>(std::lround(box.Width())), static_cast<int>(std::lround(box.Height()))};
    s_->screen = screen;
    size_t next = 0;
    if (KeptStillMatches(list)) {
        // The bars, the background and the still start, as the last frame that drew them: copied
        // together with the meshes that come next, if they do (FlushMeshes).
        s_->keptDue = true;
        next = list.still.itemCount;
    } else {
        // Bars, then the reference screen's background.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Color bg = ToSdl(s_->background);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r, &screen);
    }
    // Nothing spills onto the bars.
    SDL_RenderSetClipRect(r, &screen);
    if (next == 0 && StillKeepable(list)) {
        for (; next < list.still.itemCount; ++next)
            DrawItemOf(list, list.items[next]);
        FlushMeshes();
        // Kept from its second frame on: a single picture (a screenshot) copies nothing.
        if (s_->kept.seen == list.still.key) KeepStill(list.still.key);
        s_->kept.seen = list.still.key;
    }
    for (; next < list.items.size(); ++next)
        DrawItemOf(list, list.items[next]);
    FlushMeshes();
    SDL_RenderSetClipRect(r, nullptr);
    s_->text.EndFrame();
}

void SdlRenderer::DrawItemOf(const DrawList& list, const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Mesh) FlushMeshes();  // the meshes before it land first
    switch (item.kind) {
        case DrawItem::Kind::Quad:
            DrawQuad(item);
            break;
        case DrawItem::Kind::Text:
            DrawText(item);
            break;
        case DrawItem::Kind::Mesh:
            DrawMesh(list, item);
            break;
    }
}

// Draws the meshes gathered since the last item of another kind, after what SDL has queued; the
// kept still start lands first, when it is due.
void SdlRenderer::FlushMeshes() {
    if (s_->batch.empty()) {
        if (s_->keptDue) ShowKeptStill();
        return;
    }
    SDL_RenderFlush(s_->sdl);
    if (s_->keptDue) {
        // Copied band by band with the meshes over it, while each band is in the cache.
        s_->keptDue = false;
        s_->batch.DrawOver(s_->surface, s_->screen, s_->kept.pixels.data());
        return;
    }
    s_->batch.Draw(s_->surface, s_->screen);
}

// --- The still start ---

// Kept only on a software surface: there a copy of the picture is far cheaper than drawing the
// items again; a hardware renderer draws them as fast as it copies.
bool SdlRenderer::StillKeepable(const DrawList& list) const {
    const SDL_Surface* s = s_->surface;
    return s && list.still.key != 0 && list.still.itemCount > 0 &&
           list.still.itemCount <= list.items.size() && s->format->BytesPerPixel == 4 &&
           !SDL_MUSTLOCK(s);
}

bool SdlRenderer::KeptStillMatches(const DrawList& list) const {
    if (!StillKeepable(list)) return false;
    const State::Kept& k = s_->kept;
    const SDL_Color bg = ToSdl(s_->background);
    return k.key == list.still.key && k.width == s_->surface->w && k.height == s_->surface->h &&
           k.background.r == bg.r && k.background.g == bg.g && k.background.b == bg.b;
}

void SdlRenderer::KeepStill(uint64_t key) {
    SDL_RenderFlush(s_->sdl);  // what SDL has queued lands on the picture first
    SDL_Surface* s = s_->surface;
    State::Kept& k = s_->kept;
    const size_t rowPixels = static_cast<size_t>(s->w);
    k.pixels.Resize(rowPixels * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(k.pixels.data() + rowPixels * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    rowPixels * 4);
    k.key = key;
    k.width = s->w;
    k.height = s->h;
    k.background = ToSdl(s_->background);
}

void SdlRenderer::ShowKeptStill() {
    s_->keptDue = false;
    SDL_RenderFlush(s_->sdl);
    SDL_Surface* s = s_->surface;
    const State::Kept& k = s_->kept;
    const size_t rowPixels = static_cast<size_t>(s->w);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    k.pixels.data() + rowPixels * static_cast<size_t>(y), rowPixels * 4);
}

// --- Quads ---

// An opaque fill replaces the pixels: the software renderer blends far more slowly than it
// copies.
void SdlRenderer::FillRect(const SDL_FRect& dst, const Color& c) {
    const SDL_Color s = ToSdl(c);
    if (s.a == 0) return;
    if (s_->surface && s.a < 255) {
        // See-through on a software surface: our own blend, the same pixels, several times
        // faster (a screen-wide shade took about 5 ms through SDL).
        SDL_RenderFlush(s_->sdl);
        BlendRectOnSurface(s_->surface, s_->screen, dst, s);
        return;
    }
    SDL_SetRenderDrawBlendMode(s_->sdl, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(s_->sdl, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(s_->sdl, &dst);
}

// A straight picture at its own size on a software surface, blended by our own row code (SDL's
// blits with blending took most of a frame's buttons): where SDL would place it (its corner and
// size truncated to whole pixels), times the colour as SDL gets it. False when it is not such a
// picture.
bool SdlRenderer::BlitKept(const TextureRef& t, const SDL_Rect& src, const SDL_FRect& dst,
                           const Color& c) {
    if (!s_->surface || !t.pixels || s_->surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(s_->surface) || t.pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    constexpr float kFar = 1e9f;
    if (!(std::fabs(dst.x) < kFar && std::fabs(dst.y) < kFar)) return false;
    if (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h) return false;
    const SDL_Color k = ToSdl(c);
    SDL_RenderFlush(s_->sdl);  // what SDL has queued lands first
    BlitOnSurface(s_->surface, s_->screen, t.pixels, src, static_cast<int>(dst.x),
                  static_cast<int>(dst.y),
                  Uint32{k.a} << 24 | Uint32{k.r} << 16 | Uint32{k.g} << 8 | k.b);
    return true;
}

// The quad's span runs from x to x + w * fill, so a mirrored quad (negative w) fills from its
// own start, which lies on the right: the picture's left part shows, mirrored.
void SdlRenderer::DrawQuad(const DrawItem& item) {
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || item.color.a <= 0) return;
    const SDL_FRect dst =
        TargetRect(s_->box, item.x, item.y, item.x + item.w * fill, item.y + item.h);
    if (dst.w <= 0 || dst.h <= 0) return;
    const bool grey = IsGrey(item.material);
    Color c = grey ? Grey(item.color) : item.color;
    const TextureRef t = item.sprite ? s_->textures.ForSprite(*item.sprite, grey) : TextureRef{};
    if (!t.texture) {
        // A plain colour, or a rectangle shape in its own colour.
        if (item.sprite && item.sprite->shape == Sprite::Shape::Rect)
            c = Times(c, grey ? Grey(item.sprite->tint) : item.sprite->tint);
        FillRect(dst, c);
        return;
    }
    // The placeholder keeps its own colours so that it stays visible; it still fades.
    if (t.texture == s_->textures.Placeholder().texture) c = {1, 1, 1, c.a};
    Tint(t.texture, c);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(t.width * fill))), t.height};
    const int flip = (item.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.h < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip == SDL_FLIP_NONE && BlitKept(t, src, dst, c)) return;
    if (flip == SDL_FLIP_NONE) {
        // Straight: SDL's software renderer turns every copy with a flip into a copy of the
        // picture made for it (several times slower), so the plain copy goes its own way.
        SDL_RenderCopyF(s_->sdl, t.texture, &src, &dst);
        return;
    }
    SDL_RenderCopyExF(s_->sdl, t.texture, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// --- Texts ---

// Texts are made at the size they appear on the target, so they stay sharp in any window;
// they are centred vertically in their box and aligned left, centre or right in it.
void SdlRenderer::DrawText(const DrawItem& item) {
    if (!item.text || item.text->empty() || item.color.a <= 0) return;
    const Letterbox& box = s_->box;
    const SDL_FRect area = TargetRect(box, item.x, item.y, item.x + item.w, item.y + item.h);
    const float wanted = item.fontSize * box.scale;
    if (wanted < 1) return;  // smaller than a pixel
    const int pixels = std::min(static_cast<int>(std::lround(wanted)), SdlText::kMaxPixelSize);
    const SDL_Color colour = ToSdl(item.color);
    const uint32_t rgb = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
    // On a software surface the text's own pixels are blended here; SDL's texture is made only
    // for a text drawn larger or smaller than made.
    TextureRef t = s_->text.Get(*item.text, pixels, item.align, rgb, !s_->surface);
    if (!t.texture && !t.pixels) {
        if (!s_->text.FontBroken()) return;
        const TextureRef p = s_->textures.Placeholder();
        if (!p.texture) return;
        Tint(p.texture, {1, 1, 1, item.color.a});
        SDL_RenderCopyF(s_->sdl, p.texture, nullptr, &area);
        return;
    }
    const float grow = TextDrawScale(wanted, pixels, static_cast<float>(t.width), area.w);
    const float w = t.width * grow, h = t.height * grow;
    const float x = item.align < 0   ? area.x
                    : item.align > 0 ? area.x + area.w - w
                                     : area.x + (area.w - w) * 0.5f;
    const float y = area.y + (area.h - h) * 0.5f;
    const SDL_FRect dst{std::round(x), std::round(y), w, h};
    // At its own size on a software surface: our own row code with SDL's rules (the same
    // pixels, without SDL's texture and its slow blit of a faded picture such as a title's
    // shadow); the text's colour is in its pixels, only its opacity is laid on.
    if (grow == 1 && BlitKept(t, {0, 0, t.width, t.height}, dst, {1, 1, 1, item.color.a})) return;
    if (!t.texture) t = s_->text.Get(*item.text, pixels, item.align, rgb, true);
    if (!t.texture) return;
    SDL_SetTextureAlphaMod(t.texture, colour.a);
    SDL_RenderCopyF(s_->sdl, t.texture, nullptr, &dst);
}

// --- Meshes ---

// Mesh indices count from the mesh's first vertex. Vertex colours are multiplied by the
// item's colour (its opacity carries the fade layers').
void SdlRenderer::DrawMesh(const DrawList& list, const DrawItem& item) {
    const bool inRange = size_t{item.firstVertex} + item.vertexCount <= list.vertices.size() &&
                         size_t{item.firstIndex} + item.indexCount <= list.indices.size();
    const uint32_t* indices = inRange ? list.indices.data() + item.firstIndex : nullptr;
    bool ok = inRange && item.vertexCount > 0;
    for (uint32_t i = 0; ok && i < item.indexCount; ++i)
        ok = indices[i] < item.vertexCount;
    if (!ok) {
        if (item.vertexCount > 0 && !s_->badMeshReported) {
            s_->badMeshReported = true;
            Log::Error("a mesh was not drawn: its vertices or indices lie outside the draw list",
                       "vertices " + std::to_string(item.firstVertex) + "+" +
                           std::to_string(item.vertexCount) + " of " +
                           std::to_string(list.vertices.size()) + ", indices " +
                           std::to_string(item.firstIndex) + "+" + std::to_string(item.indexCount) +
                           " of " + std::to_string(list.indices.size()));
        }
        return;
    }
    if (item.indexCount == 0) indices = nullptr;  // the vertices are the triangles
    const bool grey = IsGrey(item.material);
    const MeshVertex* from = list.vertices.data() + item.firstVertex;
    const int count = static_cast<int>(item.vertexCount);
    const TextureRef t = item.sprite ? s_->textures.ForSprite(*item.sprite, grey) : TextureRef{};
    if (s_->surface && (!t.texture || t.pixels)) {
        // Straight onto the picture, with the meshes next to it (FlushMeshes).
        SurfaceVertex* out =
            s_->batch.Add(count, indices, static_cast<int>(item.indexCount), t.pixels);
        const Letterbox box = s_->box;  // ToWindow's mapping, written out for every vertex
        for (int i = 0; i < count; ++i) {
            const MeshVertex& v = from[i];
            Color c = Times(v.color, item.color);
            if (grey) c = Grey(c);
            const SDL_Color k = ToSdl(c);
            out[i] = {box.x + v.x * box.scale, box.y + (box.height - v.y) * box.scale, v.u, v.v,
                      Uint32{k.a} << 24 | Uint32{k.r} << 16 | Uint32{k.g} << 8 | k.b};
        }
        return;
    }
    auto& vertices = s_->vertices;
    vertices.clear();
    for (int i = 0; i < count; ++i) {
        const MeshVertex& v = from[i];
        Color c = Times(v.color, item.color);
        if (grey) c = Grey(c);
        const Vec2 p = s_->box.ToWindow({v.x, v.y});
        vertices.push_back({{p.x, p.y}, ToSdl(c), {v.u, v.v}});
    }
    auto& sdlIndices = s_->indices;
    sdlIndices.assign(indices, indices + (indices ? item.indexCount : 0));
    FlushMeshes();
    SDL_SetRenderDrawBlendMode(s_->sdl, SDL_BLENDMODE_BLEND);  // vertex colours may be see-through
    SDL_RenderGeometry(s_->sdl, t.texture, vertices.data(), static_cast<int>(vertices.size()),
                       sdlIndices.empty() ? nullptr : sdlIndices.data(),
                       static_cast<int>(sdlIndices.size()));
}

}  // namespace Platform
