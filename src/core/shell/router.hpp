#pragma once
// Where every call of the frontend goes first: names that begin "plugin:" are the window
// shell's own commands, everything else goes to the command dispatcher. Both hosts (the
// GTK window and the devserver) hand calls here, on their main thread, one at a time.
#include <functional>

#include "core/context/access_list.hpp"
#include "core/shell/ipc.hpp"
#include "core/shell/plugins.hpp"

namespace zorv::cache {
class RunCache;
}

namespace zorv::shell {

class Router {
 public:
  // `cache` is the managed run cache; null stands for a host that registered none.
  // `access` decides which of the shell's own commands a caller may use.
  Router(const PluginRegistry& plugins, cache::RunCache* cache, const context::CommandAccessList& access)
      : plugins_(plugins), cache_(cache), access_(access) {}

  // Every call is answered exactly once through `respond`: at once, or, for the shell's
  // asynchronous commands, when they finish (on the main thread, after this returned).
  void handle(const Call& call, std::function<void(Answer)> respond) const;

  // For callers that cannot wait: an asynchronous command that has not answered by the
  // time it returns is rejected here, and its later answer is dropped.
  Answer handle(const Call& call) const;

 private:
  const PluginRegistry& plugins_;
  cache::RunCache* cache_;
  const context::CommandAccessList& access_;
};

}  // namespace zorv::shell
