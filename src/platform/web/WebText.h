#pragma once
// WebText: texts drawn with stb_truetype in one font (the font file read once from the packed
// resources), kept as white textures keyed by text, pixel size and alignment; the colour is the
// vertices'. Lines break at newlines and are aligned left, centre or right. Textures unused for
// a while are dropped once many are kept. Internal to the web backend.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/web/WebTextures.h"

namespace Platform {

class WebText {
  public:
    explicit WebText(std::string fontFile);
    WebText(const WebText&) = delete;
    WebText& operator=(const WebText&) = delete;
    ~WebText();

    // The text at this pixel size, lines aligned -1 left, 0 centre, 1 right; {} when the font
    // cannot be used (logged once) or the text is empty.
    GlTexture Get(std::string_view text, int pixelSize, int align);
    // The width in pixels of the widest line of text at this pixel size (0 without a font).
    float Width(std::string_view text, float pixelSize);
    // True when the font could not be loaded; texts then show as placeholders.
    bool FontBroken();
    // Ends a frame: when many textures are kept, drops those not used lately.
    void EndFrame();
    // Deletes every texture.
    void Clear();

    static constexpr int kMaxPixelSize = 400;
    static constexpr size_t kKeepTextures = 512;
    static constexpr uint64_t kUnusedFrames = 120;

  private:
    struct Font;
    struct Entry {
        GlTexture texture;
        uint64_t lastUsed = 0;
    };
    bool OpenFont();
    GlTexture Make(std::string_view text, int pixelSize, int align);

    std::string fontFile_;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;
    std::unordered_map<std::string, Entry> textures_;
    uint64_t frame_ = 0;
};

}  // namespace Platform
