// Process entry of the desktop application.
#include <cstdlib>
#include <string>

#include "platform/gtk/run.hpp"

namespace {

// The backend finds its data through the Windows folder variables. On Linux both name the
// XDG data folder, where the game keeps its own folder too; a value already set (a test's
// temporary folder) is left alone.
void fill_data_folders() {
  std::string folder;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    folder = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = std::string(home) + "/.local/share";
  } else {
    return;  // nothing to point at: the core reports the missing variable itself
  }
  setenv("APPDATA", folder.c_str(), 0);
  setenv("LOCALAPPDATA", folder.c_str(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  fill_data_folders();
  zorv::gtk::run(argc, argv);
}
