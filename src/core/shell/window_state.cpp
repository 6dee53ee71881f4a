/*
 * Turns window measurements into saved entries, entries into opening placements, and entries into
 * JSON and back. On a save, capture_state folds a measured window into its previous entry, then
 * write_window_states and save_window_states put the whole map on disk. On a start,
 * load_window_states parses that map and restore_placement lays an entry over the configured
 * placement. The functions share no state: the caller holds the map between them, and failures
 * travel back as messages that gain the member, window label and file path on the way up.
 */
#include "core/shell/window_state.hpp"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "core/json/json.hpp"
#include "core/settings/atomic_write.hpp"
#include "core/settings/file_io.hpp"
#include "core/settings/paths.hpp"

namespace zorv::shell {
namespace {

// Smaller overlaps leave nothing the user could grab to move the window back.
constexpr int kGrabMargin = 32;
// Larger than any screen; a size beyond it is a damaged file, not a window.
constexpr std::int64_t kMaxExtent = 100000;

bool covers(std::uint32_t flags, std::uint32_t flag) { return (flags & flag) != 0; }

// Length shared by two half-open spans, 0 when they only touch or lie apart. A window at x 1900,
// 800 wide, on a monitor spanning 0 to 1920 gives 1920 - 1900 = 20, below the margin of 32; at x
// 1880 it gives 40 and passes.
int overlap(int a_start, int a_length, int b_start, int b_length) {
  const std::int64_t start = std::max<std::int64_t>(a_start, b_start);
  // The ends are summed in 64 bits because start plus length may not fit an int.
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{a_start} + a_length, std::int64_t{b_start} + b_length);
  return end > start ? static_cast<int>(std::min<std::int64_t>(end - start, kMaxExtent)) : 0;
}

bool reachable(const Rect& window, const std::vector<Rect>& monitors) {
  if (monitors.empty()) return true;
  for (const auto& m : monitors) {
    // Both axes must pass on the same monitor. The smaller of margin and window size is required,
    // so a window 20 wide can still qualify by lying fully inside.
    if (overlap(window.x, window.width, m.x, m.width) >= std::min(kGrabMargin, window.width) &&
        overlap(window.y, window.height, m.y, m.height) >= std::min(kGrabMargin, window.height))
      return true;
  }
  return false;
}

Result<int> read_int(const json::Value& value, std::string_view key, std::int64_t min, std::int64_t max) {
  std::int64_t n = 0;
  // The bound keeps the cast from turning a huge unsigned value negative.
  if (value.is_uint() && value.as_uint() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    n = static_cast<std::int64_t>(value.as_uint());
  else if (value.is_int())
    n = value.as_int();
  else
    return fail("\"" + std::string(key) + "\": " + json::invalid_type(value, "an integer"));
  // The range is checked before narrowing; callers pass limits within 100000 either way, so the
  // cast to int loses nothing.
  if (n < min || n > max)
    return fail("\"" + std::string(key) + "\": " + json::invalid_value(value, "an integer from " +
                                                                     std::to_string(min) + " to " + std::to_string(max)));
  return static_cast<int>(n);
}

// Neither member present is fine and leaves both outputs empty; one alone is an error. The outputs
// are set only after both values have been read, so a failure never leaves half a pair.
Status read_pair(const json::Value& entry, std::string_view first, std::string_view second, std::int64_t min,
                 std::int64_t max, std::optional<int>& a, std::optional<int>& b) {
  const json::Value* va = entry.find(first);
  const json::Value* vb = entry.find(second);
  if (va == nullptr && vb == nullptr) return ok_status();
  if (va == nullptr || vb == nullptr)
    return fail("\"" + std::string(va == nullptr ? first : second) + "\" is missing beside \"" +
                std::string(va == nullptr ? second : first) + "\"");
  auto ra = read_int(*va, first, min, max);
  if (!ra) return fail(ra.error());
  auto rb = read_int(*vb, second, min, max);
  if (!rb) return fail(rb.error());
  a = *ra;
  b = *rb;
  return ok_status();
}

// A missing member leaves the output untouched, which keeps "never saved" distinct from a saved
// false.
Status read_flag(const json::Value& entry, std::string_view key, std::optional<bool>& out) {
  const json::Value* v = entry.find(key);
  if (v == nullptr) return ok_status();
  if (!v->is_bool()) return fail("\"" + std::string(key) + "\": " + json::invalid_type(*v, "a boolean"));
  out = v->as_bool();
  return ok_status();
}

Result<WindowState> read_entry(const json::Value& entry) {
  if (!entry.is_object()) return fail(json::invalid_type(entry, "an object"));
  WindowState s;
  if (auto r = read_pair(entry, "width", "height", 1, kMaxExtent, s.width, s.height); !r) return fail(r.error());
  // Negative coordinates are valid, since a monitor may lie left of or above the origin; a size
  // starts at 1.
  if (auto r = read_pair(entry, "x", "y", -kMaxExtent, kMaxExtent, s.x, s.y); !r) return fail(r.error());
  if (auto r = read_flag(entry, "maximized", s.maximized); !r) return fail(r.error());
  if (auto r = read_flag(entry, "visible", s.visible); !r) return fail(r.error());
  if (auto r = read_flag(entry, "fullscreen", s.fullscreen); !r) return fail(r.error());
  return s;
}

}  // namespace

WindowState capture_state(const WindowState& previous, const LiveWindow& live, std::uint32_t flags) {
  WindowState s = previous;
  // A window that was never shown normally has no size to keep.
  if (covers(flags, kStateSize) && live.normal.width > 0 && live.normal.height > 0) {
    s.width = live.normal.width;
    s.height = live.normal.height;
  }
  // Without a position now, the one from the previous entry stays rather than being cleared.
  if (covers(flags, kStatePosition) && live.has_position) {
    s.x = live.normal.x;
    s.y = live.normal.y;
  }
  if (covers(flags, kStateMaximized)) s.maximized = live.maximized;
  if (covers(flags, kStateVisible)) s.visible = live.visible;
  if (covers(flags, kStateFullscreen)) s.fullscreen = live.fullscreen;
  return s;
}

WindowPlacement restore_placement(WindowPlacement base, const WindowState& saved, std::uint32_t flags,
                                  const std::vector<Rect>& monitors) {
  // Size goes first because the reachability test below uses the resulting width and height; if
  // the saved size is not applied, it tests with the configured one.
  if (covers(flags, kStateSize) && saved.width && saved.height) {
    base.width = *saved.width;
    base.height = *saved.height;
  }
  if (covers(flags, kStatePosition) && saved.x && saved.y &&
      reachable(Rect{*saved.x, *saved.y, base.width, base.height}, monitors)) {
    base.has_position = true;
    base.x = *saved.x;
    base.y = *saved.y;
  }
  // A saved false also counts here and overrides a configured true, unlike visibility below, where
  // a saved false leaves the configured value alone.
  if (covers(flags, kStateMaximized) && saved.maximized) base.maximized = *saved.maximized;
  if (covers(flags, kStateFullscreen) && saved.fullscreen) base.fullscreen = *saved.fullscreen;
  if (covers(flags, kStateVisible) && saved.visible.value_or(false)) base.visible = true;
  return base;
}

Result<WindowStates> parse_window_states(std::string_view text) {
  auto doc = json::parse(text);
  if (!doc) return fail(doc.error());
  if (!doc->is_object()) return fail(json::invalid_type(*doc, "an object of windows"));
  WindowStates states;
  for (const auto& [label, entry] : doc->as_object()) {
    auto state = read_entry(entry);
    // One bad entry rejects the whole text, so callers never receive a partial map.
    if (!state) return fail("window \"" + label + "\": " + state.error());
    states.emplace(label, std::move(state).value());
  }
  return states;
}

std::string write_window_states(const WindowStates& states) {
  json::Object doc;
  for (const auto& [label, s] : states) {
    json::Object entry;
    // Half a pair is left out, because read_pair would refuse it on the next load.
    if (s.width && s.height) {
      entry["width"] = *s.width;
      entry["height"] = *s.height;
    }
    if (s.x && s.y) {
      entry["x"] = *s.x;
      entry["y"] = *s.y;
    }
    if (s.maximized) entry["maximized"] = *s.maximized;
    if (s.visible) entry["visible"] = *s.visible;
    if (s.fullscreen) entry["fullscreen"] = *s.fullscreen;
    doc.emplace(label, std::move(entry));
  }
  return json::write_pretty(json::Value(std::move(doc)));
}

Result<std::filesystem::path> window_state_path(std::string_view identifier) {
  auto base = settings::env_folder("APPDATA");
  if (!base) return fail(std::string(settings::kAppDataMissing));
  return *base / std::string(identifier) / std::string(kWindowStateFileName);
}

Result<WindowStates> load_window_states(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // The call answers false both for a missing file and for a failed check; only the error code
    // tells them apart, so a failure is not taken for a first run.
    if (ec) return fail(file.string() + ": " + settings::system_error_text(ec));
    return WindowStates{};
  }
  auto text = settings::read_utf8_file(file);
  if (!text) return fail(file.string() + ": " + text.error());
  auto states = parse_window_states(*text);
  if (!states) return fail(file.string() + ": " + states.error());
  return states;
}

Status save_window_states(const std::filesystem::path& file, const WindowStates& states) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The error code is tested, not the return value, which is false also when the folder already
  // exists.
  if (ec) return fail(file.parent_path().string() + ": " + settings::system_error_text(ec));
  auto written = settings::write_file_atomically(file, write_window_states(states), 0644);
  if (!written) return fail(file.string() + ": " + written.error());
  return ok_status();
}

}  // namespace zorv::shell
