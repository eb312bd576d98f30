/*
 * Gets each text from a cache, drawing it with the font only on a miss. Get normalises the request
 * and looks it up, Make builds a missing entry, and Draw supplies its pixels, repainting the
 * previous surface when only the colour differs. Entries own their textures and kept pixels; last_
 * owns its surface only while pixels are not kept. EndFrame advances the clock that ages entries,
 * so results should not be held past it or past Clear.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

size_t SdlText::KeyHash::operator()(const KeyView& k) const {
    const size_t h = std::hash<std::string_view>{}(k.text);
    // align + 1 turns -1, 0, 1 into 0, 1, 2, so no negative number is shifted. Key hashes through
    // this same function, which lets Get look up a view without building a string.
    return h ^ (static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull) ^
           (static_cast<size_t>(k.align + 1) << 1) ^ (static_cast<size_t>(k.rgb) << 8);
}

void SdlText::ForgetLast() {
    // With kept pixels the surface is also an entry's pixels, and freeing it here would leave that
    // entry dangling.
    if (last_ && !keepPixels_) SDL_FreeSurface(last_);
    last_ = nullptr;
}

void SdlText::Destroy(TextureRef& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t = {};
}

SdlText::SdlText(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

SdlText::~SdlText() {
    Clear();
    // The font must close in the body: fontBytes_, which it reads from, is destroyed only
    // afterwards.
    if (font_) TTF_CloseFont(font_);
}

bool SdlText::OpenFont() {
    // The font is tried once; a failure is remembered, so it is neither read nor logged again.
    if (fontTried_) return font_ != nullptr;
    fontTried_ = true;
    try {
        std::optional<std::string> bytes = Resources::ReadFile(fontFile_);
        if (!bytes) {
            Log::Error("missing font " + fontFile_,
                       "no such font in " + Resources::Where() + "; texts show as boxes");
            return false;
        }
        // The bytes move into the member before opening because the memory stream does not copy
        // them.
        fontBytes_ = std::move(*bytes);
    } catch (const IoError& e) {
        Log::Error("missing font " + fontFile_, std::string(e.what()) + "; texts show as boxes");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    // The 1 hands the stream to SDL_ttf, which closes it even on failure. 32 is only a starting
    // size; Width and Draw set their own before using the font.
    font_ = rw ? TTF_OpenFontRW(rw, 1, 32) : nullptr;
    if (!font_) {
        Log::Error("broken font " + fontFile_,
                   std::string(TTF_GetError()) + "; texts show as boxes");
        fontBytes_.clear();
        return false;
    }
    return true;
}

bool SdlText::FontBroken() {
    return !OpenFont();
}

float SdlText::Width(std::string_view text, int pixelSize) {
    if (text.empty()) return 0;
    // The estimate counts bytes, not letters: 10 bytes at 20 pixels give 110.
    if (!OpenFont()) return 0.55f * static_cast<float>(pixelSize * text.size());
    TTF_SetFontSize(font_, pixelSize);
    const std::string copy(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, copy.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

SDL_Surface* SdlText::Draw(const std::string& text, int pixelSize, int align, uint32_t rgb) {
    // Colour is left out of the comparison because it is what gets replaced. The format and lock
    // tests allow the loop below to write each pixel directly as one 32-bit value.
    if (last_ && lastKey_.text == text && lastKey_.size == pixelSize && lastKey_.align == align &&
        last_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(last_)) {
        // The font's blended text is its colour everywhere, the coverage in the alpha channel.
        // Kept pixels belong to the last text's entry: the new colour goes on a copy.
        SDL_Surface* s = keepPixels_ ? SDL_DuplicateSurface(last_) : last_;
        // If the copy could not be made, the text is drawn by the font below.
        if (s) {
            for (int y = 0; y < s->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                                      static_cast<ptrdiff_t>(y) * s->pitch);
                // Alpha stays and the colour is replaced: 0x80FFFFFF with rgb 0x102030 becomes
                // 0x80102030. rgb must have its top byte clear, which Get ensures.
                for (int x = 0; x < s->w; ++x)
                    row[x] = (row[x] & 0xFF000000u) | rgb;
            }
            // With kept pixels the former surface stays with its entry, so dropping the pointer
            // leaks nothing.
            last_ = s;
            lastKey_.rgb = rgb;
            return s;
        }
    }
    TTF_SetFontSize(font_, pixelSize);
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255};
    SDL_Surface* s = nullptr;
    if (text.find('\n') == std::string::npos) {
        s = TTF_RenderUTF8_Blended(font_, text.c_str(), colour);
    } else {
        TTF_SetFontWrappedAlign(font_, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), colour, 0);  // breaks at newlines
    }
    if (!s) return nullptr;
    // The old surface goes only once the new one exists; a failed draw leaves last_ and lastKey_
    // matching each other.
    ForgetLast();
    last_ = s;
    lastKey_ = {text, pixelSize, align, rgb};
    return s;
}

TextureRef SdlText::Make(std::string_view text, int pixelSize, int align, uint32_t rgb) {
    if (!OpenFont()) return {};
    const std::string copy(text);  // SDL_ttf wants a terminated string
    SDL_Surface* s = Draw(copy, pixelSize, align, rgb);
    if (!s) {
        Log::Error("cannot draw the text \"" + copy + "\"", TTF_GetError());
        return {};
    }
    TextureRef t;
    t.width = s->w;
    t.height = s->h;
    if (keepPixels_)
        t.pixels = s;  // the entry's from now on; its texture is made when asked for
    else
        MakeTexture(t, s);
    return t;
}

void SdlText::MakeTexture(TextureRef& t, SDL_Surface* pixels) {
    // The texture gets its own copy of the pixels, so Draw may later repaint the surface in place.
    t.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!t.texture) {
        Log::Error("cannot make a texture for a text", SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
}

TextureRef SdlText::Get(std::string_view text, int pixelSize, int align, uint32_t rgb,
                        bool texture) {
    if (text.empty()) return {};
    // Values are normalised before the lookup so that equal results share an entry: align 5
    // becomes 1, and rgb 0xFF102030 becomes 0x102030.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    align = align < 0 ? -1 : align > 0 ? 1 : 0;
    // Alignment only changes texts of several lines; one-line texts share a texture.
    if (text.find('\n') == std::string_view::npos) align = 0;
    rgb &= 0xFFFFFFu;
    auto it = textures_.find(KeyView{text, pixelSize, align, rgb});
    // A failed Make is stored too, so a text that cannot be drawn is not tried and logged on every
    // frame.
    if (it == textures_.end())
        it = textures_
                 .emplace(Key{std::string(text), pixelSize, align, rgb},
                          Entry{Make(text, pixelSize, align, rgb), 0})
                 .first;
    it->second.lastUsed = frame_;
    TextureRef& t = it->second.texture;
    // An entry first asked for as pixels only gets its texture here, on the first call that wants
    // one.
    if (texture && !t.texture && t.pixels) MakeTexture(t, t.pixels);
    return t;
}

void SdlText::EndFrame() {
    ++frame_;
    // This must precede the eviction, which may free the surface last_ points to.
    ForgetLast();
    if (textures_.size() <= kKeepTextures) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With 120 frames allowed, an entry last used in frame 10 is kept while frame_ is 130 and
        // dropped at 131.
        if (it->second.lastUsed + kUnusedFrames >= frame_) {
            ++it;
            continue;
        }
        Destroy(it->second.texture);
        it = textures_.erase(it);
    }
}

void SdlText::Clear() {
    ForgetLast();
    for (auto& [key, entry] : textures_)
        Destroy(entry.texture);
    textures_.clear();
}

}  // namespace Platform
