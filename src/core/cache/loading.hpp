#pragma once
// Reading run files into cache entries, shared by the population (every file of the
// folder), the watcher's handler (the files one notification names) and the rescan after
// lost notifications (the files whose stamp changed).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cache/run_summary.hpp"

namespace zorv::cache {

// The file's stamp now (links followed); none when its metadata cannot be read.
std::optional<FileStamp> stamp_of(const std::filesystem::path& path);

// One file, loaded: its run with its summary and stamp, or the message of why not.
struct LoadedFile {
  std::uint64_t key = 0;
  std::optional<CachedRun> run;
  std::string error;
  bool missing = false;  // failed because nothing could be found at the path any more
};

// Loads `path` under `key`. Never throws: a failure of any kind (a special file, a file
// too large, memory running out) is its message.
LoadedFile load_cached_run(const std::filesystem::path& path, std::uint64_t key, std::string_view steam_id);

// Loads every path (keys as given, one per path) on a few threads; the answers are in the
// order of `paths`, so what callers make of them does not depend on the threads.
std::vector<LoadedFile> load_cached_runs(const std::vector<std::filesystem::path>& paths,
                                         const std::vector<std::uint64_t>& keys, std::string_view steam_id);

}  // namespace zorv::cache
