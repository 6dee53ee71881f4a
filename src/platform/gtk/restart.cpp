/*
 * Copies the command line into owned strings and later hands it to a new process of the same
 * program, along with the current environment.
 */
#include "platform/gtk/restart.hpp"

#include <spawn.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace zorv::gtk {

CommandLine CommandLine::from(int argc, char** argv) {
  CommandLine line;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) line.arguments.emplace_back(argv[i]);
  return line;
}

Status start_again(const CommandLine& command_line) {
  std::vector<char*> argv;
  // argv needs writable char pointers, so they point into this local copy, which is complete
  // before the first pointer is taken.
  std::vector<std::string> owned = command_line.arguments;
  if (owned.empty()) owned.emplace_back("zorv");
  for (auto& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // /proc/self/exe is this very executable, whatever the working folder or PATH says.
  pid_t pid = 0;
  int rc = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (rc != 0) return fail(std::string("failed to restart the application: ") + std::strerror(rc));
  return ok_status();
}

}  // namespace zorv::gtk
