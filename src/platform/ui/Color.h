#pragma once
// An RGBA colour with float channels from 0 to 1.

namespace Platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black(float alpha = 1) { return {0, 0, 0, alpha}; }
    // From 0xRRGGBB and an opacity.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
};

}  // namespace Platform
