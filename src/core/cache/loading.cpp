#include "core/cache/loading.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "core/runfile/history.hpp"

namespace zorv::cache {

std::optional<FileStamp> stamp_of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  const auto ns = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  return FileStamp{path,
                   static_cast<std::uint64_t>(info.st_dev),
                   static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size),
                   ns(info.st_mtim),
                   ns(info.st_ctim)};
}

LoadedFile load_cached_run(const std::filesystem::path& path, std::uint64_t key, std::string_view steam_id) {
  LoadedFile loaded;
  loaded.key = key;
  try {
    // Taken before the read: a write that lands during the read changes the stamp, so
    // the next rescan reads the file again rather than keeping a half-read state.
    auto stamp = stamp_of(path);
    auto run = runfile::load_run_file(path);
    if (!run) {
      loaded.error = std::move(run.error());
      // Gone before the read, or as it read (a folder above renamed away between the two).
      loaded.missing = !stamp || !stamp_of(path);
      return loaded;
    }
    auto shared = std::make_shared<const runfile::RunFile>(std::move(*run));
    RunSummary summary = build_run_summary(*shared, key, steam_id);
    loaded.run = CachedRun{std::move(shared), std::move(summary), stamp.value_or(FileStamp{})};
  } catch (const std::bad_alloc&) {
    // One file that does not fit in memory is skipped like an unreadable one; it must not
    // end the process (on a loading thread, an escaping exception would).
    loaded.run.reset();
    loaded.error = "Failed to read " + runfile::display_path(path) + ": " + std::generic_category().message(ENOMEM);
  }
  return loaded;
}

std::vector<LoadedFile> load_cached_runs(const std::vector<std::filesystem::path>& paths,
                                         const std::vector<std::uint64_t>& keys, std::string_view steam_id) {
  constexpr std::size_t kFilesPerThread = 32;
  std::vector<LoadedFile> loaded(paths.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < paths.size();)
      loaded[i] = load_cached_run(paths[i], keys[i], steam_id);
  };
  const std::size_t wanted =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, paths.size() / kFilesPerThread + 1});
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::exception&) {
      break;  // fewer threads only make it slower
    }
  }
  work();
  for (auto& helper : helpers) helper.join();
  return loaded;
}

}  // namespace zorv::cache
