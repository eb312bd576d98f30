#pragma once
// SdlText: texts drawn with SDL_ttf in one font, kept as textures keyed by text, pixel size,
// alignment and colour so that a label that does not change costs one copy per frame (the
// colour is painted in, not modulated: the software renderer modulates slowly). A text made
// again in another colour (a shadow and its title) is the last one's coverage in the new
// colour, not drawn by the font again. The font file is
// read once into memory and resized as needed. Textures unused for a while are dropped once
// many are kept. Internal to the SDL backend.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/SdlTextures.h"

namespace Platform {

class SdlText {
  public:
    // Texts in the font of this resource file (read at first use).
    SdlText(SDL_Renderer* renderer, std::string fontFile);
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;
    ~SdlText();

    // Opaque text of this colour (0xRRGGBB) and size (pixels), lines aligned -1 left, 0 centre,
    // 1 right; {} when the font cannot be used (logged once) or the text is empty. With kept
    // pixels the texture is made only when texture is true (a text drawn through SDL).
    TextureRef Get(std::string_view text, int pixelSize, int align, uint32_t rgb,
                   bool texture = true);
    // True when the font could not be loaded; texts then show as placeholders.
    bool FontBroken();
    // The width in pixels of a one-line text at a pixel size; an estimate without the font.
    float Width(std::string_view text, int pixelSize);
    // Ends a frame: when many textures are kept, drops those not used lately.
    void EndFrame();
    // Destroys every texture (after a device reset, or before the renderer goes).
    void Clear();
    // Keeps every text's pixels (TextureRef::pixels), for a software surface that blends them
    // itself; their textures are then made only when asked for.
    void KeepPixels() { keepPixels_ = true; }

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 400;
    static constexpr size_t kKeepTextures = 512;  // dropping starts above this many
    static constexpr uint64_t kUnusedFrames = 120;

  private:
    struct Key {
        std::string text;
        int size, align;
        uint32_t rgb;
    };
    struct KeyView {
        std::string_view text;
        int size, align;
        uint32_t rgb;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.size, k.align, k.rgb});
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.align, k.rgb}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.size == y.size && x.align == y.align && x.rgb == y.rgb && x.text == y.text;
        }
    };
    struct Entry {
        TextureRef texture;
        uint64_t lastUsed = 0;
    };

    bool OpenFont();
    TextureRef Make(std::string_view text, int pixelSize, int align, uint32_t rgb);
    void MakeTexture(TextureRef& t, SDL_Surface* pixels);
    // Lets the last text go (its surface, unless an entry keeps it).
    void ForgetLast();
    static void Destroy(TextureRef& t);
    // The text drawn by the font, or the last one made in another colour, recoloured; kept as
    // the last one (null when the font cannot draw it).
    SDL_Surface* Draw(const std::string& text, int pixelSize, int align, uint32_t rgb);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    std::string fontBytes_;  // the font reads from this buffer for as long as it is open
    TTF_Font* font_ = nullptr;
    bool fontTried_ = false;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> textures_;
    // The last text made (its rgb the colour it has now), until the frame ends: its entry's
    // pixels when they are kept, else a surface of its own.
    Key lastKey_;
    SDL_Surface* last_ = nullptr;
    bool keepPixels_ = false;
    uint64_t frame_ = 0;
};

}  // namespace Platform
