#pragma once
// Builds the application context on a thread of its own with an 8 MiB stack and waits for
// it at once; every failure ends the process with status 101.
#include <functional>

#include "core/context/app_context.hpp"

namespace zorv::shell {

inline constexpr std::size_t kContextThreadStack = 8u * 1024u * 1024u;

using ContextBuilder = std::function<Result<context::AppContext>(const context::AssetTable&)>;

context::AppContext build_context_on_thread(const ContextBuilder& builder, const context::AssetTable& table);

}  // namespace zorv::shell
