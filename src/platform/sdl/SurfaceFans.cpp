#include "platform/sdl/SurfaceFans.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SurfaceSpans.h"
#include "platform/sdl/SurfaceTriangles.h"

namespace Platform {

// Sections: finding a fan, its key, making its mask, blending it.

namespace {

constexpr float kKeySteps = 16;   // a corner's place from the centre, to a sixteenth of a pixel
constexpr float kPlaceSteps = 4;  // the centre's place within its pixel, to a quarter
constexpr int kMostSide = 512;    // a larger fan is drawn as it comes
constexpr int kPadding = 8;       // clear pixels after each mask row, read by the vector spans

// A corner's place from the centre in steps, rounded (halves up); the fan is no bigger than
// kMostSide when this is used for its mask.
int32_t Steps(float v) {
    constexpr float kReach = 1 << 24;
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::floor(std::clamp(v * kKeySteps, -kReach, kReach) + 0.5f));
}

uint64_t HashOf(const std::vector<int32_t>& key) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the key's values
    for (int32_t v : key) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// ---- Finding a fan -----------------------------------------------------------------------------

// The triangles from indices on that share the first corner, when they are a fan worth a mask:
// enough of them, every index within the vertices, every corner of one colour and not all of
// them opaque, and a centre that is not far off. 0 otherwise.
int FanMasks::FanLength(const SurfaceVertex* vertices, uint32_t vertexCount,
                        const uint32_t* indices, int triangles) const {
    const uint32_t centre = indices[0];
    int n = 0;
    while (n < triangles && indices[3 * n] == centre)
        ++n;
    if (n < kMinTriangles || centre >= vertexCount) return 0;
    const uint32_t rgb = vertices[centre].argb & 0xffffff;
    uint32_t alphas = 0xff;
    for (int t = 0; t < n; ++t)
        for (int k = 1; k < 3; ++k) {
            const uint32_t i = indices[3 * t + k];
            if (i >= vertexCount || (vertices[i].argb & 0xffffff) != rgb) return 0;
            alphas &= vertices[i].argb >> 24;
        }
    const SurfaceVertex& c = vertices[centre];
    if ((alphas & (c.argb >> 24)) == 0xff) return 0;  // opaque: drawn as fast as it comes
    constexpr float kFar = 1 << 24;
    if (!(std::fabs(c.x) < kFar && std::fabs(c.y) < kFar)) return 0;
    return n;
}

// ---- Drawing -----------------------------------------------------------------------------------

size_t FanMasks::Record() {
    memory_ = Memory::Recording;
    return placed_.size();
}

void FanMasks::Recall(size_t first, size_t count) {
    memory_ = Memory::Recalling;
    recallAt_ = std::min(first, placed_.size());
    recallEnd_ = std::min(first + count, placed_.size());
}

void FanMasks::Forget() {
    memory_ = Memory::Off;
    placed_.clear();
}

int FanMasks::Draw(SDL_Surface* target, const SDL_Rect& clip, const SurfaceVertex* vertices,
                   uint32_t vertexCount, const uint32_t* indices, int triangles, SpanCode code) {
    if (memory_ == Memory::Recalling && recallAt_ < recallEnd_ &&
        placed_[recallAt_].indices == indices) {
        const Placed& p = placed_[recallAt_++];
        if (p.mask && p.fan <= triangles) {
            Blend(target, clip, *p.mask, p.x, p.y, code);
            return p.fan;
        }
    }
    const int fan = FanLength(vertices, vertexCount, indices, triangles);
    if (fan == 0) return 0;
    const SurfaceVertex& c = vertices[indices[0]];
    // The centre's pixel and its place within it.
    const float cellX = std::floor(c.x), cellY = std::floor(c.y);
    int x = static_cast<int>(cellX), y = static_cast<int>(cellY);
    int placeX = static_cast<int>(std::floor((c.x - cellX) * kPlaceSteps + 0.5f));
    int placeY = static_cast<int>(std::floor((c.y - cellY) * kPlaceSteps + 0.5f));
    if (placeX == kPlaceSteps) placeX = 0, ++x;
    if (placeY == kPlaceSteps) placeY = 0, ++y;

    // The key: the colour, the place within the pixel, and every corner's opacity and place
    // from the centre.
    key_.clear();
    key_.insert(key_.end(), {static_cast<int32_t>(c.argb), placeX, placeY, fan});
    for (int t = 0; t < fan; ++t)
        for (int k = 1; k < 3; ++k) {
            const SurfaceVertex& v = vertices[indices[3 * t + k]];
            key_.insert(key_.end(),
                        {Steps(v.x - c.x), Steps(v.y - c.y), static_cast<int32_t>(v.argb >> 24)});
        }
    const uint64_t hash = HashOf(key_);
    auto found = masks_.find(hash);
    if (found == masks_.end()) {
        if (masks_.size() >= kMostMasks || maskPixels_ >= kMostMaskPixels) {
            masks_.clear();
            maskPixels_ = 0;
            for (Placed& p : placed_)
                p.mask = nullptr;
        }
        found = masks_.emplace(hash, Mask{}).first;
        found->second.key = key_;
    }
    Mask& mask = found->second;
    if (mask.key != key_) return 0;  // another fan with the same hash: drawn as it comes
    if (mask.pixels.empty()) {
        // Kept from the second sighting on: a fan seen once is drawn as it comes.
        if (++mask.sightings < 2) return 0;
        MakeMask(mask, vertices, indices, fan, static_cast<float>(placeX) / kPlaceSteps,
                 static_cast<float>(placeY) / kPlaceSteps);
        if (mask.pixels.empty()) return 0;
        maskPixels_ += mask.pixels.size();
    }
    Blend(target, clip, mask, x + mask.left, y + mask.top, code);
    if (memory_ == Memory::Recording)
        placed_.push_back({indices, &mask, fan, x + mask.left, y + mask.top});
    return fan;
}

// The fan drawn with its centre at (fracX, fracY) in its pixel, its corners where its key puts
// them, over clear pixels: what it leaves there is its colour with each pixel's opacity.
void FanMasks::MakeMask(Mask& mask, const SurfaceVertex* vertices, const uint32_t* indices, int fan,
                        float fracX, float fracY) const {
    const SurfaceVertex& c = vertices[indices[0]];
    std::vector<SurfaceVertex> corners;
    corners.reserve(static_cast<size_t>(3 * fan));
    for (int t = 0; t < fan; ++t)
        for (int k = 0; k < 3; ++k) {
            SurfaceVertex v = vertices[indices[3 * t + k]];
            v.x = fracX + static_cast<float>(Steps(v.x - c.x)) / kKeySteps;
            v.y = fracY + static_cast<float>(Steps(v.y - c.y)) / kKeySteps;
            corners.push_back(v);
        }
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const SurfaceVertex& v : corners) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (x1 - x0 > kMostSide || y1 - y0 > kMostSide) return;
    mask.left = static_cast<int>(std::floor(x0)) - 1;
    mask.top = static_cast<int>(std::floor(y0)) - 1;
    mask.width = static_cast<int>(std::ceil(x1)) + 1 - mask.left;
    mask.height = static_cast<int>(std::ceil(y1)) + 1 - mask.top;
    mask.stride = mask.width + kPadding;
    for (SurfaceVertex& v : corners) {
        v.x -= static_cast<float>(mask.left);
        v.y -= static_cast<float>(mask.top);
    }
    mask.pixels.assign(static_cast<size_t>(mask.stride) * static_cast<size_t>(mask.height), 0);
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormatFrom(
        mask.pixels.data(), mask.width, mask.height, 32, mask.stride * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch) {
        mask.pixels.clear();
        return;
    }
    DrawTrianglesOnSurface(scratch, {0, 0, mask.width, mask.height}, corners.data(),
                           static_cast<int>(corners.size()), nullptr, 0, nullptr);
    SDL_FreeSurface(scratch);
    // Over clear pixels the colour came out times its opacity: the fan's own colour goes back.
    const uint32_t rgb = c.argb & 0xffffff;
    mask.first.assign(static_cast<size_t>(mask.height), 0);
    mask.last.assign(static_cast<size_t>(mask.height), 0);
    for (int row = 0; row < mask.height; ++row) {
        uint32_t* p = mask.pixels.data() + static_cast<size_t>(row) * mask.stride;
        int first = mask.width, last = 0;
        for (int i = 0; i < mask.width; ++i) {
            p[i] = (p[i] & 0xff000000u) ? (p[i] & 0xff000000u) | rgb : 0;
            if (p[i]) first = std::min(first, i), last = i + 1;
        }
        mask.first[static_cast<size_t>(row)] = first;
        mask.last[static_cast<size_t>(row)] = std::max(first, last);
    }
}

