#pragma once
// The body of get_stats_summary: configuration first, then copies of the runs that pass the
// filter, then the computation on those copies with no lock held.
#include <optional>

#include "core/cache/run_cache.hpp"
#include "core/cache/stats_filter.hpp"
#include "core/stats/summary.hpp"
#include "core/util/result.hpp"

namespace zorv::stats {

// `filter` none: every run passes.
Result<StatsSummary> get_stats_summary(const cache::RunCache& cache, const std::optional<cache::StatsFilter>& filter);

}  // namespace zorv::stats
