#include "core/settings/paths.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace zorv::settings {
namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size()) {
    const auto lead = static_cast<std::uint8_t>(s[at]);
    int need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
    if (lead < 0x80) {
      need = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    for (int i = 1; i <= need; ++i) {
      const std::size_t pos = at + static_cast<std::size_t>(i);
      if (pos >= s.size()) return false;
      const auto b = static_cast<std::uint8_t>(s[pos]);
      if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
    }
    at += static_cast<std::size_t>(need) + 1;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> env_folder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  // An empty value would turn every path relative to the working folder.
  if (text.empty() || !is_utf8(text)) return std::nullopt;
  return std::filesystem::path(std::string(text));
}

Result<std::filesystem::path> app_data_dir() {
  auto base = env_folder("APPDATA");
  if (!base) return fail(std::string(kAppDataMissing));
  return *base / "zorv";
}

std::optional<std::filesystem::path> local_app_data_dir() { return env_folder("LOCALAPPDATA"); }

}  // namespace zorv::settings
