#pragma once
// Decoding of URL paths.
#include <optional>
#include <string>
#include <string_view>

namespace zorv::context {

// Replaces every "%XX" with its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

// What makes a request path unfit to name a file, or nothing when it is fit: once decoded
// it holds a NUL (which would cut the name short wherever it reaches a C string) or bytes
// that are not UTF-8 (asset names are UTF-8 text). The hosts refuse such a path instead of
// serving whatever a lossy reading would pick.
std::optional<std::string> request_path_fault(std::string_view path);

}  // namespace zorv::context
