#include "core/settings/cache_population.hpp"

#include <atomic>

#include "core/cache/population.hpp"

namespace zorv::settings {
namespace {

RunCachePopulation& default_population() {
  static RunCachePopulation population;
  return population;
}

std::atomic<CachePopulation*> current{nullptr};

}  // namespace

void RunCachePopulation::populate(cache::RunCache& cache, const AppConfig& config, const shell::AppHandlePtr& app,
                                  cache::MissingFolder missing) {
  // Every caller answers as if the cache had been filled; the population has already
  // written what went wrong with single files to standard error.
  (void)cache::populate_cache(cache, config, app, missing);
}

CachePopulation& cache_population() {
  CachePopulation* installed = current.load();
  return installed != nullptr ? *installed : default_population();
}

void set_cache_population(CachePopulation* population) { current.store(population); }

}  // namespace zorv::settings
