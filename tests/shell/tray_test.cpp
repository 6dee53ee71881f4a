/*
 * Checks with fakes for the desktop how the tray icon and its menu are built, how clicks and menu
 * choices become window requests, and how labels are replaced. FakeTray keeps the icon specs it is
 * given, while FakeWindows and RecordingApp log requests that the tests compare with expected
 * sequences. Indicator signals pass through IndicatorClicks first, and an event it yields goes to
 * the same click handler. The quit flags are shared by the whole process, so the fixture resets
 * them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/flags.hpp"
#include "core/shell/indicator_clicks.hpp"
#include "core/shell/tray.hpp"

namespace zorv::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = TrayIconEvent::Kind;
using Button = TrayIconEvent::Button;
using State = TrayIconEvent::State;

class FakeWindows final : public WindowHost {
 public:
  bool exists = true;
  std::optional<std::string> failing;  // the request that fails
  std::vector<std::string> calls;

  bool has_main_window() const override { return exists; }
  Status show_main() override { return record("show"); }
  Status hide_main() override { return record("hide"); }
  Status unminimize_main() override { return record("unminimize"); }
  Status focus_main() override { return record("focus"); }

 private:
  // The call is logged before the failure is decided, so a failed request still shows in calls.
  // While failing is empty it equals no string, and each request succeeds.
  Status record(const std::string& call) {
    calls.push_back(call);
    if (failing == call) return fail("window request failed");
    return ok_status();
  }
};

class FakeTray final : public TrayHost {
 public:
  // std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, TrayIconSpec, std::less<>> icons;
  std::optional<std::string> create_error, replace_error;

  Status create_icon(const TrayIconSpec& spec) override {
    if (create_error) return fail(*create_error);
    icons[spec.id] = spec;
    return ok_status();
  }
  bool has_icon(std::string_view id) const override { return icons.find(id) != icons.end(); }
  // The id must be in icons, as the result of find() is used without a check; a caller has to ask
  // has_icon() first.
  Status replace_menu(std::string_view id, const TrayMenu& menu) override {
    if (replace_error) return fail(*replace_error);
    icons.find(id)->second.menu = menu;
    return ok_status();
  }
};

class RecordingApp final : public AppHandle {
 public:
  std::vector<int> exits;
  void emit(std::string_view, const json::Value&) override {}
  void request_exit(int code) override { exits.push_back(code); }
  void request_restart() override {}
};

// A menu as "text[!]" per entry ("!" = disabled, "*" = logo), "-" per separator.
std::vector<std::string> render(const TrayMenu& menu) {
  std::vector<std::string> out;
  for (const auto& entry : menu) {
    if (entry.kind == TrayMenuEntry::Kind::Separator) {
      out.push_back("-");
      continue;
    }
    out.push_back(entry.id + "=" + entry.text + (entry.enabled ? "" : "!") + (entry.shows_logo ? "*" : ""));
  }
  return out;
}

const context::Icon kIcon{nullptr, 32, 32};

class Tray : public ::testing::Test {
 protected:
  // Cleared before as well as after, since a test that ran earlier in the process may have left
  // them set. MenuChoices, for one, sets both.
  void SetUp() override {
    QUITTING.exchange(false);
    CLOSE_REQUEST_PENDING.exchange(false);
  }
  void TearDown() override {
    QUITTING.exchange(false);
    CLOSE_REQUEST_PENDING.exchange(false);
  }
  FakeTray tray_;
  FakeWindows windows_;
  RecordingApp app_;
};

TEST_F(Tray, BuildRegistersIconMainWithTheEnglishMenu) {
  ASSERT_TRUE(build_tray(&tray_, &kIcon).ok());
  ASSERT_TRUE(tray_.has_icon("main"));
  const TrayIconSpec& spec = tray_.icons.at("main");
  EXPECT_EQ(spec.image, &kIcon);
  EXPECT_TRUE(spec.menu_on_left_click);
  EXPECT_THAT(render(spec.menu),
              ElementsAre("app_label=Zorv!*", "-", "minimize=Minimize", "-", "quit=Quit"));
}

TEST_F(Tray, BuildFailuresAndMissingTray) {
  tray_.create_error = "tray icon could not be created";
  Status failed = build_tray(&tray_, &kIcon);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "tray icon could not be created");

  EXPECT_TRUE(build_tray(nullptr, &kIcon).ok()) << "a desktop without a tray is not a failure";
  // The threadsafe style runs the test again in a child process, so the lines above are executed
  // there too. create_error is still set, so a null icon has to end the process instead of coming
  // back as that failed Status.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((void)build_tray(&tray_, nullptr), ::testing::ExitedWithCode(101), "default window icon");
}

// Press and release of the left button each bring the window back, so a full click may ask twice.
// Double clicks, pointer movement and the other buttons ask for nothing.
TEST_F(Tray, LeftClicksBringWindowMainBack) {
  struct Case {
    TrayIconEvent event;
    bool acts;
  };
  const Case cases[] = {
      {{Kind::Click, Button::Left, State::Down}, true},   {{Kind::Click, Button::Left, State::Up}, true},
      {{Kind::Click, Button::Right, State::Down}, false}, {{Kind::Click, Button::Right, State::Up}, false},
      {{Kind::Click, Button::Middle, State::Up}, false},  {{Kind::DoubleClick, Button::Left, State::Up}, false},
      {{Kind::Enter, Button::Left, State::Up}, false},    {{Kind::Move, Button::Left, State::Up}, false},
      {{Kind::Leave, Button::Left, State::Up}, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    windows_.calls.clear();
    handle_tray_icon_event(windows_, cases[i].event);
    if (cases[i].acts) {
      EXPECT_THAT(windows_.calls, ElementsAre("show", "unminimize", "focus"));
    } else {
      EXPECT_THAT(windows_.calls, IsEmpty());
    }
  }
}

TEST_F(Tray, ClickKeepsGoingPastAFailedRequest) {
  // A handler that stopped at the first error would leave just "show" in the log; the later
  // requests must not depend on it.
  windows_.failing = "show";
  handle_tray_icon_event(windows_, {Kind::Click, Button::Left, State::Down});
  EXPECT_THAT(windows_.calls, ElementsAre("show", "unminimize", "focus"));

  windows_.calls.clear();
  windows_.exists = false;
  handle_tray_icon_event(windows_, {Kind::Click, Button::Left, State::Down});
  handle_tray_menu_event("minimize", app_, windows_);
  EXPECT_THAT(windows_.calls, IsEmpty()) << "without window main nothing is asked";
}

// Each host's signals for a run of clicks, and what window "main" is asked after each.
TEST_F(Tray, IndicatorHostsClicks) {
  using Signal = IndicatorSignal;
  // brings_back is read by index without a check, so it must be as long as signals.
  struct Case {
    const char* host;
    std::vector<Signal> signals;
    std::vector<bool> brings_back;  // one per signal
  };
  const Case cases[] = {
      // Opens the menu for left and right alike and names neither: every opening is the way back.
      {"menu only", {Signal::MenuOpening, Signal::MenuOpening}, {true, true}},
      // Names a middle click only: that teaches nothing about the other two.
      {"menu and middle", {Signal::SecondaryActivate, Signal::MenuOpening}, {false, true}},
      // Names a left click, then opens the menu the library did not answer for it.
      {"left named", {Signal::Activate, Signal::MenuOpening, Signal::MenuOpening, Signal::Activate},
       {true, false, false, true}},
      {"right named", {Signal::ContextMenu, Signal::MenuOpening, Signal::Activate}, {false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    // One reader per host: what it learned must carry from signal to signal, but not into the next
    // case.
    IndicatorClicks clicks;
    for (std::size_t i = 0; i < c.signals.size(); ++i) {
      windows_.calls.clear();
      // A false in brings_back can come about in two ways: read() yields no event, or it yields
      // one that the handler ignores, such as a right click.
      if (auto event = clicks.read(c.signals[i])) handle_tray_icon_event(windows_, *event);
      if (c.brings_back[i]) {
        EXPECT_THAT(windows_.calls, ElementsAre("show", "unminimize", "focus")) << "signal " << i;
      } else {
        EXPECT_THAT(windows_.calls, IsEmpty()) << "signal " << i;
      }
    }
  }
}

TEST_F(Tray, MenuChoices) {
  // Ids are matched exactly: "Quit" and "minimize " differ from the real ids by case and by a
  // trailing space. app_label is a real entry, but choosing it does nothing.
  for (std::string_view id : {"app_label", "Quit", "", "minimize "}) handle_tray_menu_event(id, app_, windows_);
  EXPECT_THAT(windows_.calls, IsEmpty());
  EXPECT_THAT(app_.exits, IsEmpty());

  handle_tray_menu_event("minimize", app_, windows_);
  EXPECT_THAT(windows_.calls, ElementsAre("hide")) << "minimize hides; it does not minimize";
  EXPECT_FALSE(QUITTING.load());

  CLOSE_REQUEST_PENDING.exchange(true);  // quitting wins over an open close request
  handle_tray_menu_event("quit", app_, windows_);
  EXPECT_TRUE(QUITTING.load());
  // A single 0 also shows that neither minimize nor the unknown ids asked for an exit.
  EXPECT_THAT(app_.exits, ElementsAre(0));
}

// handle_tray_menu_event() goes by id, so a relabelled menu keeps working only while the ids stay
// the same.
TEST_F(Tray, LabelsReplaceTheMenuAndKeepTheIds) {
  ASSERT_TRUE(build_tray(&tray_, &kIcon).ok());
  ASSERT_TRUE(set_tray_label(&tray_, "Réduire", "Quitter").ok());
  EXPECT_THAT(render(tray_.icons.at("main").menu),
              ElementsAre("app_label=Zorv!*", "-", "minimize=Réduire", "-", "quit=Quitter"));

  ASSERT_TRUE(set_tray_label(&tray_, "", "").ok());
  EXPECT_THAT(render(tray_.icons.at("main").menu),
              ElementsAre("app_label=Zorv!*", "-", "minimize=", "-", "quit="));
  ASSERT_TRUE(set_tray_label(&tray_, " Min\n", "<b>").ok());
  EXPECT_THAT(render(tray_.icons.at("main").menu),
              ElementsAre("app_label=Zorv!*", "-", "minimize= Min\n", "-", "quit=<b>"))
      << "labels are used unchanged";
}

TEST_F(Tray, LabelsWithoutIconOrWithAFailingHost) {
  // This has to return before replace_menu(), which the fake can serve only for an existing icon.
  EXPECT_TRUE(set_tray_label(&tray_, "a", "b").ok()) << "no icon main: nothing to change";
  EXPECT_TRUE(tray_.icons.empty());
  EXPECT_TRUE(set_tray_label(nullptr, "a", "b").ok());

  ASSERT_TRUE(build_tray(&tray_, &kIcon).ok());
  tray_.replace_error = "menu could not be built";
  Status failed = set_tray_label(&tray_, "a", "b");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "menu could not be built");
}

}  // namespace
}  // namespace zorv::shell