// The mask blended with its first pixel at (x, y) on target, inside clip.
void FanMasks::Blend(SDL_Surface* target, const SDL_Rect& clip, const Mask& mask, int x, int y,
                     SpanCode code) const {
    SDL_Rect area{};
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&clip, &whole, &area)) return;
    const auto* limit =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                          static_cast<ptrdiff_t>(target->h) * target->pitch);
    const bool vector = code == SpanCode::Best && Spans::kVectorBuilt;
    const int rowFrom = std::max(0, area.y - y), rowTo = std::min(mask.height, area.y + area.h - y);
    for (int row = rowFrom; row < rowTo; ++row) {
        const int from = std::max(mask.first[static_cast<size_t>(row)], area.x - x);
        const int to = std::min(mask.last[static_cast<size_t>(row)], area.x + area.w - x);
        if (from >= to) continue;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<ptrdiff_t>(y + row) * target->pitch) +
                    (x + from);
        const uint32_t* src = mask.pixels.data() + static_cast<size_t>(row) * mask.stride + from;
        const uint32_t* srcLimit = mask.pixels.data() + mask.pixels.size();
        if (vector)
            Spans::PictureBlended<true>(out, to - from, limit, src, srcLimit);
        else
            Spans::PictureBlended<false>(out, to - from, limit, src, srcLimit);
    }
}

}  // namespace Platform
