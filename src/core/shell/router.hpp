#pragma once
// Where every call of the frontend goes first: names that begin "plugin:" are the window
// shell's own commands, everything else goes to the command dispatcher. Both hosts (the
// GTK window and the devserver) hand calls here, on their main thread, one at a time.
#include "core/shell/ipc.hpp"
#include "core/shell/plugins.hpp"

namespace zorv::cache {
class RunCache;
}

namespace zorv::shell {

class Router {
 public:
  // `cache` is the managed run cache; null stands for a host that registered none.
  Router(const PluginRegistry& plugins, cache::RunCache* cache) : plugins_(plugins), cache_(cache) {}

  Answer handle(const Call& call) const;

 private:
  const PluginRegistry& plugins_;
  cache::RunCache* cache_;
};

}  // namespace zorv::shell
