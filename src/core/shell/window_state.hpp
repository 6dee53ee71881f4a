#pragma once
// The persisted placement of the application's windows: what is kept of each window
// between runs, how a saved entry changes the placement a window opens with, and the file
// that holds the entries. The host measures and applies; everything it decides is here.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::shell {

// Which properties a save or a restore covers, as a bit mask.
inline constexpr std::uint32_t kStateSize = 1;
inline constexpr std::uint32_t kStatePosition = 2;
inline constexpr std::uint32_t kStateMaximized = 4;
inline constexpr std::uint32_t kStateVisible = 8;
inline constexpr std::uint32_t kStateDecorations = 16;
inline constexpr std::uint32_t kStateFullscreen = 32;
inline constexpr std::uint32_t kAllStateFlags = 63;
// What the application keeps: everything but the decorations, which the frameless main
// window must never get back from a file.
inline constexpr std::uint32_t kPersistedStateFlags = 47;

inline constexpr std::string_view kWindowStateFileName = ".window-state.json";

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where and how large a window opens.
struct WindowPlacement {
  int width = 0;
  int height = 0;
  bool has_position = false;
  int x = 0;
  int y = 0;
  bool maximized = false;
  bool fullscreen = false;
  bool visible = true;
};

// One window's entry; a property never saved is absent.
struct WindowState {
  std::optional<int> width, height;  // both or neither
  std::optional<int> x, y;           // both or neither
  std::optional<bool> maximized, visible, fullscreen;
  friend bool operator==(const WindowState&, const WindowState&) = default;
};

using WindowStates = std::map<std::string, WindowState, std::less<>>;

// A window as the host measures it at a save. `normal` is its last geometry while neither
// maximized, full screen nor minimized, so a window saved maximized comes back maximized
// and still unmaximizes to the size it had before.
struct LiveWindow {
  Rect normal;
  bool has_position = false;  // false for a window never placed on the screen
  bool maximized = false;
  bool visible = true;
  bool fullscreen = false;
};

// The entry after a save covering `flags`: the covered properties from `live`, the others
// as they were in `previous`. A size or position the window never had is not written.
WindowState capture_state(const WindowState& previous, const LiveWindow& live, std::uint32_t flags);

// The placement a window opens with: `base` (from the configuration) with the covered
// properties of `saved` in place. A saved position is dropped when the window would not
// overlap any of `monitors` by a grabbable margin (a monitor unplugged since); with no
// monitor known the position is kept. A saved "not visible" does not hide a window at
// start: the user just launched the application, and on a desktop without a tray a
// hidden window could not be brought back.
WindowPlacement restore_placement(WindowPlacement base, const WindowState& saved, std::uint32_t flags,
                                  const std::vector<Rect>& monitors);

// Fails with a message naming the first offending member. Members this version does not
// know (a "decorated" written by another tool) are ignored.
Result<WindowStates> parse_window_states(std::string_view text);
std::string write_window_states(const WindowStates& states);

// $APPDATA/<identifier>/.window-state.json; fails with the APPDATA message when unset.
Result<std::filesystem::path> window_state_path(std::string_view identifier);
// The entries of the file; none when it does not exist.
Result<WindowStates> load_window_states(const std::filesystem::path& file);
// Writes the whole file through a temporary file in its folder, creating the folder.
Status save_window_states(const std::filesystem::path& file, const WindowStates& states);

}  // namespace zorv::shell
