// Thousands of run files arriving at once in the watched folder: a folder already holding
// a history is watched, `cp` copies a batch of new run files into it, and the time and the
// CPU time of this process (the watcher's thread and its loading threads) are measured
// until the cache holds exactly the folder's runs, with the "runs-updated" events sent.
// The reference, measured in the same run: a population of the folder as it ends (the
// same files read once, with no watcher work). bench/watch_run.sh drives it.
//   ZORV_BENCH_HISTORY   run files the watched folder holds at the start
//   ZORV_BENCH_INCOMING  run files copied in at once
//   ZORV_BENCH_WORK      a scratch folder (emptied)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cache/commands.hpp"
#include "core/cache/population.hpp"
#include "core/runfile/history.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/linux/inotify_watcher.hpp"
#include "runs_updated.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// User and system CPU time of every thread of this process so far.
double cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

std::vector<std::uint64_t> keys_of(const std::vector<fs::path>& paths) {
  std::vector<std::uint64_t> keys;
  for (const auto& path : paths) keys.push_back(zorv::runfile::parse_run_key(path).value_or(0));
  std::sort(keys.rbegin(), keys.rend());
  return keys;
}

std::vector<std::uint64_t> cached_keys(const zorv::cache::RunCache& cache) {
  std::vector<std::uint64_t> keys;
  for (const auto& summary : cache.sorted_summaries()) keys.push_back(summary.timestamp);
  return keys;
}

// Runs `cp -r from/. to` (into the folder `to`) as a child process (its CPU time is not this process's) and
// waits for it.
bool copy_folder(const fs::path& from, const fs::path& to) {
  const std::string source = (from / ".").string(), target = to.string();
  std::vector<char*> argv{const_cast<char*>("cp"), const_cast<char*>("-r"), const_cast<char*>(source.c_str()),
                          const_cast<char*>(target.c_str()), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, "cp", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void fail_with(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

fs::path env_folder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') fail_with(std::string("set ") + name);
  return value;
}

struct Arrival {
  double settle_s = 0;  // from the start of the copy until the cache equals the folder
  double cpu_s = 0;     // this process's CPU time over the same span
  double copy_s = 0;    // the copy alone
  int events = 0;       // "runs-updated" sent
};

Arrival arrival(const fs::path& history, const fs::path& incoming, const fs::path& watched,
                const std::vector<std::uint64_t>& expected) {
  fs::remove_all(watched);
  fs::create_directories(watched);
  if (!copy_folder(history, watched)) fail_with("copying the history failed");
  auto app = std::make_shared<zorv::bench::RunsUpdatedCounter>();
  zorv::cache::RunCache cache;
  cache.set_watcher_factory(std::make_shared<zorv::platform::InotifyWatcherFactory>());
  if (auto filled = zorv::cache::populate_cache(cache, {"", "", watched.string()}, app); !filled)
    fail_with("population failed: " + filled.error());

  Arrival result;
  const double cpu_before = cpu_seconds();
  const auto start = Clock::now();
  if (!copy_folder(incoming, watched)) fail_with("copying the new runs failed");
  result.copy_s = seconds(Clock::now() - start);
  if (!app->wait_until([&] { return cached_keys(cache) == expected; }, std::chrono::seconds(600)))
    fail_with("the cache never came to hold the folder's runs");
  result.settle_s = seconds(Clock::now() - start);
  result.cpu_s = cpu_seconds() - cpu_before;
  result.events = app->count();
  return result;
}

}  // namespace

int main() {
  const fs::path history = env_folder("ZORV_BENCH_HISTORY");
  const fs::path incoming = env_folder("ZORV_BENCH_INCOMING");
  const fs::path work = env_folder("ZORV_BENCH_WORK");
  auto history_files = zorv::runfile::list_run_files_in(history);
  auto incoming_files = zorv::runfile::list_run_files_in(incoming);
  if (!history_files || !incoming_files || incoming_files->empty()) fail_with("no run files to copy");
  std::vector<fs::path> all = *history_files;
  all.insert(all.end(), incoming_files->begin(), incoming_files->end());
  const std::vector<std::uint64_t> expected = keys_of(all);
  zorv::diag::set_sink([](std::string_view) {});  // thousands of lines would swamp the figures

  const fs::path watched = work / "watched";
  constexpr int kPasses = 3;
  std::vector<Arrival> arrivals;
  for (int pass = 0; pass < kPasses; ++pass) arrivals.push_back(arrival(history, incoming, watched, expected));
  std::sort(arrivals.begin(), arrivals.end(), [](const Arrival& a, const Arrival& b) { return a.settle_s < b.settle_s; });
  const Arrival& median = arrivals[arrivals.size() / 2];

  // The reference: populations of the folder as the copies left it (median of three).
  std::vector<std::pair<double, double>> populations;  // wall, CPU
  for (int pass = 0; pass < kPasses; ++pass) {
    zorv::cache::RunCache cache;
    cache.set_watcher_factory(std::make_shared<zorv::platform::InotifyWatcherFactory>());
    const double cpu_before = cpu_seconds();
    const auto start = Clock::now();
    if (!zorv::cache::populate_cache(cache, {"", "", watched.string()}, nullptr)) fail_with("population failed");
    populations.emplace_back(seconds(Clock::now() - start), cpu_seconds() - cpu_before);
    if (cached_keys(cache) != expected) fail_with("the population does not hold the folder's runs");
  }
  std::sort(populations.begin(), populations.end());
  const auto [populate_s, populate_cpu_s] = populations[populations.size() / 2];
  fs::remove_all(watched);

  std::printf("{\"history\":%zu,\"incoming\":%zu,\"settle_s\":%.4f,\"cpu_s\":%.4f,\"copy_s\":%.4f,\"events\":%d,"
              "\"populate_s\":%.4f,\"populate_cpu_s\":%.4f}\n",
              history_files->size(), incoming_files->size(), median.settle_s, median.cpu_s, median.copy_s,
              median.events, populate_s, populate_cpu_s);
  return 0;
}
