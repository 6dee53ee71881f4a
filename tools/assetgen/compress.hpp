#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::assetgen {

// Brotli at quality 11 with a 22-bit window, the same settings for every kind of file.
Result<std::vector<std::uint8_t>> brotli_compress(std::span<const std::uint8_t> plain);

}  // namespace zorv::assetgen
