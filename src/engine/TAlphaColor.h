#pragma once

#include <cstdint>

// A 32-bit colour, alpha byte first: 0xAARRGGBB, not premultiplied.
using TAlphaColor = uint32_t;

namespace TAlphaColors {
constexpr TAlphaColor White = 0xFFFFFFFFu;
constexpr TAlphaColor Black = 0xFF000000u;
constexpr TAlphaColor Red = 0xFFFF0000u;
}  // namespace TAlphaColors
