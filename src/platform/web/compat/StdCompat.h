#pragma once
// What the web build's standard library lacks: std::bit_cast, and floating-point std::to_chars
// and std::from_chars with the same characters as the standard ones, made with printf and strtod in
// the C locale. A precision gives printf's %.*e, %.*f or %.*g; without one the text is the shortest
// that reads back as the same value, in fixed or scientific notation, whichever is shorter.
// The web build includes this in every file; elsewhere it is empty.

#ifdef __EMSCRIPTEN__

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Platform::CharConv {

template <class T>
T Parse(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T>
inline constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;

// printf into [first, last); the end of the text, or nullptr when it does not fit.
template <class T>
char* Print(char* first, char* last, const char* format, int precision, T value) {
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, format, precision, double(value));
    if (n < 0 || n >= int(sizeof buffer) || n > last - first) return nullptr;
    std::memcpy(first, buffer, size_t(n));
    return first + n;
}

inline std::to_chars_result Result(char* end, char* last) {
    if (!end) return {last, std::errc::value_too_large};
    return {end, std::errc{}};
}

// The fewest significant digits that read back as value, and its decimal exponent.
template <class T>
int ShortestDigits(T value, int& exponent) {
    char buffer[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
        if (digits >= kMaxDigits<T> || Parse<T>(buffer, nullptr) == value) {
            exponent = std::atoi(std::strchr(buffer, 'e') + 1);
            return digits;
        }
    }
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format fmt) {
    if (value != value || value - value != value - value)  // nan or infinity: printf's words
        return Result(Print(first, last, "%.*g", 0, value), last);
    int exponent = 0;
    const int digits = value == 0 ? 1 : ShortestDigits(value, exponent);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[400], scientific[64];
    char* fixedEnd = Print(fixed, fixed + sizeof fixed, "%.*f", decimals, value);
    char* scientificEnd =
        Print(scientific, scientific + sizeof scientific, "%.*e", digits - 1, value);
    const char* text = fixed;
    const char* end = fixedEnd;
    if (fmt == std::chars_format::scientific ||
        (fmt == std::chars_format::general && scientificEnd - scientific < fixedEnd - fixed)) {
        text = scientific;
        end = scientificEnd;
    }
    if (end - text > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size_t(end - text));
    return {first + (end - text), std::errc{}};
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    // No leading space, plus sign or hexadecimal prefix, as the standard one takes none.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool hexPrefix = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (p == last || *p == ' ' || *p == '+' || (*p >= '\t' && *p <= '\r') || hexPrefix)
        return {first, std::errc::invalid_argument};
    char buffer[512];
    const size_t n =
        size_t(last - first) < sizeof buffer - 1 ? size_t(last - first) : sizeof buffer - 1;
    std::memcpy(buffer, first, n);
    buffer[n] = 0;
    char* end = nullptr;
    errno = 0;
    const T parsed = Parse<T>(buffer, &end);
    if (end == buffer) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - buffer), std::errc::result_out_of_range};
    value = parsed;
    return {first + (end - buffer), std::errc{}};
}

}  // namespace Platform::CharConv

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast between types of different sizes");
    return __builtin_bit_cast(To, from);
}
#endif

#define KOLVAR_FLOAT_CHARCONV(T)                                                          \
    inline to_chars_result to_chars(char* first, char* last, T value) {                   \
        return Platform::CharConv::Shortest(first, last, value, chars_format::general);   \
    }                                                                                     \
    inline to_chars_result to_chars(char* first, char* last, T value, chars_format fmt) { \
        return Platform::CharConv::Shortest(first, last, value, fmt);                     \
    }                                                                                     \
    inline to_chars_result to_chars(char* first, char* last, T value, chars_format fmt,   \
                                    int precision) {                                      \
        const char* format = fmt == chars_format::scientific ? "%.*e"                     \
                             : fmt == chars_format::fixed    ? "%.*f"                     \
                             : fmt == chars_format::hex      ? "%.*a"                     \
                                                             : "%.*g";                         \
        return Platform::CharConv::Result(                                                \
            Platform::CharConv::Print(first, last, format, precision, value), last);      \
    }                                                                                     \
    inline from_chars_result from_chars(const char* first, const char* last, T& value,    \
                                        chars_format = chars_format::general) {           \
        return Platform::CharConv::Read(first, last, value);                              \
    }

KOLVAR_FLOAT_CHARCONV(float)
KOLVAR_FLOAT_CHARCONV(double)
#undef KOLVAR_FLOAT_CHARCONV

}  // namespace std

#endif  // __EMSCRIPTEN__
