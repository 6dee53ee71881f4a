#pragma once
// The media type a frontend file is served with.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zorv::context {

// The type the content's leading bytes announce (pictures, fonts, HTML pages, ...); nothing
// for content that has no signature, which includes every kind of plain text.
std::optional<std::string_view> sniff_media_type(std::span<const std::uint8_t> body);

// The type named by the text after the path's last "."; "text/html" when the ending is
// unknown or there is no ".".
std::string_view media_type_for_path(std::string_view path);

// What a request is answered with: the signature where there is one, else the path's ending.
// An ".svg" path is taken at its word, since SVG is text and has no dependable signature.
std::string_view media_type_for(std::string_view requested_path, std::span<const std::uint8_t> body);

}  // namespace zorv::context
