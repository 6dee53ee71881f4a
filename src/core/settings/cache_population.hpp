#pragma once
// The run cache's population entry point as the settings commands call it: rebuild the
// cache for a configuration and start its folder watcher. Callers never learn whether it
// worked; a failed fill simply leaves the pages without runs.
//
// The host installs the implementation at start-up. Until the run cache can fill itself,
// the only implementation is PopulationNotYetAvailable, which does nothing.
#include "core/settings/config.hpp"
#include "core/shell/app_handle.hpp"

namespace zorv::cache {
class RunCache;
}

namespace zorv::settings {

class CachePopulation {
 public:
  virtual ~CachePopulation() = default;
  virtual void populate(cache::RunCache& cache, const AppConfig& config, const shell::AppHandlePtr& app) = 0;
};

class PopulationNotYetAvailable final : public CachePopulation {
 public:
  void populate(cache::RunCache&, const AppConfig&, const shell::AppHandlePtr&) override {}
};

// The process-wide population the commands use; PopulationNotYetAvailable unless the host
// set another.
CachePopulation& cache_population();
// Installs `population` (which must outlive its use); nullptr restores the default.
void set_cache_population(CachePopulation* population);

}  // namespace zorv::settings
