#pragma once
// The run commands' bodies. Each reads the configuration first and the runs afterwards,
// one lock at a time, and computes its answer on copies with no lock held.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cache/run_cache.hpp"
#include "core/cache/run_detail.hpp"
#include "core/cache/run_queries.hpp"
#include "core/cache/stats_filter.hpp"
#include "core/json/value.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {

inline constexpr const char* kNoConfiguration = "No configuration found. Please run initialization first.";

Result<std::vector<RunSummary>> get_all_runs(const RunCache& cache);
// `filter` none: every run passes.
Result<RunsPage> get_runs_page(const RunCache& cache, const std::optional<StatsFilter>& filter);
// What the frame and the statistics page need of the run list, without the list itself:
// the run keys newest first (the order the run pages step through), and the filter bar's
// values over all cached runs, the `filter_options` of get_runs_page.
Result<std::vector<std::uint64_t>> get_run_keys(const RunCache& cache);
Result<FilterOptions> get_filter_options(const RunCache& cache);
Result<std::vector<RunSummary>> get_runs_for_relic(const RunCache& cache, std::string_view relic_id);
// From the cache, else from the run's file in the configured history folder.
Result<RunDetail> get_run_detail(const RunCache& cache, std::uint64_t run_key);
// The run file's whole content, read afresh through the configuration on disk.
Result<json::Value> get_raw_run_data(std::uint64_t run_key);

}  // namespace zorv::cache
