#pragma once
// Decoding of URL paths.
#include <string>
#include <string_view>

namespace zorv::context {

// Replaces every "%XX" with its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

}  // namespace zorv::context
