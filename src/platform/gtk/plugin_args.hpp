#pragma once
// Whole-number arguments of the shell's own commands, worded like every other argument
// failure: "invalid args `code` for command `exit`: ...".
#include <cstdint>
#include <string_view>

#include "core/shell/ipc.hpp"
#include "core/util/result.hpp"

namespace zorv::gtk {

// The required integer under `key`, within [min, max].
Result<std::int64_t> integer_arg(const shell::Call& call, std::string_view command, std::string_view key,
                                 std::int64_t min, std::int64_t max);

}  // namespace zorv::gtk
