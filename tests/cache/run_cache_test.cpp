/*
 * Puts the run cache under concurrent load and checks that readers get coherent answers
 * throughout. Two threads loop over the query commands, a third feeds in watch events, and the
 * main thread repopulates the cache from two folders in turn. One check inspects the store itself
 * from inside read_runs, and another looks at the lists that the commands hand back. The readers
 * only count faults in an atomic; the main thread asserts on the count after it has joined them.
 */
#include "core/cache/run_cache.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unordered_set>

#include "cache_support.hpp"
#include "core/cache/commands.hpp"
#include "core/cache/population.hpp"

namespace zorv::cache {
namespace {

using testing::CapturedLines;
using testing::ManualWatchers;
using testing::RecordingApp;
using testing::RunSpec;
using testing::TempFolder;
using testing::custom_config;
using testing::run_json;

// What must hold whenever no writer holds the runs lock.
std::string store_fault(const RunStore& store) {
  // Equal sizes, strictly falling timestamps and a map entry for each summary together prove that
  // the list and the map hold exactly the same keys.
  if (store.summaries.size() != store.by_key.size()) return "summaries and by_key disagree in size";
  for (std::size_t i = 0; i < store.summaries.size(); ++i) {
    const auto& summary = store.summaries[i];
    if (i > 0 && store.summaries[i - 1].timestamp <= summary.timestamp) return "summaries not newest first";
    auto it = store.by_key.find(summary.timestamp);
    if (it == store.by_key.end()) return "a summary without its run";
    if (it->second.summary != summary) return "a summary differs from its run's";
    // The mark depends on all the other runs, and an older win arriving later moves it. It
    // therefore belongs on the pages handed out and not in the store.
    if (summary.first_ascension_clear) return "a stored summary carries a first clear";
  }
  return "";
}

// Equal neighbours fail too, so this also catches a run listed twice. An empty list passes, as
// does a single run.
bool newest_first(const std::vector<RunSummary>& summaries) {
  for (std::size_t i = 1; i < summaries.size(); ++i)
    if (summaries[i - 1].timestamp <= summaries[i].timestamp) return false;
  return true;
}

// Queries run in a loop on two threads while a third plays the watcher (inserting and
// removing runs, sometimes with a stale generation) and the main thread repopulates the
// cache from two folders in turn. Meant for the thread sanitizer as much as for the
// invariants it checks.
TEST(RunCacheConcurrency, QueriesSeeConsistentCopiesWhileTheCacheChanges) {
  TempFolder first;
  TempFolder second;
  for (std::uint64_t key = 1; key <= 40; ++key)
    first.write(std::to_string(key) + ".run", run_json({.start_time = key, .win = key % 3 == 0, .relics = {"RELIC.A"}}));
  for (std::uint64_t key = 100; key <= 120; ++key)
    second.write(std::to_string(key) + ".run", run_json({.start_time = key, .relics = {"RELIC.B"}}));
  // Both folders hold these ten keys, so the events sent below concern runs that either population
  // may have loaded.
  for (std::uint64_t key = 500; key < 510; ++key) {
    first.write(std::to_string(key) + ".run", run_json({.start_time = key}));
    second.write(std::to_string(key) + ".run", run_json({.start_time = key}));
  }

  CapturedLines lines;
  auto app = std::make_shared<RecordingApp>();
  RunCache cache;
  cache.set_watcher_factory(std::make_shared<ManualWatchers>());
  ASSERT_TRUE(populate_cache(cache, custom_config(first.path()), app).ok());

  std::atomic<bool> done{false};
  std::atomic<int> faults{0};
  std::atomic<long> queries{0};
  auto reader = [&] {
    std::uint64_t key = 1;
    while (!done.load()) {
      if (!cache.read_runs([](const RunStore& store) { return store_fault(store); }).empty()) ++faults;
      auto all = get_all_runs(cache);
      if (!all || !newest_first(*all)) ++faults;
      auto page = get_runs_page(cache, std::nullopt);
      // Without a filter the page must show every run it counts. A difference would mean that the
      // two came from different states of the cache.
      if (!page || page->runs.size() != page->total || !newest_first(page->runs)) ++faults;
      auto relic = get_runs_for_relic(cache, "RELIC.A");
      if (!relic || !newest_first(*relic)) ++faults;
      // Finding no run is fine, since the key may not be loaded at that moment. Only a run filed
      // under the wrong key is a fault.
      if (auto run = cache.cached_run(key); run && run->start_time != key) ++faults;
      if (auto detail = get_run_detail(cache, key); detail && detail->summary.timestamp != key) ++faults;
      // Goes round the keys 1 to 45. The last five exist in neither folder, so lookups that miss
      // are exercised as well.
      key = key % 45 + 1;
      ++queries;
    }
  };
  auto watcher = [&](const TempFolder* folder) {
    for (int round = 0; !done.load(); ++round) {
      const std::uint64_t key = 500 + static_cast<std::uint64_t>(round % 10);
      WatchContext context{&cache, app, "", cache.read_runs([](const RunStore& s) { return s.generation; })};
      if (round % 7 == 6) --context.generation;  // a watcher that a population replaced
      // Ten rounds announce each key from 500 to 509 as created, and the next ten announce them as
      // removed.
      const WatchKind kind = (round / 10) % 2 == 0 ? WatchKind::Created : WatchKind::Removed;
      handle_watch_event(context, WatchEvent{kind, {folder->path() / (std::to_string(key) + ".run")}});
    }
  };

  std::thread readers[] = {std::thread(reader), std::thread(reader)};
  std::thread handler(watcher, &first);
  for (int population = 0; population < 6; ++population) {
    // Rounds 0, 2 and 4 read `second`. Round 5 is the last and reads `first`, which the final key
    // check relies on.
    const TempFolder& folder = population % 2 == 0 ? second : first;
    ASSERT_TRUE(populate_cache(cache, custom_config(folder.path()), app).ok());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Must come before the joins, because the loops in all three threads end only once this flag is
  // set.
  done = true;
  for (auto& thread : readers) thread.join();
  handler.join();

  EXPECT_EQ(faults.load(), 0);
  // A fault count of zero would prove nothing if no reader had completed a round.
  EXPECT_GT(queries.load(), 0);
  EXPECT_EQ(cache.read_runs([](const RunStore& store) { return store_fault(store); }), "");
  // The last population read `first`; whatever the handler added since comes from 500-509.
  for (const auto& summary : cache.sorted_summaries())
    EXPECT_TRUE(summary.timestamp <= 40 || (summary.timestamp >= 500 && summary.timestamp < 510)) << summary.timestamp;
}

}  // namespace
}  // namespace zorv::cache
