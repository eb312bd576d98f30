/*
 * Turns UTF-8 text into white textures whose opacity is the glyphs' coverage, and measures text
 * with the same line layout. Get, Width and FontBroken open the font on first need through
 * OpenFont, which tries once and remembers the outcome. Get looks for the text in the texture
 * cache and has Make draw it on a miss, stamping the entry with the current frame. EndFrame
 * advances that frame count and drops stale entries by it, so it belongs after a frame's last Get.
 * Creating and deleting textures needs the WebGL context to be current.
 */
#include "platform/web/WebText.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

// info points into bytes, so the buffer must not be changed or replaced once stbtt_InitFont has
// run.
struct WebText::Font {
    std::string bytes;  // stb_truetype reads from this buffer for as long as the font is used
    stbtt_fontinfo info{};
    std::vector<uint32_t> reported;  // characters without a glyph, reported once each

    // The glyph of a character; one the font lacks is drawn as its box (glyph 0) and reported
    // once as a warning ("missing glyph"): the page's font is cut down to the game's texts.
    int Glyph(uint32_t c) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        // Spaces and control characters are never reported, though they still get glyph 0 when the
        // font lacks them.
        if (glyph == 0 && c > 0x20 &&
            std::find(reported.begin(), reported.end(), c) == reported.end()) {
            reported.push_back(c);
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            Log::Warning(std::string("missing glyph ") + code + " in the page's font",
                         "it shows as a box; the build cuts the font to the texts' characters");
        }
        return glyph;
    }
};

namespace {

// The next code point of UTF-8 text at i (a broken sequence gives U+FFFD and one byte).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // Where char is signed, 0xE2 would be negative and the shifts and comparisons would go wrong,
    // hence the cast.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b = byte(i);
    const int extra = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, stops here before
    // anything past the end is read.
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. E2 82 AC
    // starts as 2, becomes 0x82 and ends as 0x20AC.
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // Skipping just the lead byte keeps what follows: E2 41 42 gives U+FFFD, then A and B.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return c;
}

// Never returns an empty list: "" gives one empty line and "a\n" gives "a" and an empty one. Make
// relies on this when it takes the widest line. The views point into the caller's text.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The advance of one line of text at this scale, kerning included (Font is WebText's).
template <class Font>
float LineWidth(Font& font, std::string_view line, float scale) {
    const stbtt_fontinfo& info = font.info;
    float x = 0;
    int previous = 0;
    for (size_t i = 0; i < line.size();) {
        const int glyph = font.Glyph(NextCodePoint(line, i));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        // Glyph 0 doubles as "no previous glyph", so there is no kerning at a line's start or
        // after a box.
        if (previous) x += stbtt_GetGlyphKernAdvance(&info, previous, glyph) * scale;
        x += advance * scale;
        previous = glyph;
    }
    return x;
}

}  // namespace

// Measures anew on each call and takes the size as given, neither rounded nor clamped as Get's is.
float WebText::Width(std::string_view text, float pixelSize) {
    if (text.empty() || !OpenFont()) return 0;
    const float scale = stbtt_ScaleForMappingEmToPixels(&font_->info, pixelSize);
    float widest = 0;
    for (std::string_view line : Lines(text))
        widest = std::max(widest, LineWidth(*font_, line, scale));
    return widest;
}

WebText::WebText(std::string fontFile) : fontFile_(std::move(fontFile)) {}

// Defined here because the unique_ptr's deleter needs the complete Font.
WebText::~WebText() {
    Clear();
}

