#pragma once
// The start-up failure guard. Every start leaves a marker in the application data folder
// and the frontend removes it once its page has loaded. A marker found at start therefore
// means the previous start never completed; at the second such start in a row the web
// view's data folder is deleted so that the web view begins from a fresh profile.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/util/result.hpp"

namespace zorv::shell {

inline constexpr std::uint32_t kFailureThreshold = 2;

using Clock = std::function<std::chrono::system_clock::time_point()>;

// Runs first in every start, before any window or thread exists. Never fails; it reports
// only through diagnostic lines. `now` gives the time written into the marker.
void check_startup_guard();
void check_startup_guard(const Clock& now);

// $APPDATA/zorv/.startup_pending and $APPDATA/zorv/.failure_count; neither creates anything.
Result<std::filesystem::path> startup_marker_path();
Result<std::filesystem::path> failure_count_path();

// Deletes the counter; every failure is ignored.
void reset_failure_count();
// The body of mark_startup_success: deletes the marker, then the counter, ignoring failures.
void clear_startup_marker();

// The counter file's bytes as a count: white space trimmed at both ends, an optional "+",
// decimal digits within 32 bits. Anything else, invalid UTF-8 included, counts as 0.
std::uint32_t parse_failure_count(std::string_view bytes);

}  // namespace zorv::shell
