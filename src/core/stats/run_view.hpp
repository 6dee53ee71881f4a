#pragma once
// What every statistic needs to know of one run file while it is walked: its result (a won
// run counts as won even when also marked abandoned), the configured player and that
// player's character, and which entry of a map point's player_stats is the player's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/cache/run_summary.hpp"
#include "core/runfile/map_point.hpp"
#include "core/runfile/run_file.hpp"

namespace zorv::stats {

inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLoss = "loss";
inline constexpr std::string_view kAbandon = "abandon";

std::string_view result_text(runfile::RunResult result);

// How the tallies key a record's id: an interned id as itself, a plain text by its content.
using RecordText = std::remove_cvref_t<decltype(runfile::Player::character)>;
using Id = std::conditional_t<std::is_same_v<RecordText, std::string>, std::string_view, RecordText>;

struct RunView {
  const runfile::RunFile& run;
  std::string_view result;                    // kWin, kLoss or kAbandon
  const runfile::Player* player;              // the configured player; nullptr for a run without players
  std::string_view character;                 // the configured player's character, or empty
  Id character_id;                            // the same, as tallies key it
  std::optional<std::uint64_t> steam_number;  // the configured Steam id as a number, if it is one
};

RunView view_run(const runfile::RunFile& run, std::optional<std::uint64_t> steam_number);

// The entry of `point.player_stats` for the configured player: the first whose player_id
// is the configured number, else the first; nullptr when the list is empty.
inline const runfile::PlayerStats* configured_entry(const runfile::MapPoint& point, const RunView& view) {
  return cache::configured_stats(point, view.steam_number);
}

// part / whole * 100 in that order (the order shows in the last digit); 0.0 for no whole.
double percent(std::uint32_t part, std::uint32_t whole);

}  // namespace zorv::stats
