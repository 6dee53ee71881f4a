#pragma once
// The process's own command line, kept from the start so that a restart runs the same.
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::gtk {

struct CommandLine {
  std::vector<std::string> arguments;  // argv, including argv[0]

  static CommandLine from(int argc, char** argv);
};

// Starts the running executable again as a new process with these arguments; the caller
// then ends this one.
Status start_again(const CommandLine& command_line);

}  // namespace zorv::gtk
