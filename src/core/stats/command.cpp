#include "core/stats/command.hpp"

#include <memory>
#include <vector>

#include "core/cache/commands.hpp"
#include "core/stats/compute.hpp"

namespace zorv::stats {
namespace {

// The fields of a summary that the statistics read. A whole copy would duplicate every
// list and text of every run (modifiers, acts, badges, seed...) while the lock is held,
// and take longer than the statistics themselves.
cache::RunSummary counted_fields(const cache::RunSummary& summary) {
  cache::RunSummary copy;
  copy.timestamp = summary.timestamp;
  copy.character = summary.character;
  copy.ascension = summary.ascension;
  copy.result = summary.result;
  copy.win = summary.win;
  copy.killed_by = summary.killed_by;
  copy.killed_by_type = summary.killed_by_type;
  copy.last_act = summary.last_act;
  copy.final_max_hp = summary.final_max_hp;
  copy.run_time = summary.run_time;
  return copy;
}

struct Counted {
  std::vector<cache::RunSummary> summaries;
  std::vector<std::shared_ptr<const runfile::RunFile>> runs;
};

}  // namespace

Result<StatsSummary> get_stats_summary(const cache::RunCache& cache, const std::optional<cache::StatsFilter>& filter) {
  const auto config = cache.current_config();
  if (!config) return fail(cache::kNoConfiguration);

  // The runs that pass, in the order of the cache's map, as filtered_runs takes them.
  const cache::StatsFilter everything;
  const cache::StatsFilter& applied = filter ? *filter : everything;
  const Counted copies = cache.read_runs([&](const cache::RunStore& store) {
    Counted out;
    out.summaries.reserve(store.by_key.size());
    out.runs.reserve(store.by_key.size());
    for (const auto& [key, cached] : store.by_key) {
      if (!cache::run_passes(applied, cached.summary)) continue;
      out.summaries.push_back(counted_fields(cached.summary));
      out.runs.push_back(cached.run);
    }
    return out;
  });

  // The run files are shared, never changed after loading: the pointers stay valid for as
  // long as `copies` holds them, whatever the watcher does to the cache meanwhile.
  std::vector<const runfile::RunFile*> runs;
  runs.reserve(copies.runs.size());
  for (const auto& run : copies.runs) runs.push_back(run.get());
  return compute_statistics(copies.summaries, runs, config->steam_id);
}

}  // namespace zorv::stats
