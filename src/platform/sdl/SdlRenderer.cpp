#include "platform/sdl/SdlRenderer.h"

// Sections: colours and rectangles, the frame, the still start, quads, texts, meshes.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextures.h"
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
        std::vector<uint32_t> pixels;
    } kept;
    // Meshes on a software surface, drawn together when something else is to be drawn.
    TriangleBatch batch;
};

// --- Colours and rectangles ---

namespace {

// Rounded by adding a half: the same as lround for these values, without a library call for
// every vertex of every mesh.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Color Times(const Color& a, const Color& b) {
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

// One pixel of a picture with its own opacity (ARGB8888) over the pixel beneath, by SDL's rules
// for blending a picture on a software surface. At full opacity (alpha 255): per channel
// s * pa / 256 + d * (255 - pa) / 256, the opacity s * 255 / 256 + d * (255 - pa) / 256, a fully
// opaque pixel copied whole. Faded (alpha below 255): a = pa * alpha / 255, the colour times
// a / 255 when a < 255, then colour + (255 - a) * d / 255. Each division rounds down; a clear
// pixel leaves the one beneath as it is.
Uint32 BlendPicturePixel(Uint32 p, Uint32 under, Uint32 alpha) {
    const Uint32 pa = p >> 24;
    auto channel = [](Uint32 v, int shift) { return (v >> shift) & 0xFF; };
    if (alpha == 255) {
        if (pa == 255) return p;
        auto mix = [&](int shift, Uint32 weight) {
            return std::min<Uint32>(255, ((channel(p, shift) * weight) >> 8) +
                                             ((channel(under, shift) * (255 - pa)) >> 8));
        };
        return mix(24, 255) << 24 | mix(16, pa) << 16 | mix(8, pa) << 8 | mix(0, pa);
    }
    const Uint32 a = pa * alpha / 255, rest = 255 - a;
    auto mix = [&](int shift) {
        const Uint32 c = a < 255 ? channel(p, shift) * a / 255 : channel(p, shift);
        return c + rest * channel(under, shift) / 255;
    };
    return (a + rest * channel(under, 24) / 255) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

// A picture (ARGB8888) at x, y on an ARGB8888 surface, within clip, faded by alpha.
void BlendPictureOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                           int x, int y, Uint32 alpha) {
    const SDL_Rect at{x, y, picture->w, picture->h};
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&at, &clip, &inside) || !SDL_IntersectRect(&inside, &whole, &inside))
        return;
    for (int row = inside.y; row < inside.y + inside.h; ++row) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                            static_cast<ptrdiff_t>(row - y) * picture->pitch) +
            (inside.x - x);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                             static_cast<ptrdiff_t>(row) * target->pitch) +
                   inside.x;
        for (int i = 0; i < inside.w; ++i)
            if (from[i] >> 24) to[i] = BlendPicturePixel(from[i], to[i], alpha);
    }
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
        // The bars, the background and the still start, as the last frame that drew them.
        ShowKeptStill();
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

// Draws the meshes gathered since the last item of another kind, after what SDL has queued.
void SdlRenderer::FlushMeshes() {
    if (s_->batch.empty()) return;
    SDL_RenderFlush(s_->sdl);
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
    k.pixels.resize(rowPixels * static_cast<size_t>(s->h));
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
    if (s_->surface && t.pixels && grow == 1 &&
        s_->surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s_->surface)) {
        // At its own size: our own row code with SDL's rules, the same pixels, without SDL's
        // texture and its slow blit of a faded picture (a title's shadow).
        SDL_RenderFlush(s_->sdl);
        BlendPictureOnSurface(s_->surface, s_->screen, t.pixels, static_cast<int>(dst.x),
                              static_cast<int>(dst.y), colour.a);
        return;
    }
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
    bool ok = inRange && item.vertexCount > 0;
    auto& indices = s_->indices;
    indices.clear();
    for (uint32_t i = 0; ok && i < item.indexCount; ++i) {
        const uint32_t index = list.indices[item.firstIndex + i];
        ok = index < item.vertexCount;
        indices.push_back(static_cast<int>(index));
    }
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
    const bool grey = IsGrey(item.material);
    auto& vertices = s_->vertices;
    vertices.clear();
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const MeshVertex& v = list.vertices[item.firstVertex + i];
        Color c = Times(v.color, item.color);
        if (grey) c = Grey(c);
        const Vec2 p = s_->box.ToWindow({v.x, v.y});
        vertices.push_back({{p.x, p.y}, ToSdl(c), {v.u, v.v}});
    }
    const TextureRef t = item.sprite ? s_->textures.ForSprite(*item.sprite, grey) : TextureRef{};
    if (s_->surface && (!t.texture || t.pixels)) {
        // Straight onto the picture, with the meshes next to it (FlushMeshes).
        s_->batch.Add(vertices.data(), static_cast<int>(vertices.size()),
                      indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()),
                      t.pixels);
        return;
    }
    FlushMeshes();
    SDL_SetRenderDrawBlendMode(s_->sdl, SDL_BLENDMODE_BLEND);  // vertex colours may be see-through
    SDL_RenderGeometry(s_->sdl, t.texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace Platform
