/*
 * Answers queries about the recorded runs, with failures returned as messages. Those that take the
 * cache first require it to have a configuration, then work on its summaries or full runs. The
 * detail of one run falls back to its file when the cache lacks it, while the raw JSON bypasses
 * the cache and goes through the stored configuration to the file on every call.
 */
#include "core/cache/commands.hpp"

#include <filesystem>
#include <string>

#include "core/json/json.hpp"
#include "core/runfile/history.hpp"
#include "core/settings/file_io.hpp"
#include "core/util/utf8.hpp"

namespace zorv::cache {
namespace {

namespace fs = std::filesystem;

Result<settings::AppConfig> required_config(const RunCache& cache) {
  auto config = cache.current_config();
  if (!config) return fail(kNoConfiguration);
  return std::move(*config);
}

// "<history folder>/<key>.run", which must exist (as anything: a folder there fails
// later, when it is read).
Result<fs::path> run_file_path(const settings::AppConfig& config, std::uint64_t run_key) {
  auto folder = runfile::resolve_history_dir(config);
  if (!folder) return fail(folder.error());
  const std::string name = std::to_string(run_key) + ".run";
  fs::path path = *folder / name;
  if (!settings::metadata_readable(path)) return fail("Run file not found: " + name);
  return path;
}

}  // namespace

Result<std::vector<RunSummary>> get_all_runs(const RunCache& cache) {
  // Without a configuration the answer is an error, so callers can tell that state from a history
  // with no runs.
  if (auto config = required_config(cache); !config) return fail(config.error());
  return cache.sorted_summaries();
}

Result<RunsPage> get_runs_page(const RunCache& cache, const std::optional<StatsFilter>& filter) {
  if (auto config = required_config(cache); !config) return fail(config.error());
  // No filter means a default StatsFilter, which cache_bench expects to count every cached run.
  return runs_page(cache.sorted_summaries(), filter.value_or(StatsFilter{}));
}

Result<std::vector<std::uint64_t>> get_run_keys(const RunCache& cache) {
  if (auto config = required_config(cache); !config) return fail(config.error());
  return cache.read_runs([](const RunStore& store) {
    std::vector<std::uint64_t> keys;
    keys.reserve(store.summaries.size());
    for (const RunSummary& s : store.summaries) keys.push_back(s.timestamp);
    return keys;
  });
}

Result<FilterOptions> get_filter_options(const RunCache& cache) {
  if (auto config = required_config(cache); !config) return fail(config.error());
  // One walk that keeps only the distinct values: cheaper under the read lock than copying
  // every summary out first, as get_runs_page must.
  return cache.read_runs([](const RunStore& store) { return filter_options(store.summaries); });
}

Result<std::vector<RunSummary>> get_runs_for_relic(const RunCache& cache, std::string_view relic_id) {
  if (auto config = required_config(cache); !config) return fail(config.error());
  return cache.read_runs([&](const RunStore& store) {
    std::vector<RunSummary> held;
    // The relic is looked up in the full run, so this walks by_key and not the summaries; the sort
    // then puts the matches newest first whatever order the walk gave.
    for (const auto& [key, cached] : store.by_key)
      if (holds_relic(*cached.run, relic_id)) held.push_back(cached.summary);
    sort_newest_first(held);
    return held;
  });
}

Result<RunDetail> get_run_detail(const RunCache& cache, std::uint64_t run_key) {
  auto config = required_config(cache);
  if (!config) return fail(config.error());
  // A cached run is answered without touching the disk. Otherwise key 1700000000 is sought as
  // 1700000000.run in the history folder, and what is loaded there is not added to the cache.
  if (auto run = cache.cached_run(run_key)) return build_run_detail(*run, run_key, config->steam_id);

  auto path = run_file_path(*config, run_key);
  if (!path) return fail(path.error());
  auto run = runfile::load_run_file(*path);
  if (!run) return fail(run.error());
  return build_run_detail(*run, run_key, config->steam_id);
}

Result<json::Value> get_raw_run_data(std::uint64_t run_key) {
  auto stored = settings::load_config();
  if (!stored) return fail(stored.error());
  // Two separate outcomes: the load itself can fail with its own message, or succeed with nothing
  // stored.
  if (!*stored) return fail(kNoConfiguration);

  auto path = run_file_path(**stored, run_key);
  if (!path) return fail(path.error());
  const std::string shown = runfile::display_path(*path);
  auto text = runfile::read_run_bytes(*path);
  if (!text) return fail(text.error());
  // Tested before parsing, so bad bytes are reported as a read failure and not as a JSON error;
  // runfile_fuzz expects the same wording from load_run_text.
  if (!is_utf8(*text)) return fail("Failed to read " + shown + ": stream did not contain valid UTF-8");
  auto value = json::parse(*text);
  if (!value) return fail("Failed to parse " + shown + ": " + value.error());
  return std::move(*value);
}

}  // namespace zorv::cache
