#pragma once
// The run cache's population entry point as the settings commands call it: rebuild the
// cache for a configuration and start its folder watcher. Callers never learn whether it
// worked; a failed fill simply leaves the pages without runs.
//
// The commands reach it through an interface so that their tests can record the calls
// instead of reading run folders.
#include "core/cache/population.hpp"
#include "core/settings/config.hpp"
#include "core/shell/app_handle.hpp"

namespace zorv::settings {

class CachePopulation {
 public:
  virtual ~CachePopulation() = default;
  // `missing` says what to do when the configuration's history folder does not exist.
  virtual void populate(cache::RunCache& cache, const AppConfig& config, const shell::AppHandlePtr& app,
                        cache::MissingFolder missing = cache::MissingFolder::Fail) = 0;
};

// Fills the cache from the configuration's history folder; its failures are dropped.
class RunCachePopulation final : public CachePopulation {
 public:
  void populate(cache::RunCache& cache, const AppConfig& config, const shell::AppHandlePtr& app,
                cache::MissingFolder missing = cache::MissingFolder::Fail) override;
};

// The process-wide population the commands use; RunCachePopulation unless another was
// set.
CachePopulation& cache_population();
// Installs `population` (which must outlive its use); nullptr restores the default.
void set_cache_population(CachePopulation* population);

}  // namespace zorv::settings
