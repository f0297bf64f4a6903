#pragma once
#include <cstdio>
#include <cstdlib>

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#endif

namespace Platform {

// The shortest printf precision whose text reads back as the same float. The web
// compiler's library has no floating-point to_chars; this stands in for it there.
inline double ShortestDecimalByPrecision(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

// The shortest decimal that reads back as the same float, as a double, so that 0.3f is
// written to JSON as 0.3 and not 0.30000001192092896.
inline double ShortestDecimal(float value) {
#if defined(__EMSCRIPTEN__)
    return ShortestDecimalByPrecision(value);
#else
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
#endif
}

}  // namespace Platform
