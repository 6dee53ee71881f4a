// zorv-devserver: the real frontend against the real backend over HTTP on 127.0.0.1, for
// browser tests and the frontend's dev server. Built and tested, never installed.
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/http/cli.hpp"
#include "platform/http/devserver.hpp"

int main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  auto options = zorv::http::parse_devserver_args(args);
  if (!options) {
    std::fprintf(stderr, "zorv-devserver: %s\n%s\n", options.error().c_str(),
                 std::string(zorv::http::kUsage).c_str());
    return zorv::http::kUsageExitStatus;
  }
  return zorv::http::run_devserver(*options, argv);
}
