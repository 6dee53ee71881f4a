#pragma once
// One run as the detail page shows it: its summary, the configured player alone and the
// map point history with each point's stats reduced to that player.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/json/record.hpp"
#include "core/runfile/map_point.hpp"
#include "core/runfile/run_file.hpp"

namespace zorv::cache {

struct RunDetail {
  RunSummary summary;
  std::vector<runfile::Player> players;  // the configured player, or none for a run without players
  std::vector<std::vector<runfile::MapPoint>> map_point_history;

  friend bool operator==(const RunDetail&, const RunDetail&) = default;
};
constexpr auto describe(json::Tag<RunDetail>) {
  return json::record<RunDetail>("RunDetail", json::field("summary", &RunDetail::summary),
                                 json::field("players", &RunDetail::players),
                                 json::field("map_point_history", &RunDetail::map_point_history));
}

// Copies only the chosen player and one stats entry per point. Cannot fail.
RunDetail build_run_detail(const runfile::RunFile& run, std::uint64_t run_key, std::string_view steam_id);

}  // namespace zorv::cache
