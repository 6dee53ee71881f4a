#include "core/shell/fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zorv::shell {

void fatal(std::string_view message) {
  std::string text(message);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  std::fflush(stdout);
  // No destructors: other threads may still hold the objects they would tear down.
  std::_Exit(kFatalExitStatus);
}

}  // namespace zorv::shell
