#pragma once
// The blessings offered at ancient nodes: how often each was offered, chosen and won with,
// an Elo rating of each against the others offered beside it, and the act in which each
// ancient is met most often.
#include <cstdint>
#include <string>
#include <vector>

#include "core/runfile/map_point.hpp"
#include "core/stats/keys.hpp"
#include "core/stats/run_view.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

class AncientTallies {
 public:
  // One map point of act `act_index`, with its configured entry or nullptr. Points that
  // are no ancient node add nothing.
  void count_node(const RunView& run, std::uint32_t act_index, const runfile::MapPoint& point,
                  const runfile::PlayerStats* entry);

  void build_stats(StatsSummary& out);  // ancient_stats, ordered
  // Rates the collected encounters in the order they were met; ancient_elos, ordered.
  void rate(StatsSummary& out);
  void build_acts(StatsSummary& out);  // ancient_acts, ordered

 private:
  struct Blessing {
    std::uint32_t offered = 0, picked = 0, wins_when_picked = 0;
  };
  struct Encounter {
    std::string ancient;
    std::string character;
    std::vector<std::string> offered;
    std::string chosen;
  };
  Tally<std::uint32_t, std::string, std::uint32_t> acts_;             // ancient, act index
  Tally<Blessing, std::string, std::string, std::string> blessings_;  // ancient, blessing, character
  std::vector<Encounter> encounters_;
};

}  // namespace zorv::stats
