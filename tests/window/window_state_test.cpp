// The persisted window placement: the file's reading rules, what a save keeps, what a
// start applies, and the file on disk under a temporary APPDATA.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <string>
#include <vector>

#include "core/json/json.hpp"
#include "core/shell/ipc.hpp"
#include "core/shell/window_state.hpp"
#include "platform/gtk/plugin_args.hpp"

namespace zorv::shell {
namespace {

namespace fs = std::filesystem;

// APPDATA pointed at a fresh folder, or unset, for one test; restored afterwards.
class AppDataScope {
 public:
  // With set true the test gets its own new folder; with false it runs without the variable. The
  // environment belongs to the whole process, so the scope has to outlive every call that reads
  // APPDATA.
  explicit AppDataScope(bool set) {
    // Copied into a string before the variable changes, since the pointer from getenv may not
    // survive setenv or unsetenv.
    if (const char* old = ::getenv("APPDATA")) old_ = old;
    if (set) {
      // A writable array, not a pointer to a literal: mkdtemp replaces the six X characters in
      // place.
      char pattern[] = "/tmp/zorv-window-state-XXXXXX";
      root_ = ::mkdtemp(pattern);
      ::setenv("APPDATA", root_.c_str(), 1);
    } else {
      ::unsetenv("APPDATA");
    }
  }
  ~AppDataScope() {
    // An empty old_ means the variable was not set before, which is restored by unsetting it, not
    // by setting an empty value.
    if (old_) ::setenv("APPDATA", old_->c_str(), 1);
    else ::unsetenv("APPDATA");
    // A scope built with false has no folder, so there is nothing to remove.
    if (!root_.empty()) fs::remove_all(root_);
  }
  // A copy would restore the variable and remove the folder a second time, perhaps while the first
  // scope is still in use.
  AppDataScope(const AppDataScope&) = delete;
  AppDataScope& operator=(const AppDataScope&) = delete;
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
  std::optional<std::string> old_;
};

// Sets each of the seven properties, unlike a default WindowState, whose size and position hold no
// value. The last three arguments run maximized, visible, fullscreen.
WindowState full_state(int w, int h, int x, int y, bool maximized, bool visible, bool fullscreen) {
  WindowState s;
  s.width = w;
  s.height = h;
  s.x = x;
  s.y = y;
  s.maximized = maximized;
  s.visible = visible;
  s.fullscreen = fullscreen;
  return s;
}

// One window has all properties and a negative x, the other only visible. Equality after writing
// and reading shows that absent members stay absent and do not come back as zero or false.
TEST(WindowStateFile, RoundTripsAndIgnoresMembersItDoesNotKeep) {
  WindowStates states;
  states["main"] = full_state(1200, 800, -40, 16, true, true, false);
  WindowState partial;
  partial.visible = false;
  states["other"] = partial;
  auto back = parse_window_states(write_window_states(states));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, states);

