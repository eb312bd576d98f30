#pragma once
// Bone: one bone of a posed skeleton: its local pose (position, rotation in degrees, scale)
// relative to its parent, and the world transform worked out from it.

#include <limits>

namespace Platform {

struct BoneData;

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;  // index in the skeleton's bones, -1 for a root
    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform: the 2 x 2 matrix (a b / c d) and the position, in skeleton space.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    // The rotation the cosine and sine below were worked out for (none yet): most bones keep
    // their rotation from frame to frame, and the transform then needs no new cosine and sine.
    float cachedRotation = std::numeric_limits<float>::quiet_NaN();
    float cosRotation = 1, sinRotation = 0;

    // Puts the local pose back to the one in the data.
    void SetToSetupPose();
    // A point of the bone's local space in skeleton space (after UpdateWorldTransform).
    void LocalToWorld(float lx, float ly, float& wx, float& wy) const {
        wx = a * lx + b * ly + worldX;
        wy = c * lx + d * ly + worldY;
    }
};

}  // namespace Platform
