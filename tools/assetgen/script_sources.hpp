#pragma once
// Content-security-policy sources of the frontend's scripts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::assetgen {

// "'sha256-<base64 of the SHA-256 digest>'" of the given bytes.
std::string sha256_source(std::span<const std::uint8_t> bytes);

// True when `a` sorts before `b` comparing ASCII letters as capitals (so "_" follows the
// letters); paths equal under that rule fall back to plain byte order to stay deterministic.
bool script_path_less(std::string_view a, std::string_view b);

bool is_script_path(std::string_view path);

}  // namespace zorv::assetgen