  // A file written with the decorations flag set still loads; the member is dropped.
  auto with_decorations = parse_window_states(R"({"main":{"width":10,"height":20,"decorated":true}})");
  ASSERT_TRUE(with_decorations.ok()) << with_decorations.error();
  EXPECT_EQ(with_decorations->at("main").width, 10);
  EXPECT_EQ(write_window_states(*with_decorations).find("decorated"), std::string::npos);
}

// Size and position are each all or nothing: width needs height, and y needs x. A size must be a
// whole number above zero, and 100001 is already too large; a position of -100001 is too far out.
// The flags take only true or false, so 1, "yes" and null are refused, not converted. The error
// has to name the window or member at fault.
TEST(WindowStateFile, RefusesDamagedFilesNamingTheFault) {
  struct Case {
    const char* text;
    const char* message_part;
  };
  const Case cases[] = {
      {"", "EOF"},
      {"[]", "an object of windows"},
      {R"({"main": 3})", "window \"main\""},
      {R"({"main":{"width":10}})", "\"height\" is missing beside \"width\""},
      {R"({"main":{"y":10}})", "\"x\" is missing beside \"y\""},
      {R"({"main":{"width":"10","height":5}})", "\"width\""},
      {R"({"main":{"width":0,"height":5}})", "\"width\""},
      {R"({"main":{"width":5,"height":-5}})", "\"height\""},
      {R"({"main":{"width":5,"height":100001}})", "\"height\""},
      {R"({"main":{"width":5.5,"height":5}})", "\"width\""},
      {R"({"main":{"x":-100001,"y":0}})", "\"x\""},
      {R"({"main":{"maximized":1}})", "\"maximized\""},
      {R"({"main":{"visible":"yes"}})", "\"visible\""},
      {R"({"main":{"fullscreen":null}})", "\"fullscreen\""},
  };
  for (const auto& c : cases) {
    auto parsed = parse_window_states(c.text);
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_NE(parsed.error().find(c.message_part), std::string::npos) << c.text << " -> " << parsed.error();
  }
  // Negative positions are ordinary on a monitor left of the primary one.
  EXPECT_TRUE(parse_window_states(R"({"main":{"x":-1920,"y":-10}})").ok());
}

// previous and live differ in every property, so each expected value shows which of the two it
// came from. With kStateSize alone the result has the live 1024x768 but keeps position 10,20 and
// the three old flags; with flags 0 it equals previous.
TEST(WindowStateCapture, TakesTheCoveredPropertiesAndKeepsTheRest) {
  const WindowState previous = full_state(800, 600, 10, 20, false, true, false);
  LiveWindow live;
  // The order is x, y, width, height.
  live.normal = {100, 200, 1024, 768};
  live.has_position = true;
  live.maximized = true;
  live.visible = false;
  live.fullscreen = true;

  struct Case {
    std::uint32_t flags;
    WindowState expected;
  };
  const Case cases[] = {
      {kPersistedStateFlags, full_state(1024, 768, 100, 200, true, false, true)},
      {kAllStateFlags, full_state(1024, 768, 100, 200, true, false, true)},
      {0, previous},
      {kStateSize, full_state(1024, 768, 10, 20, false, true, false)},
      {kStatePosition, full_state(800, 600, 100, 200, false, true, false)},
      {kStateMaximized | kStateVisible, full_state(800, 600, 10, 20, true, false, false)},
      {kStateFullscreen, full_state(800, 600, 10, 20, false, true, true)},
  };
  for (const auto& c : cases) EXPECT_EQ(capture_state(previous, live, c.flags), c.expected) << "flags " << c.flags;
}

// The flags ask for size and position, but the live window has neither, so the previous values
// survive. Without that rule a save made before the window was placed would overwrite good
// geometry with zeros.
TEST(WindowStateCapture, NeverWritesGeometryTheWindowNeverHad) {
  const WindowState previous = full_state(800, 600, 10, 20, false, true, false);
  LiveWindow never_placed;  // no size measured, no position
  const WindowState saved = capture_state(previous, never_placed, kPersistedStateFlags);
  EXPECT_EQ(saved.width, 800);
  EXPECT_EQ(saved.height, 600);
  EXPECT_EQ(saved.x, 10);
  EXPECT_EQ(saved.y, 20);

  // With no earlier state to fall back on, the geometry stays unset, so a later start uses the
  // configured size.
  const WindowState from_nothing = capture_state(WindowState{}, never_placed, kPersistedStateFlags);
  EXPECT_FALSE(from_nothing.width.has_value());
  EXPECT_FALSE(from_nothing.x.has_value());
  // Only geometry is held back: visible is still taken from the live window, where it is true by
  // default.
  EXPECT_EQ(from_nothing.visible, true);
}

// restore_placement starts from the configuration and lays the saved properties named by the flags
// over it. A saved position also has to suit the monitors present now; when it does not, only the
// position is dropped and the saved size still applies.
TEST(WindowStateRestore, AppliesTheCoveredPropertiesOverTheConfiguration) {
  WindowPlacement config;
  config.width = 1480;
  config.height = 980;
  const std::vector<Rect> one_monitor{{0, 0, 1920, 1080}};
  // The second monitor lies left of the first and covers x from -1280 to 0.
  const std::vector<Rect> two_monitors{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};

  struct Case {
    const char* name;
    WindowState saved;
    std::uint32_t flags;
    std::vector<Rect> monitors;
    WindowPlacement expected;
  };
  // The argument order differs from full_state: has_pos comes before x and y, and fullscreen comes
  // before visible.
  auto placed = [&](int w, int h, bool has_pos, int x, int y, bool max, bool full, bool visible) {
    WindowPlacement p;
    p.width = w;
    p.height = h;
    p.has_position = has_pos;
    p.x = x;
    p.y = y;
    p.maximized = max;
    p.fullscreen = full;
    p.visible = visible;
    return p;
  };
  // A window at x -1200 and 1000 wide spans -1200 to -200, which fits the left monitor but touches
  // nothing once only 0 to 1920 remains. At x 1900 just 20 of its 1000 pixels would show, which is
  // too little to keep the position. With an empty monitor list there is nothing to check against,
  // so even 5000,5000 is kept.
  const Case cases[] = {
      {"everything", full_state(1000, 700, 50, 60, true, true, true), kPersistedStateFlags, one_monitor,
       placed(1000, 700, true, 50, 60, true, true, true)},
      {"flags leave out size and position", full_state(1000, 700, 50, 60, true, true, false),
       kStateMaximized | kStateVisible, one_monitor, placed(1480, 980, false, 0, 0, true, false, true)},
      {"on the left monitor", full_state(1000, 700, -1200, 100, false, true, false), kPersistedStateFlags,
       two_monitors, placed(1000, 700, true, -1200, 100, false, false, true)},
      {"monitor gone", full_state(1000, 700, -1200, 100, false, true, false), kPersistedStateFlags, one_monitor,
       placed(1000, 700, false, 0, 0, false, false, true)},
      {"only a sliver on screen", full_state(1000, 700, 1900, 100, false, true, false), kPersistedStateFlags,
       one_monitor, placed(1000, 700, false, 0, 0, false, false, true)},
      {"no monitor known", full_state(1000, 700, 5000, 5000, false, true, false), kPersistedStateFlags, {},
       placed(1000, 700, true, 5000, 5000, false, false, true)},
      {"saved hidden still opens", full_state(1000, 700, 0, 0, false, false, false), kPersistedStateFlags,
       one_monitor, placed(1000, 700, true, 0, 0, false, false, true)},
      {"nothing saved", WindowState{}, kPersistedStateFlags, one_monitor,
       placed(1480, 980, false, 0, 0, false, false, true)},
  };
  for (const auto& c : cases) {
    const WindowPlacement got = restore_placement(config, c.saved, c.flags, c.monitors);
    EXPECT_EQ(got.width, c.expected.width) << c.name;
    EXPECT_EQ(got.height, c.expected.height) << c.name;
    EXPECT_EQ(got.has_position, c.expected.has_position) << c.name;
    // Coordinates carry no meaning without has_position, so they are compared only when a position
    // is expected.
    if (c.expected.has_position) {
      EXPECT_EQ(got.x, c.expected.x) << c.name;
      EXPECT_EQ(got.y, c.expected.y) << c.name;
    }
    EXPECT_EQ(got.maximized, c.expected.maximized) << c.name;
    EXPECT_EQ(got.fullscreen, c.expected.fullscreen) << c.name;
    EXPECT_EQ(got.visible, c.expected.visible) << c.name;
  }

  // A window the configuration keeps hidden is shown when it was visible at the last exit.
  WindowPlacement hidden = config;
  hidden.visible = false;
  EXPECT_TRUE(restore_placement(hidden, full_state(1, 1, 0, 0, false, true, false), kStateVisible, {}).visible);
  // Without kStateVisible the saved value is not used, and the configuration's hidden setting
  // stands.
  EXPECT_FALSE(restore_placement(hidden, full_state(1, 1, 0, 0, false, true, false), kStateSize, {}).visible);
}

TEST(WindowStateDisk, LivesUnderTheIdentifierFolderAndIsReplacedWhole) {
  // Has to come before window_state_path, which builds its result from APPDATA.
  AppDataScope appdata(true);
  auto file = window_state_path("com.quarn.zorv");
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(*file, appdata.root() / "com.quarn.zorv" / ".window-state.json");

  // A file that does not exist yet, as on a first start, is an empty set of windows and not an
  // error.
  auto missing = load_window_states(*file);
  ASSERT_TRUE(missing.ok()) << missing.error();
  EXPECT_TRUE(missing->empty());

  WindowStates states;
  states["main"] = full_state(900, 500, 3, 4, false, true, false);
  // No step of the test creates the identifier folder, so this also shows that saving works from
  // an empty APPDATA.
  ASSERT_TRUE(save_window_states(*file, states).ok());
  // The changed width tells the second save from the first, which proves that an existing file is
  // replaced.
  states["main"].width = 901;
  ASSERT_TRUE(save_window_states(*file, states).ok());
  auto back = load_window_states(*file);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, states);
  // Nothing but the file itself: the temporary file was renamed over it.
  std::vector<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(appdata.root())) entries.push_back(entry.path());
  EXPECT_EQ(entries.size(), 2u);  // the folder and the file

  // The unnamed stream closes at the end of the statement, so the damaged text is on disk before
  // it is loaded.
  std::ofstream(*file, std::ios::trunc) << "{not json";
  auto damaged = load_window_states(*file);
  // Damage is reported, unlike a missing file, and the message names the file ahead of the
  // parser's text.
  ASSERT_FALSE(damaged.ok());
  EXPECT_NE(damaged.error().find(".window-state.json: "), std::string::npos) << damaged.error();
}

