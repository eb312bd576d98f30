#include "platform/skeleton/SkinRepacker.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>

namespace Platform {

namespace {

struct Piece {
    const AtlasRegion* region;  // the first attachment's region with this picture and rectangle
    int atX = 0, atY = 0;
};

bool SameRegion(const AtlasRegion& a, const AtlasRegion& b) {
    return a.page == b.page && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height;
}

// Shelf packing, tallest first: rows left to right, a gap between neighbours and rows.
bool Pack(std::vector<Piece>& pieces, const std::vector<size_t>& order, int w, int h, int gap) {
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        Piece& p = pieces[i];
        const int pw = p.region->width, ph = p.region->height;
        if (pw > w) return false;
        if (x > 0 && x + pw > w) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        if (y + ph > h) return false;
        p.atX = x;
        p.atY = y;
        x += pw + gap;
        shelf = std::max(shelf, ph);
    }
    return true;
}

// The smallest power-of-two picture (by area, then width) the pieces fit in.
bool PlacePieces(std::vector<Piece>& pieces, const RepackOptions& options, int& w, int& h) {
    std::vector<size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pieces[a].region->height > pieces[b].region->height;
    });
    std::vector<std::pair<int, int>> sizes;
    for (int sw = 1; sw <= options.maxSize; sw *= 2)
        for (int sh = 1; sh <= options.maxSize; sh *= 2)
            sizes.emplace_back(sw, sh);
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        const long areaA = long{a.first} * a.second, areaB = long{b.first} * b.second;
        return areaA != areaB ? areaA < areaB : a.first < b.first;
    });
    for (auto [sw, sh] : sizes)
        if (Pack(pieces, order, sw, sh, options.padding)) {
            w = sw;
            h = sh;
            return true;
        }
    return false;
}

// The part of a packed picture: taken from the picture the region was packed from, so packed
// pictures never nest (repacking a repacked skin reads the original pictures).
SpritePart PartFor(const Piece& p) {
    const AtlasRegion& r = *p.region;
    SpritePart part{r.page, r.x, r.y, r.width, r.height, p.atX, p.atY};
    if (r.page && r.page->shape == Sprite::Shape::Packed)
        for (const SpritePart& inner : r.page->parts)
            if (r.x >= inner.atX && r.y >= inner.atY && r.x + r.width <= inner.atX + inner.width &&
                r.y + r.height <= inner.atY + inner.height) {
                part.source = inner.source;
                part.x = inner.x + (r.x - inner.atX);
                part.y = inner.y + (r.y - inner.atY);
                break;
            }
    return part;
}

}  // namespace

RepackedSkin SkinRepacker::Repack(const Skin& source, const std::string& newName,
                                  const Material* sourceMaterial, const RepackOptions& options) {
    RepackedSkin out;
    out.skin = std::make_shared<Skin>(newName);
    auto material =
        sourceMaterial ? std::make_shared<Material>(*sourceMaterial) : std::make_shared<Material>();
    if (!sourceMaterial) material->shader = "default";
    material->name = newName;
    out.material = material;

    // 1. The distinct regions the skin draws from.
    std::vector<Piece> pieces;
    for (const auto& [key, attachment] : source.Attachments()) {
        const AtlasRegion* r = attachment->Renders() ? attachment->Region() : nullptr;
        if (!r || r->width <= 0 || r->height <= 0) continue;
        const bool known = std::any_of(pieces.begin(), pieces.end(),
                                       [&](const Piece& p) { return SameRegion(*p.region, *r); });
        if (!known) pieces.push_back({r});
    }

    // 2. Their places on one picture.
    int w = 0, h = 0;
    if (!pieces.empty()) {
        if (!PlacePieces(pieces, options, w, h))
            throw RepackError("the picture regions of skin \"" + source.name() +
                              "\" do not fit one " + std::to_string(options.maxSize) + " x " +
                              std::to_string(options.maxSize) + " picture with " +
                              std::to_string(options.padding) + "-pixel gaps");
        // Backends keep pixels by path: every packed picture gets a path of its own.
        static std::atomic<unsigned> packed{0};
        auto texture = std::make_shared<Sprite>();
        texture->path = "packed/" + newName + "/" + std::to_string(++packed);
        texture->width = w;
        texture->height = h;
        texture->shape = Sprite::Shape::Packed;
        for (const Piece& p : pieces)
            texture->parts.push_back(PartFor(p));
        out.texture = texture;
    }

    // 3. The new skin: drawn attachments copied onto their packed place, the rest as they are.
    for (const auto& [key, attachment] : source.Attachments()) {
        const AtlasRegion* r = attachment->Renders() ? attachment->Region() : nullptr;
        auto piece = r ? std::find_if(pieces.begin(), pieces.end(),
                                      [&](const Piece& p) { return SameRegion(*p.region, *r); })
                       : pieces.end();
        if (piece == pieces.end()) {
            out.skin->SetAttachment(key.slotIndex, key.name, attachment);
            continue;
        }
        AtlasRegion packed;
        packed.page = out.texture;
        packed.material = material;
        packed.x = piece->atX;
        packed.y = piece->atY;
        packed.width = r->width;
        packed.height = r->height;
        RemapOptions remap;
        remap.premultipliedAlpha = r->premultipliedAlpha;
        remap.meshAsLinked = true;
        remap.keepRegionSize = true;
        out.skin->SetAttachment(key.slotIndex, key.name, attachment->CopyOnto(packed, remap));
    }
    return out;
}

}  // namespace Platform
