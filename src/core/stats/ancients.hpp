#pragma once
// The blessings offered at ancient nodes: how often each was offered, chosen and won with,
// an Elo rating of each against the others offered beside it, and the act in which each
// ancient is met most often.
#include <cstdint>
#include <string>
#include <string_view>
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

  // Adds the tallies and encounters of runs that come after this share's runs.
  void merge(const AncientTallies& later);

 private:
  struct Blessing {
    std::uint32_t offered = 0, picked = 0, wins_when_picked = 0;
    Blessing& operator+=(const Blessing& other) {
      offered += other.offered;
      picked += other.picked;
      wins_when_picked += other.wins_when_picked;
      return *this;
    }
  };
  // A rated meeting, its texts as places in texts_; its offered blessings are
  // offered_[first, first + count).
  struct Encounter {
    std::uint32_t ancient = 0, character = 0, chosen = 0;
    std::uint32_t first = 0, count = 0;
  };
  std::uint32_t keep(const Id& text) { return texts_.place({text}); }

  OrderedTally<std::uint32_t, Id, std::uint32_t> acts_;                     // ancient, act index
  OrderedTally<Blessing, Id, Id, Id> blessings_;  // ancient, blessing, character
  std::vector<Encounter> encounters_;
  std::vector<std::uint32_t> offered_;
  OrderedTally<char, Id> texts_;  // the encounters' texts, each held once
};

}  // namespace zorv::stats
