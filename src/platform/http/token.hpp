#pragma once
// The per-start secret that every call and the event stream must present.
#include <string>
#include <string_view>

#include "core/util/result.hpp"

namespace zorv::http {

inline constexpr std::size_t kTokenBytes = 32;

// 32 bytes from the kernel's random source as 64 lowercase hex digits.
Result<std::string> make_token();

// Compares in time that depends only on the expected token's length, so a peer learns
// nothing about how much of a guess was right.
bool token_matches(std::string_view expected, std::string_view presented);

}  // namespace zorv::http
