#pragma once
// Attachments: what a slot shows. A region attachment is a rectangle of a picture placed on its
// bone; a mesh attachment is a triangle mesh on its bone, coloured per vertex and optionally
// textured from a picture region; a point attachment marks a place and draws nothing.
//
// Sections: the base, regions, meshes, points.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/AtlasRegion.h"
#include "platform/ui/Color.h"

namespace Platform {

struct Bone;
class Attachment;
using AttachmentRef = std::shared_ptr<const Attachment>;

enum class AttachmentType { Region, Mesh, Point };

// How an attachment is copied onto another picture.
struct RemapOptions {
    bool premultipliedAlpha = false;  // the new picture's colours are multiplied by alpha
    bool meshAsLinked = false;        // a mesh copy shares the original's geometry
    bool keepRegionSize = false;      // a region copy keeps its size instead of the picture's
};

// --- The base ---

class Attachment {
  public:
    Attachment(std::string attachmentName, AttachmentType type)
        : name(std::move(attachmentName)), type_(type) {}
    virtual ~Attachment() = default;

    std::string name;

    AttachmentType type() const { return type_; }
    // True for attachments that draw (regions and meshes); points only mark a place.
    bool Renders() const { return type_ != AttachmentType::Point; }
    // The picture region it is drawn from, or nullptr (coloured meshes, points).
    virtual const AtlasRegion* Region() const { return nullptr; }
    // A copy drawn from another picture region. A point comes back as a plain copy.
    virtual std::shared_ptr<Attachment> CopyOnto(const AtlasRegion& region,
                                                 const RemapOptions& options) const = 0;

  protected:
    Attachment(const Attachment&) = default;

  private:
    AttachmentType type_;
};

// --- Regions ---

class RegionAttachment : public Attachment {
  public:
    explicit RegionAttachment(std::string attachmentName)
        : Attachment(std::move(attachmentName), AttachmentType::Region) {}

    AtlasRegion region;
    // Placement on the bone: centre, rotation in degrees, scale, and size in skeleton units.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color;

    const AtlasRegion* Region() const override { return &region; }
    std::shared_ptr<Attachment> CopyOnto(const AtlasRegion& newRegion,
                                         const RemapOptions& options) const override;
    // The four corners in skeleton space (bottom-left, top-left, top-right, bottom-right),
    // as x, y pairs.
    void WorldCorners(const Bone& bone, float out[8]) const;
    // Texture coordinates of the four corners, in the same order, as u, v pairs.
    void CornerUVs(float out[8]) const;
};

// --- Meshes ---

// The shape of a mesh: vertices on the bone (x, y pairs), triangles as vertex index triples,
// and optional per-vertex colours.
struct MeshGeometry {
    std::vector<float> vertices;
    std::vector<uint32_t> triangles;
    std::vector<Color> colors;  // empty: every vertex is white

    int VertexCount() const { return static_cast<int>(vertices.size() / 2); }
};

class MeshAttachment : public Attachment {
  public:
    explicit MeshAttachment(std::string attachmentName)
        : Attachment(std::move(attachmentName), AttachmentType::Mesh) {}

    std::shared_ptr<const MeshGeometry> geometry;
    // Texture coordinates per vertex (u, v pairs, 0..1 across the region, v from its top);
    // nullptr for an untextured mesh.
    std::shared_ptr<const std::vector<float>> uvs;
    std::optional<AtlasRegion> region;  // none: a coloured mesh
    Color color;                        // multiplies every vertex colour
    std::string parentMesh;             // a linked copy: the name of the mesh it shares with

    const AtlasRegion* Region() const override { return region ? &*region : nullptr; }
    std::shared_ptr<Attachment> CopyOnto(const AtlasRegion& newRegion,
                                         const RemapOptions& options) const override;
    // The vertices in skeleton space, as x, y pairs (out holds 2 x VertexCount floats).
    void WorldVertices(const Bone& bone, float* out) const;
    // Texture coordinates that lay the region over the mesh's bounding box (v from the top).
    std::vector<float> PlanarUVs() const;
};

// --- Points ---

class PointAttachment : public Attachment {
  public:
    explicit PointAttachment(std::string attachmentName)
        : Attachment(std::move(attachmentName), AttachmentType::Point) {}

    float x = 0, y = 0, rotation = 0;

    std::shared_ptr<Attachment> CopyOnto(const AtlasRegion&, const RemapOptions&) const override {
        return std::make_shared<PointAttachment>(*this);
    }
};

}  // namespace Platform
