#pragma once
// The statistics answer for a set of runs: a pure function of the runs and the configured
// Steam id, run with no lock held on copies the caller took.
#include <span>
#include <string_view>

#include "core/cache/run_summary.hpp"
#include "core/runfile/run_file.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

// `summaries[i]` is the summary of `*runs[i]`.
StatsSummary compute_statistics(std::span<const cache::RunSummary> summaries,
                                std::span<const runfile::RunFile* const> runs, std::string_view steam_id);

}  // namespace zorv::stats
