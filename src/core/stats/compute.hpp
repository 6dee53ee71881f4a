#pragma once
// The statistics answer for a set of runs: a pure function of the runs and the configured
// Steam id, run with no lock held on copies the caller took.
#include <span>
#include <string_view>

#include "core/cache/run_summary.hpp"
#include "core/runfile/run_file.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

// `summaries[i]` is the summary of `*runs[i]`. The runs are counted in shares on up to
// `threads` threads, the calling one included (0: as many as the machine has, at most
// eight); the answer is the same for any number.
StatsSummary compute_statistics(std::span<const cache::RunSummary> summaries,
                                std::span<const runfile::RunFile* const> runs, std::string_view steam_id,
                                unsigned threads = 0);

}  // namespace zorv::stats
