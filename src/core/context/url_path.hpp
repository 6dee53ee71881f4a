#pragma once
// Decoding of URL paths.
#include <string>
#include <string_view>

namespace zorv::context {

// Replaces every "%XX" with its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

// Valid UTF-8 unchanged; each maximal invalid subpart replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace zorv::context
