#pragma once
// RenderScenes: a fixed set of frames that between them use everything a renderer of the draw
// list has to draw: pictures (at their size, enlarged, shrunk), mirrored pictures, opacity, the
// grey material, shapes made in code and horizontal fill, texts, skinned unit figures in a
// fixed pose, and a whole battle frame with units (a fixed seed and time), at 1920 x 1080 and
// the battle again at a phone's size in landscape. Each
// renderer draws the same scenes, so their pictures can be compared pixel by pixel: the
// desktop's software renderer (the kolvar-scenes tool) and the browser's WebGL one (the page
// with ?scenes). Nothing in a scene depends on the renderer: texts are laid out with the
// engine's own width estimate.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DrawList.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class Engine;
}

namespace Kolvar {

class RenderScenes {
  public:
    struct Size {
        int width, height;
    };

    // The scenes built on this engine: registers the game's screens (the battle's own rule)
    // and the scenes' own. Resources::Root() must hold the game's
    // resources; throws std::runtime_error when the battle cannot start.
    explicit RenderScenes(Platform::Engine& engine);
    ~RenderScenes();

    // The scenes' names in drawing order ("picture", "mirrored", ...): file names too.
    static const std::vector<std::string>& Names();
    // The size in pixels of the picture a scene is drawn on.
    static Size SizeOf(size_t scene);
    // Builds the scene of that number (0 .. Names().size() - 1) for its picture's size (the
    // engine's screen takes its shape); the list stays valid until the next call.
    const Platform::DrawList& Build(size_t scene);

  private:
    void Pictures(bool mirrored);
    void Opacity();
    void Grey();
    void ShapesAndFill();
    void Texts();
    const Platform::DrawList& Figures();
    const Platform::DrawList& Battle();

    Platform::DrawItem& Quad(float x, float y, float w, float h, Platform::Color color,
                             const Platform::Sprite* sprite = nullptr);
    Platform::DrawItem& Mesh(float x, float y, float w, float h, const Platform::Sprite* sprite,
                             bool listed);
    Platform::DrawItem& Text(float x, float y, float w, float h, std::string text, float size,
                             int align, Platform::Color color);

    Platform::Engine& engine_;
    Platform::DrawList list_;        // the hand-made scenes'
    std::deque<std::string> texts_;  // what the hand-made texts point at
    std::vector<Platform::SpriteRef> sprites_;
    Platform::MaterialRef grey_;
};

}  // namespace Kolvar
