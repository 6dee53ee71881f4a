#pragma once
// The command dispatcher: finds one of the application's commands by its exact name,
// reads its arguments by key, runs its body and answers exactly once.
#include <optional>

#include "core/shell/ipc.hpp"

namespace zorv::cache {
class RunCache;
}

namespace zorv::shell {

// Nothing when the name is none of the application's commands (the caller then answers
// "Command <name> not found"); otherwise the answer.
std::optional<Answer> dispatch(const Call& call, cache::RunCache* cache);

}  // namespace zorv::shell
