#pragma once
// Pieces of generated C++ source.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zorv::assetgen {

// `std::string_view{"...", N}` for any bytes: non-printable bytes, quotes and backslashes
// are written as three-digit octal escapes, so no escape can swallow a following digit.
std::string cpp_string_view(std::string_view bytes);

// "static const std::uint8_t <name>[] = {...};" with decimal values, a fixed number per line.
void append_byte_array(std::string& out, std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace zorv::assetgen
