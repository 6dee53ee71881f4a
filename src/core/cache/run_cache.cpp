#include "core/cache/run_cache.hpp"
