#include "core/context/media_type.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace zorv::context {
namespace {

bool starts_with(std::span<const std::uint8_t> body, std::size_t at, std::string_view magic) {
  if (body.size() < at + magic.size()) return false;
  return std::equal(magic.begin(), magic.end(), body.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::span<const std::uint8_t> body, std::size_t at, std::string_view word) {
  if (body.size() < at + word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower(static_cast<char>(body[at + i])) != word[i]) return false;
  }
  return true;
}

// A page: "<!doctype html" or "<html" after an optional byte-order mark and white space.
bool looks_like_html(std::span<const std::uint8_t> body) {
  std::size_t at = starts_with(body, 0, "\xEF\xBB\xBF") ? 3 : 0;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\t' || body[at] == '\n' || body[at] == '\r' ||
                              body[at] == '\f')) {
    ++at;
  }
  for (std::string_view word : {std::string_view("<!doctype html"), std::string_view("<html")}) {
    if (!starts_with_ignoring_case(body, at, word)) continue;
    // The tag name must end here: "<htmlfoo" is not a page.
    const std::size_t end = at + word.size();
    if (end == body.size()) return true;
    const std::uint8_t next = body[end];
    if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\f') return true;
  }
  return false;
}

struct Signature {
  std::size_t offset;
  std::string_view magic;
  std::string_view type;
};

// std::string_view literals with embedded NULs need their lengths spelled out.
constexpr std::array kSignatures{
    Signature{0, std::string_view("\x89PNG\r\n\x1a\n", 8), "image/png"},
    Signature{0, std::string_view("\xFF\xD8\xFF", 3), "image/jpeg"},
    Signature{0, "GIF87a", "image/gif"},
    Signature{0, "GIF89a", "image/gif"},
    Signature{0, std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
    Signature{0, "wOFF", "font/woff"},
    Signature{0, "wOF2", "font/woff2"},
    Signature{0, "OTTO", "font/otf"},
    Signature{0, std::string_view("\x00\x01\x00\x00\x00", 5), "font/ttf"},
    Signature{0, std::string_view("\x00" "asm", 4), "application/wasm"},
    Signature{0, "%PDF-", "application/pdf"},
    Signature{4, "ftypavif", "image/avif"},
};

}  // namespace

std::optional<std::string_view> sniff_media_type(std::span<const std::uint8_t> body) {
  for (const Signature& s : kSignatures) {
    if (starts_with(body, s.offset, s.magic)) return s.type;
  }
  if (starts_with(body, 0, "RIFF") && starts_with(body, 8, "WEBP")) return "image/webp";
  if (looks_like_html(body)) return "text/html";
  return std::nullopt;
}

std::string_view media_type_for_path(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return "text/html";
  std::string ending(path.substr(dot + 1));
  std::transform(ending.begin(), ending.end(), ending.begin(), lower);
  if (ending == "js") return "text/javascript";
  if (ending == "css") return "text/css";
  if (ending == "html") return "text/html";
  if (ending == "json") return "application/json";
  if (ending == "svg") return "image/svg+xml";
  if (ending == "ico") return "image/vnd.microsoft.icon";
  return "text/html";
}

std::string_view media_type_for(std::string_view requested_path, std::span<const std::uint8_t> body) {
  const std::string_view by_path = media_type_for_path(requested_path);
  if (by_path == "image/svg+xml") return by_path;
  return sniff_media_type(body).value_or(by_path);
}

}  // namespace zorv::context
