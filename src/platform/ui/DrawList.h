#pragma once
// The draw list: what a frame shows, in drawing order, in screen reference pixels (the engine's
// ScreenSize, 1920 x 1080 on a 16:9 screen, origin bottom-left, y up). The engine builds it each
// frame from the components' Draw hooks; a renderer only has to draw quads, texts and triangle
// meshes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vec3.h"
#include "platform/ui/Color.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

struct MeshVertex {
    float x, y;  // screen reference pixels
    float u, v;  // texture coordinates (0..1) when the mesh has a sprite
    Color color;
};

struct DrawItem {
    enum class Kind { Quad, Text, Mesh };
    Kind kind = Kind::Quad;
    // Quad and text box: lower-left corner and size; a negative width mirrors the picture.
    float x = 0, y = 0, w = 0, h = 0;
    Color color;
    const Sprite* sprite = nullptr;      // none: a plain coloured rectangle
    const Material* material = nullptr;  // none: the default look
    float fillAmount = 1;                // quads: the left part shown (horizontal fill)
    const std::string* text = nullptr;   // text items
    float fontSize = 32;
    int align = 0;  // text: -1 left, 0 centre, 1 right
    // Meshes: a run of the list's vertices and of its indices (triangles); the indices count
    // from the item's first vertex.
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

// The frame's first items when they draw what the frames before drew (a backdrop that stands
// still): a renderer may keep the picture they make over the background and show it again in
// one copy while the key stays the same. Whoever sets a key promises that the same key comes
// with the same items; 0 is no key. Renderers that keep nothing draw the items as any others.
struct StillStart {
    uint32_t itemCount = 0;
    uint64_t key = 0;
};

// A quad over the box (x, y) to (x + w, y + h): the sprite's picture times the colour, or the plain
// colour without a sprite.
inline DrawItem QuadItem(float x, float y, float w, float h, Color color,
                         const Sprite* sprite = nullptr) {
    DrawItem item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.color = color;
    item.sprite = sprite;
    return item;
}

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    StillStart still;
    void Clear() {
        items.clear();
        vertices.clear();
        indices.clear();
        still = {};
    }
};

// What a Draw hook gets: the list, the opacity of the fade layers above the component, and the
// mapping from the component's space (world or interface) to screen reference pixels.
struct DrawContext {
    DrawList& list;
    float alpha = 1;
    bool interface = false;
    Vec2 offset{960, 540};  // screen point of the space's origin
    float scale = 1;        // screen pixels per unit of the space

    Vec2 ToScreen(const Vec3& p) const { return {offset.x + p.x * scale, offset.y + p.y * scale}; }
};

}  // namespace Platform
