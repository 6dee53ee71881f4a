// The application with a probe: the same host as the zorv executable, plus the page script
// named by ZORV_WINDOW_PROBE, placed in the top frame of window "main" once the page has
// loaded. The probe reports on the page's console, which this build copies to standard
// error. Exists only for the real-window tests; never installed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gtk/run.hpp"
#include "platform/gtk/web_view.hpp"

int main(int argc, char** argv) {
  const char* path = std::getenv("ZORV_WINDOW_PROBE");
  if (path == nullptr || *path == '\0') {
    std::fprintf(stderr, "ZORV_WINDOW_PROBE names no probe script\n");
    return 2;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream script;
  script << file.rdbuf();
  if (!file || script.str().empty()) {
    std::fprintf(stderr, "cannot read the probe script %s\n", path);
    return 2;
  }
  // The test points the data folders at its own temporary ones.
  if (std::getenv("APPDATA") == nullptr || std::getenv("LOCALAPPDATA") == nullptr) {
    std::fprintf(stderr, "APPDATA and LOCALAPPDATA must be set\n");
    return 2;
  }
  zorv::gtk::set_page_probe(script.str());
  zorv::gtk::run(argc, argv);
}
