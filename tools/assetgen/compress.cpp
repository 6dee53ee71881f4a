/*
 * Compresses one buffer in a single brotli call and trims the result to its real length.
 */
#include "compress.hpp"

#include <brotli/encode.h>

namespace zorv::assetgen {

Result<std::vector<std::uint8_t>> brotli_compress(std::span<const std::uint8_t> plain) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(plain.size()));
  // A bound of zero means the size calculation overflowed; empty input still gets a non-zero
  // bound.
  if (out.empty()) return fail("input of " + std::to_string(plain.size()) + " bytes is too large for brotli");
  std::size_t written = out.size();
  if (!BrotliEncoderCompress(11, 22, BROTLI_MODE_GENERIC, plain.size(), plain.data(), &written, out.data())) {
    return fail("brotli compression failed");
  }
  out.resize(written);
  return out;
}

}  // namespace zorv::assetgen
