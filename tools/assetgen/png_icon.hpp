#pragma once
// The default window icon: a PNG decoded at build time into raw pixels.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::assetgen {

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Any PNG colour type and depth: palettes, grey and 16-bit samples are expanded to eight-bit
// RGBA, and pictures without alpha become opaque.
Result<RgbaImage> decode_png(std::span<const std::uint8_t> png);

// The icon must be exactly 32 x 32.
Result<RgbaImage> decode_icon_png(std::span<const std::uint8_t> png);

// C++ source defining zorv::context::DEFAULT_WINDOW_ICON with the pixels.
std::string emit_icon_cpp(const RgbaImage& icon);

}  // namespace zorv::assetgen
