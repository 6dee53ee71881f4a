/*
 * Builds the detail page's copy of a run by walking its acts and points and keeping the configured
 * player's share, using the same selection helpers as the summary.
 */
#include "core/cache/run_detail.hpp"

namespace zorv::cache {

RunDetail build_run_detail(const runfile::RunFile& run, std::uint64_t run_key, std::string_view steam_id) {
  // Text that is no number gives none, and both helpers then fall back to the first entry.
  const auto player_id = parse_decimal_u64(steam_id);
  RunDetail detail;
  detail.summary = build_run_summary(run, run_key, steam_id);
  if (const runfile::Player* player = configured_player(run, player_id)) detail.players.push_back(*player);

  detail.map_point_history.reserve(run.map_point_history.size());
  for (const auto& act : run.map_point_history) {
    auto& points = detail.map_point_history.emplace_back();
    points.reserve(act.size());
    for (const auto& point : act) {
      // A point without stats is still added, so act and point positions match the run's.
      runfile::MapPoint& copy = points.emplace_back();
      copy.map_point_type = point.map_point_type;
      copy.rooms = point.rooms;
      if (const runfile::PlayerStats* stats = configured_stats(point, player_id)) copy.player_stats.push_back(*stats);
    }
  }
  return detail;
}

}  // namespace zorv::cache
