#pragma once
// HP and gold per act by result, and the duration of every run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/runfile/map_point.hpp"
#include "core/stats/keys.hpp"
#include "core/stats/run_view.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

class ResourceTallies {
 public:
  // An act of one run is walked as start_act, add_point for each point with a configured
  // entry, end_act.
  void start_act();
  void add_point(const runfile::PlayerStats& entry);
  // Folds the act's sums into the tallies unless the run was abandoned or the act had no
  // counted point.
  void end_act(std::uint32_t act_index, std::string_view result);
  void add_duration(const RunView& run);

  // hp_by_act and gold_by_act ordered, run_durations as appended.
  void build(StatsSummary& out);

  // Adds the tallies of runs that come after this share's runs.
  void merge(const ResourceTallies& later);

 private:
  struct ActSums {
    double hp = 0.0, gained = 0.0, spent = 0.0, lost = 0.0, stolen = 0.0;
    std::uint32_t points = 0;
  };
  // Floating-point sums depend on the order of their terms, so each (act index, result)
  // keeps every run's act sums, in run order, and they are added up once all shares are in.
  struct Acts {
    std::vector<ActSums> runs;
    Acts& operator+=(const Acts& later) {
      runs.insert(runs.end(), later.runs.begin(), later.runs.end());
      return *this;
    }
  };
  ActSums act_;
  OrderedTally<Acts, std::uint32_t, std::string_view> acts_;  // act index, result
  std::vector<RunDurationRow> durations_;
};

}  // namespace zorv::stats
