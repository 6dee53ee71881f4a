#pragma once
// Filling the run cache for a configuration: every run file of its history folder is
// read and summarised with no lock held, the runs and the configuration are swapped in,
// and a new folder watcher replaces the old one.
#include <chrono>
#include <filesystem>
#include <string>

#include "core/cache/run_cache.hpp"
#include "core/settings/config.hpp"
#include "core/shell/app_handle.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {

// What a population does when the configuration's history folder does not exist.
enum class MissingFolder {
  Fail,  // answer "History directory not found: ..." and change nothing
  // Fill the cache with no runs for this configuration and watch for the folder: a new
  // player's profile has no history folder until the first run ends, and that run must
  // appear without a restart. A folder renamed away for a moment as a page load lists it
  // is such a folder too; a cache that already holds this configuration's runs under a
  // watcher keeps them instead.
  Wait,
};

// Fails only with the listing's message (then nothing changed) or, after the runs and the
// configuration were replaced, with the message of why no watcher could be set up. A folder
// that goes away once listed is waited for: the watcher takes it back when it returns. Once
// the watcher stands, the folder is compared with what was read, and what changed in
// between (a run written, files gone as they were read) is read again.
Status populate_cache(RunCache& cache, const settings::AppConfig& config, const shell::AppHandlePtr& app,
                      MissingFolder missing = MissingFolder::Fail);

// Whether the cache already holds what a population for `config` would read: filled for
// that configuration, watched, and from the very folder its history path (`folder`,
// resolved by the caller) names now (a
// folder above it renamed and the path made again, or a symlink pointed elsewhere, leave
// the path's text as it was but not the folder).
bool stands_for(const RunCache& cache, const settings::AppConfig& config, const std::filesystem::path& folder);

// A page load's check: when the cache stands for `config` and `folder`, reads what in the
// folder is new or changed since the cache was read (listing and a stamp of each file
// when nothing is), so that it holds what a population would. The watcher's account can
// fall short (runs read while a folder above was renamed away and back), and a page load
// must leave the list equal to the folder. False: the cache does not stand for `config`,
// or could not be brought in line; a population must fill it.
bool bring_in_line(RunCache& cache, const settings::AppConfig& config, const shell::AppHandlePtr& app,
                   const std::filesystem::path& folder);

// "1.25s", "38.4012ms", "912µs", "480ns": the largest unit reached, its whole number,
// and the rest below it to the nanosecond without trailing zeros.
std::string format_duration(std::chrono::nanoseconds elapsed);

}  // namespace zorv::cache
