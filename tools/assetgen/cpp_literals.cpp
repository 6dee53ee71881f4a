/*
 * Turns raw bytes into C++ source text, either as a string_view expression or as a byte array
 * definition appended to the caller's text.
 */
#include "cpp_literals.hpp"

namespace zorv::assetgen {

std::string cpp_string_view(std::string_view bytes) {
  std::string out = "std::string_view{\"";
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    // The question mark is escaped too, so that no trigraph can form.
    if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += c;
    } else {
      out += '\\';
      // Three octal digits, high bits first: a newline, value 10, becomes \012.
      out += static_cast<char>('0' + ((u >> 6) & 7));
      out += static_cast<char>('0' + ((u >> 3) & 7));
      out += static_cast<char>('0' + (u & 7));
    }
  }
  // The explicit length keeps zero bytes inside the view, where a bare literal would end at the
  // first one.
  out += "\", " + std::to_string(bytes.size()) + "}";
  return out;
}

void append_byte_array(std::string& out, std::string_view name, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kPerLine = 32;
  out += "static const std::uint8_t ";
  out += name;
  out += "[" + std::to_string(bytes.size()) + "] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % kPerLine == 0) out += "\n";
    out += std::to_string(bytes[i]);
    out += ',';
  }
  out += "\n};\n";
}

}  // namespace zorv::assetgen
