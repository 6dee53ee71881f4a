#pragma once
#include <cstddef>
#include <cstdint>

namespace zorv::context {

// Raw straight-alpha RGBA pixels, rows top to bottom.
struct Icon {
  const std::uint8_t* rgba;
  std::uint32_t width;
  std::uint32_t height;
  std::size_t size() const { return static_cast<std::size_t>(width) * height * 4; }
};

// 32 x 32, made at build time from icons/32x32.png (defined in the generated source).
extern const Icon DEFAULT_WINDOW_ICON;

}  // namespace zorv::context
