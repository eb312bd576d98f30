/*
 * Places region and mesh attachments in the world through their bone and copies them onto another
 * atlas region. A region's corners and its texture coordinates come from two methods that must
 * keep the same corner order. A mesh stores its vertices as x, y pairs, and one without texture
 * coordinates gets them from its own bounds when it is copied.
 */
#include "platform/skeleton/Attachment.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Bone.h"

namespace Platform {

namespace {
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
}

// --- Regions ---

std::shared_ptr<Attachment> RegionAttachment::CopyOnto(const AtlasRegion& newRegion,
                                                       const RemapOptions& options) const {
    auto copy = std::make_shared<RegionAttachment>(*this);
    copy->region = newRegion;
    // The option decides this flag, whatever newRegion carried.
    copy->region.premultipliedAlpha = options.premultipliedAlpha;
    if (!options.keepRegionSize) {
        copy->width = static_cast<float>(newRegion.width);
        copy->height = static_cast<float>(newRegion.height);
    }
    return copy;
}

void RegionAttachment::WorldCorners(const Bone& bone, float out[8]) const {
    const float hw = width * 0.5f * scaleX, hh = height * 0.5f * scaleY;
    const float cs = std::cos(rotation * kDegrees), sn = std::sin(rotation * kDegrees);
    // Corners run from (-x, -y) to (-x, +y), (+x, +y) and (+x, -y); they are scaled first, then
    // rotated and offset, and only then passed through the bone.
    const float local[8] = {-hw, -hh, -hw, hh, hw, hh, hw, -hh};
    for (int i = 0; i < 4; ++i) {
        const float lx = local[2 * i], ly = local[2 * i + 1];
        bone.LocalToWorld(x + cs * lx - sn * ly, y + sn * lx + cs * ly, out[2 * i], out[2 * i + 1]);
    }
}

void RegionAttachment::CornerUVs(float out[8]) const {
    const float u0 = region.U(0), u1 = region.U(1), v0 = region.V(0), v1 = region.V(1);
    // Same corner order as WorldCorners; v grows down the page, so the first corner, at low y,
    // takes v1.
    const float uv[8] = {u0, v1, u0, v0, u1, v0, u1, v1};
    std::copy(uv, uv + 8, out);
}

// --- Meshes ---

std::shared_ptr<Attachment> MeshAttachment::CopyOnto(const AtlasRegion& newRegion,
                                                     const RemapOptions& options) const {
    auto copy = std::make_shared<MeshAttachment>(*this);
    copy->region = newRegion;
    copy->region->premultipliedAlpha = options.premultipliedAlpha;
    if (options.meshAsLinked) {
        // A copy of a mesh that is itself linked keeps the same parent, so links do not form a
        // chain.
        copy->parentMesh = parentMesh.empty() ? name : parentMesh;
    } else {
        // An unlinked copy gets its own geometry and coordinates, so changes to them do not reach
        // the source mesh.
        if (geometry) copy->geometry = std::make_shared<MeshGeometry>(*geometry);
        if (uvs) copy->uvs = std::make_shared<std::vector<float>>(*uvs);
        copy->parentMesh.clear();
    }
    // A coloured mesh has no texture coordinates of its own: lay the picture over it.
    if (!copy->uvs) copy->uvs = std::make_shared<std::vector<float>>(PlanarUVs());
    return copy;
}

void MeshAttachment::WorldVertices(const Bone& bone, float* out) const {
    if (!geometry) return;
    const auto& v = geometry->vertices;
    // Writes to the same indices it reads, so out needs room for as many floats as there are in
    // vertices; an odd last value is skipped.
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        bone.LocalToWorld(v[i], v[i + 1], out[i], out[i + 1]);
}

std::vector<float> MeshAttachment::PlanarUVs() const {
    std::vector<float> out;
    if (!geometry || geometry->vertices.empty()) return out;
    const auto& v = geometry->vertices;
    float minX = v[0], maxX = v[0], minY = v[1], maxY = v[1];
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        minX = std::min(minX, v[i]);
        maxX = std::max(maxX, v[i]);
        minY = std::min(minY, v[i + 1]);
        maxY = std::max(maxY, v[i + 1]);
    }
    // A mesh with no extent along an axis divides by 1 instead of 0.
    const float w = maxX > minX ? maxX - minX : 1, h = maxY > minY ? maxY - minY : 1;
    out.reserve(v.size());
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        out.push_back((v[i] - minX) / w);
        // Flipped so that the highest y gets 0: with y from 10 to 30, a vertex at 15 gets 0.75.
        out.push_back((maxY - v[i + 1]) / h);
    }
    return out;
}

}  // namespace Platform
