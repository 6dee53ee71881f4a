// The run cache on a generated corpus: population throughput (listing, reading, parsing,
// summaries and the sort, as the application does it), the memory of the filled cache,
// the run page, the statistics summary (its computation, and the computation with the JSON
// text the command answers with) and the run detail as fractions of a population, and the
// delay from a closed new run file to the "runs-updated" event. bench/cache_run.sh drives it and sets
// the figures beside Node's JSON.parse of the same bytes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cache/commands.hpp"
#include "core/cache/population.hpp"
#include "core/cache/stats_filter.hpp"
#include "core/json/record.hpp"
#include "core/runfile/history.hpp"
#include "core/stats/command.hpp"
#include "core/stats/compute.hpp"
#include "core/util/diagnostics.hpp"
#include "corpus.hpp"
#include "platform/linux/inotify_watcher.hpp"
#include "runs_updated.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

template <class F>
double best_of(int passes, F&& f) {
  double best = 1e300;
  for (int i = 0; i < passes; ++i) {
    const auto start = Clock::now();
    f();
    best = std::min(best, seconds_since(start));
  }
  return best;
}

template <class F>
double median_of(int passes, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < passes; ++i) {
    const auto start = Clock::now();
    f();
    times.push_back(seconds_since(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const char* folder_env = std::getenv("ZORV_BENCH_CORPUS");
  if (folder_env == nullptr || *folder_env == '\0') {
    std::fprintf(stderr, "set ZORV_BENCH_CORPUS to a folder made by bench/gen_corpus.py\n");
    return 2;
  }
  const fs::path folder = folder_env;
  auto listed = zorv::runfile::list_run_files_in(folder);
  if (!listed || listed->empty()) {
    std::fprintf(stderr, "no run files in %s\n", folder.c_str());
    return 2;
  }
  std::size_t bytes = 0;
  for (const auto& path : *listed) bytes += fs::file_size(path);
  zorv::diag::set_sink([](std::string_view) {});  // the per-population lines would swamp the figures

  const zorv::settings::AppConfig config{"", "", folder.string()};
  auto app = std::make_shared<zorv::bench::RunsUpdatedCounter>();
  zorv::cache::RunCache cache;
  cache.set_watcher_factory(std::make_shared<zorv::platform::InotifyWatcherFactory>());

  // The first population also shows what the filled cache holds.
  const std::size_t heap_before = zorv::bench::heap_in_use();
  const std::size_t rss_before = zorv::bench::resident_bytes();
  if (auto filled = zorv::cache::populate_cache(cache, config, app); !filled) {
    std::fprintf(stderr, "population failed: %s\n", filled.error().c_str());
    return 1;
  }
  const double heap = static_cast<double>(zorv::bench::heap_in_use() - heap_before);
  const double rss = static_cast<double>(zorv::bench::resident_bytes() - rss_before);
  const std::size_t runs = cache.sorted_summaries().size();

  const double populate = best_of(3, [&] {
    if (!zorv::cache::populate_cache(cache, config, app)) std::exit(1);
  });
  const double page = best_of(5, [&] {
    auto answer = zorv::cache::get_runs_page(cache, std::nullopt);
    if (!answer || answer->total != runs) std::exit(1);
  });
  // get_stats_summary as the command runs it (configuration, copies of the runs that pass
  // the filter, the computation), then with the JSON text it answers with; every answer
  // must be the same bytes.
  const double stats = median_of(7, [&] {
    auto answer = zorv::stats::get_stats_summary(cache, std::nullopt);
    if (!answer || answer->total_runs != runs) std::exit(1);
  });
  std::string first_answer;
  const double stats_json = median_of(7, [&] {
    auto answer = zorv::stats::get_stats_summary(cache, std::nullopt);
    if (!answer) std::exit(1);
    std::string text = zorv::json::write_compact(*answer);
    if (first_answer.empty()) first_answer = std::move(text);
    else if (text != first_answer) {
      std::fprintf(stderr, "get_stats_summary answered different bytes for the same runs\n");
      std::exit(1);
    }
  });
  // The computation alone on one thread, over copies taken once: what the threads save.
  const double stats_one_thread = [&] {
    const zorv::cache::FilteredRuns copies = cache.read_runs([](const zorv::cache::RunStore& store) {
      return zorv::cache::filtered_runs(store.by_key, zorv::cache::StatsFilter{},
                                        [](const auto& entry) -> const zorv::cache::CachedRun& { return entry.second; });
    });
    std::vector<const zorv::runfile::RunFile*> files;
    for (const auto& [key, run] : copies.runs) files.push_back(run.get());
    return median_of(5, [&] {
      if (zorv::stats::compute_statistics(copies.summaries, files, config.steam_id, 1).total_runs != runs) std::exit(1);
    });
  }();
  const auto keys = [&] {
    std::vector<std::uint64_t> all;
    for (const auto& summary : cache.sorted_summaries()) all.push_back(summary.timestamp);
    return all;
  }();
  const double detail = best_of(5, [&] {
    for (std::size_t i = 0; i < keys.size(); i += std::max<std::size_t>(1, keys.size() / 100))
      if (!zorv::cache::get_run_detail(cache, keys[i])) std::exit(1);
  }) / static_cast<double>((keys.size() + std::max<std::size_t>(1, keys.size() / 100) - 1) /
                           std::max<std::size_t>(1, keys.size() / 100));

  // The watcher: a copy of the largest file written whole under a new key, timed from its
  // close to the event; then removed again.
  const fs::path largest = *std::max_element(listed->begin(), listed->end(), [](const fs::path& a, const fs::path& b) {
    return fs::file_size(a) < fs::file_size(b);
  });
  std::string text;
  {
    std::ifstream in(largest, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<double> delays;
  for (std::uint64_t key = 4'000'000'000; key < 4'000'000'005; ++key) {
    const fs::path fresh = folder / (std::to_string(key) + ".run");
    int seen = app->count();
    Clock::time_point closed;
    {
      std::ofstream out(fresh, std::ios::binary);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      out.close();
      closed = Clock::now();
    }
    // A file written in several pieces is announced once per piece (each a failed or
    // partial load until the last): the delay runs to the announcement that loaded it.
    while (auto at = app->wait_past(seen, std::chrono::seconds(5))) {
      seen = app->count();
      if (cache.cached_run(key)) {
        delays.push_back(std::chrono::duration<double>(*at - closed).count());
        break;
      }
    }
    seen = app->count();
    fs::remove(fresh);
    (void)app->wait_past(seen, std::chrono::seconds(5));
  }
  std::sort(delays.begin(), delays.end());

  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf("{\"runs\":%zu,\"corpus_mb\":%.2f,\"populate_s\":%.4f,\"populate_mb_per_s\":%.1f,"
              "\"heap_mb\":%.1f,\"heap_x\":%.3f,\"resident_mb\":%.1f,\"resident_x\":%.3f,"
              "\"page_s\":%.6f,\"stats_s\":%.6f,\"stats_json_s\":%.6f,\"stats_one_thread_s\":%.6f,"
              "\"stats_json_mb\":%.3f,\"detail_s\":%.7f,\"watch_delay_ms\":%.3f}\n",
              runs, mb, populate, mb / populate, heap / 1e6, heap / static_cast<double>(bytes), rss / 1e6,
              rss / static_cast<double>(bytes), page, stats, stats_json, stats_one_thread,
              static_cast<double>(first_answer.size()) / 1e6, detail,
              delays.empty() ? -1.0 : delays[delays.size() / 2] * 1e3);
  return 0;
}