bool WebText::OpenFont() {
    if (fontTried_) return font_ != nullptr;
    // Set before the attempt, so a failure is also final and is logged once.
    fontTried_ = true;
    // Built aside and moved to font_ at the very end, so a non-null font_ means a usable font. The
    // move leaves the Font at its heap address, which keeps info's pointer valid.
    auto font = std::make_unique<Font>();
    try {
        std::optional<std::string> bytes = Resources::ReadFile(fontFile_);
        if (!bytes) {
            Log::Error("cannot load the font " + fontFile_,
                       "no such font in " + Resources::Where() + "; texts show as boxes");
            return false;
        }
        font->bytes = std::move(*bytes);
    } catch (const std::exception& e) {
        Log::Error("cannot load the font " + fontFile_,
                   std::string(e.what()) + "; texts show as boxes");
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
    if (!stbtt_InitFont(&font->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("cannot load the font " + fontFile_, "not a TrueType font; texts show as boxes");
        return false;
    }
    font_ = std::move(font);
    return true;
}

bool WebText::FontBroken() {
    return !OpenFont();
}

// Each line is laid out on the font's baseline; the picture is as wide as the widest line and
// as high as the lines, and white with the glyphs' coverage as its opacity.
GlTexture WebText::Make(std::string_view text, int pixelSize, int align) {
    // Needs an open font, which Get has checked.
    const stbtt_fontinfo& info = font_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // descent is negative below the baseline, so subtracting it adds. With ascent 1600, descent
    // -400, gap 200 and scale 1/64, a line is 32 high and the step 35; three lines take 32 + 2 *
    // 35 = 102.
    const int lineHeight = static_cast<int>(std::ceil((ascent - descent) * scale));
    const int lineStep = static_cast<int>(std::ceil((ascent - descent + gap) * scale));
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<float> widths;
    for (std::string_view line : lines)
        widths.push_back(LineWidth(*font_, line, scale));
    const int w =
        std::max(1, static_cast<int>(std::ceil(*std::max_element(widths.begin(), widths.end()))));
    const int h = std::max(1, lineHeight + lineStep * static_cast<int>(lines.size() - 1));
    std::vector<uint8_t> alpha(size_t(w) * h, 0);
    std::vector<uint8_t> glyphPixels;
    for (size_t l = 0; l < lines.size(); ++l) {
        // In a picture 100 wide, a line of 60 starts at 0 (left), 40 (right) or 20 (centre).
        float x = align < 0 ? 0 : align > 0 ? w - widths[l] : (w - widths[l]) * 0.5f;
        const int baseline =
            static_cast<int>(l) * lineStep + static_cast<int>(std::round(ascent * scale));
        int previous = 0;
        for (size_t i = 0; i < lines[l].size();) {
            const int glyph = font_->Glyph(NextCodePoint(lines[l], i));
            if (previous) x += stbtt_GetGlyphKernAdvance(&info, previous, glyph) * scale;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The glyph is rasterised at the pen's fraction and placed at its whole part: x =
            // 12.75 gives shift 0.75 and column 12.
            const float shift = x - std::floor(x);
            stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, shift, 0, &x0, &y0, &x1,
                                            &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyphPixels.assign(size_t(gw) * gh, 0);
                stbtt_MakeGlyphBitmapSubpixel(&info, glyphPixels.data(), gw, gh, gw, scale, scale,
                                              shift, 0, glyph);
                const int left = static_cast<int>(std::floor(x)) + x0, top = baseline + y0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = left + gx, py = top + gy;
                        // A glyph may reach beyond its advance or the line's height; what falls
                        // outside the picture is cut off.
                        if (px < 0 || px >= w || py < 0 || py >= h) continue;
                        uint8_t& a = alpha[size_t(py) * w + px];
                        // Neighbouring glyph boxes can overlap; the maximum keeps the earlier
                        // glyph's pixels where the later box is empty.
                        a = std::max(a, glyphPixels[size_t(gy) * gw + gx]);
                    }
            }
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            x += advance * scale;
            previous = glyph;
        }
    }
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i)
        rgba[i * 4 + 3] = alpha[i];
    return WebTextures::Upload(rgba.data(), w, h, true);
}

GlTexture WebText::Get(std::string_view text, int pixelSize, int align) {
    if (text.empty() || !OpenFont()) return {};
    // Clamped before the key is made, so sizes 400 and 1000 share one texture.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    align = align < 0 ? -1 : align > 0 ? 1 : 0;
    // Alignment only changes texts of several lines; one-line texts share a texture.
    if (text.find('\n') == std::string_view::npos) align = 0;
    // The numbers come first, as in "24:0:Score", so colons or digits in the text cannot make two
    // keys collide.
    std::string key = std::to_string(pixelSize) + ":" + std::to_string(align) + ":";
    key.append(text);
    auto it = textures_.find(key);
    if (it == textures_.end())
        it = textures_.emplace(std::move(key), Entry{Make(text, pixelSize, align), 0}).first;
    // Needed for new entries too: left at 0, one could be dropped by the next EndFrame.
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void WebText::EndFrame() {
    ++frame_;
    if (textures_.size() <= kKeepTextures) return;
    std::erase_if(textures_, [&](auto& entry) {
        // An entry last used in frame 100 stays through 220 and goes at 221. Recently used entries
        // stay even above kKeepTextures.
        if (entry.second.lastUsed + kUnusedFrames >= frame_) return false;
        if (entry.second.texture.id) glDeleteTextures(1, &entry.second.texture.id);
        return true;
    });
}

// The font stays open, so a later Get simply draws its text again.
void WebText::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture.id) glDeleteTextures(1, &entry.texture.id);
    textures_.clear();
}

}  // namespace Platform
