#include "core/stats/command.hpp"

#include <vector>

#include "core/cache/commands.hpp"
#include "core/stats/compute.hpp"

namespace zorv::stats {

Result<StatsSummary> get_stats_summary(const cache::RunCache& cache, const std::optional<cache::StatsFilter>& filter) {
  const auto config = cache.current_config();
  if (!config) return fail(cache::kNoConfiguration);

  const cache::StatsFilter everything;
  const cache::FilteredRuns copies = cache.read_runs([&](const cache::RunStore& store) {
    return cache::filtered_runs(store.by_key, filter ? *filter : everything,
                                [](const auto& entry) -> const cache::CachedRun& { return entry.second; });
  });

  // The run files are shared, never changed after loading: the pointers stay valid for as
  // long as `copies` holds them, whatever the watcher does to the cache meanwhile.
  std::vector<const runfile::RunFile*> runs;
  runs.reserve(copies.runs.size());
  for (const auto& [key, run] : copies.runs) runs.push_back(run.get());
  return compute_statistics(copies.summaries, runs, config->steam_id);
}

}  // namespace zorv::stats