// Without APPDATA there is no fallback folder: the path itself fails with a fixed message.
TEST(WindowStateDisk, NeedsAppData) {
  AppDataScope unset(false);
  auto file = window_state_path("com.quarn.zorv");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error(), "APPDATA environment variable not found");
}

// A null argument counts as missing, and a string or a fraction is refused, not converted. The
// lower bound itself is accepted, while 2147483648, one above the upper bound, is not. The largest
// unsigned 64-bit number must be refused too, not wrapped round to -1, which would be within
// range.
TEST(PluginIntegerArgs, ReadsWholeNumbersWithinTheirRange) {
  struct Case {
    const char* args;
    // Empty when the call must be refused; message then holds the start of the expected error.
    std::optional<std::int64_t> value;
    const char* message;
  };
  const Case cases[] = {
      {R"({"code":3})", 3, nullptr},
      {R"({"code":-2147483648})", -2147483648LL, nullptr},
      {R"({})", std::nullopt, "invalid args `code` for command `exit`: command exit missing required key code"},
      {R"({"code":null})", std::nullopt, "invalid args `code` for command `exit`: command exit missing required key code"},
      {R"({"code":"3"})", std::nullopt, "invalid args `code` for command `exit`: invalid type: string \"3\""},
      {R"({"code":1.5})", std::nullopt, "invalid args `code` for command `exit`: invalid type: floating point"},
      {R"({"code":2147483648})", std::nullopt, "invalid args `code` for command `exit`: invalid value: integer"},
      {R"({"code":18446744073709551615})", std::nullopt, "invalid args `code` for command `exit`: invalid value"},
  };
  for (const auto& c : cases) {
    auto args = json::parse(c.args);
    ASSERT_TRUE(args.ok()) << c.args;
    Call call;
    // The call carries the full plugin name, while the errors use the short "exit" passed to
    // integer_arg.
    call.name = "plugin:process|exit";
    call.payload = *args;
    auto got = gtk::integer_arg(call, "exit", "code", -2147483648LL, 2147483647LL);
    if (c.value) {
      ASSERT_TRUE(got.ok()) << c.args << " -> " << got.error();
      EXPECT_EQ(*got, *c.value);
    } else {
      ASSERT_FALSE(got.ok()) << c.args;
      // Only the beginning is compared, so a row may leave out the end of a longer message.
      EXPECT_EQ(got.error().rfind(c.message, 0), 0u) << c.args << " -> " << got.error();
    }
  }
}

}  // namespace
}  // namespace zorv::shell
