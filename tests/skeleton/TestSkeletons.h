#pragma once
// A small skeleton for runtime and controller cases: two bones, three slots, a page drawn in
// code, two skins, and animations whose keys and events fall on known times.

#include <memory>
#include <string>

#include "platform/skeleton/SkeletonJson.h"
#include "platform/ui/Sprite.h"

namespace KolvarTest {

// "beat" (1 s): events "hit" at 0.2 and "step" at 0.5, the arm turning 0 -> 90 degrees.
// "swing" (0.5 s): "hit" at 0.25, the arm at -45 degrees, the hand showing "sword".
// "pose" (0.4 s): the arm moved to (5, 10) and scaled by 2, no events.
inline const char* const kTestSkeleton = R"({
  "name": "tester",
  "pages": [{"name": "p", "picture": "test/page", "shader": "default", "floats": {"glow": 0.5}}],
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "y": 10}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "fist"},
    {"name": "marker", "bone": "arm", "attachment": "tip"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"page": "p", "rect": [0, 0, 16, 32]}},
      "hand": {
        "fist": {"type": "mesh", "color": "ff0000ff",
                 "vertices": [0, 0, 4, 0, 4, 4, 0, 4], "triangles": [0, 1, 2, 0, 2, 3]},
        "sword": {"page": "p", "rect": [16, 0, 8, 8], "y": 4}
      },
      "marker": {"tip": {"type": "point", "x": 3}}
    },
    "alt": {
      "body": {"body": {"page": "p", "rect": [32, 0, 16, 16]}}
    }
  },
  "events": {"hit": {"int": 7}, "step": {}},
  "animations": {
    "beat": {
      "bones": {"arm": {"rotate": [{"time": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.5, "name": "step"}, {"time": 0.2, "name": "hit"}]
    },
    "swing": {
      "duration": 0.5,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": -45}]}},
      "slots": {"hand": {"attachment": [{"time": 0, "name": "sword"}]}},
      "events": [{"time": 0.25, "name": "hit"}]
    },
    "pose": {
      "duration": 0.4,
      "bones": {"arm": {"translate": [{"time": 0, "x": 5, "y": 10}],
                        "scale": [{"time": 0, "x": 2, "y": 2}]}}
    }
  }
})";

// Pages of test skeletons: a 64 x 64 picture drawn in code, named after the path.
inline Platform::SpriteRef TestPicture(const std::string& path) {
    return Platform::MakeShapeSprite(path, Platform::Sprite::Shape::Rect, Platform::Color::White(),
                                     64, 64);
}

inline std::shared_ptr<Platform::SkeletonDataAsset> TestAsset(const char* text = kTestSkeleton) {
    return Platform::SkeletonJson::Read(text, "tester.json", TestPicture);
}

}  // namespace KolvarTest
