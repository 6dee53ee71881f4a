#include "core/settings/cache_population.hpp"

#include <atomic>

namespace zorv::settings {
namespace {

PopulationNotYetAvailable& default_population() {
  static PopulationNotYetAvailable population;
  return population;
}

std::atomic<CachePopulation*> current{nullptr};

}  // namespace

CachePopulation& cache_population() {
  CachePopulation* installed = current.load();
  return installed != nullptr ? *installed : default_population();
}

void set_cache_population(CachePopulation* population) { current.store(population); }

}  // namespace zorv::settings
