/*
 * Drives the guard that notices starts which never finished and, from the second in a row, deletes
 * the web view's data folder. A start that finds the marker file raises the stored failure count,
 * and a completed start removes both marker and counter. The fixture points APPDATA and
 * LOCALAPPDATA at a temporary folder, passes a fixed clock and collects the diagnostic lines, so
 * tests can compare files and messages exactly. Environment, diagnostic sink and effective user
 * belong to the whole process and must be put back after use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/startup_guard.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string at once, because the pointer from getenv may no longer
  // hold after setenv. An empty optional removes the variable, which is not the same as setting it
  // to "". The name is kept as a pointer, so it must outlive the object, as a literal does.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1); else ::unsetenv(name);
  }
  // A variable that did not exist before is removed again and not left behind as an empty one.
  // Nested objects must end in reverse order for the first value to return.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly after a later change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string, so a comparison with "1" fails for a
// missing file too.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, since opening a stream does not, and replaces an existing
// file. The temporary stream closes at the end of the statement, so the text is on file before the
// guard looks.
void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::chrono::system_clock::time_point at_seconds(std::int64_t s) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(s));
}

// A temporary APPDATA and LOCALAPPDATA, and the guard's diagnostic lines.
class StartupGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a string of its own to write to,
    // and each test gets a fresh folder.
    std::string templ = (fs::temp_directory_path() / "zorv-guard-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root_ = templ;
    app_data_env_.emplace("APPDATA", (root_ / "roaming").string());
    local_env_.emplace("LOCALAPPDATA", (root_ / "local").string());
    // The sink holds a pointer to this fixture, so it must be replaced before the fixture is
    // destroyed.
    previous_sink_ = diag::set_sink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink goes back first, so nothing later in the teardown can write to lines_. The
    // error_code form of remove_all keeps a failed cleanup from throwing.
    diag::set_sink(previous_sink_);
    local_env_.reset();
    app_data_env_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path app_dir() const { return root_ / "roaming" / "zorv"; }
  fs::path marker() const { return app_dir() / ".startup_pending"; }
  fs::path counter() const { return app_dir() / ".failure_count"; }
  fs::path web_view(const char* parent) const { return root_ / "local" / parent / "EBWebView"; }

  // Plays one program start at a fixed time. Lines from earlier starts are dropped, so a test sees
  // just those of the latest one; the files stay, since they carry the state from start to start.
  void start(std::int64_t seconds = 1'700'000'000) {
    lines_.clear();
    check_startup_guard([seconds] { return at_seconds(seconds); });
  }

  fs::path root_;
  std::optional<ScopedEnv> app_data_env_;
  std::optional<ScopedEnv> local_env_;
  diag::Sink previous_sink_;
  std::vector<std::string> lines_;
};

TEST_F(StartupGuard, PathsFollowTheEnvironmentAtEveryCall) {
  EXPECT_EQ(startup_marker_path().value(), marker());
  EXPECT_EQ(failure_count_path().value(), counter());
  EXPECT_FALSE(fs::exists(app_dir())) << "building a path creates nothing";

  // Overrides the fixture's own value until the end of the test; the path must follow at once, so
  // it cannot be cached.
  ScopedEnv moved("APPDATA", (root_ / "elsewhere").string());
  EXPECT_EQ(startup_marker_path().value(), root_ / "elsewhere" / "zorv" / ".startup_pending");

  // Unset, empty and not valid UTF-8 (a lone 0xFF byte) are treated alike and give the same error.
  for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("/tmp/\xFF")}) {
    ScopedEnv missing("APPDATA", value);
    auto path = failure_count_path();
    ASSERT_FALSE(path.ok());
    EXPECT_EQ(path.error(), "APPDATA environment variable not found");
  }
}

TEST_F(StartupGuard, FirstStartWritesTheMarkerSilently) {
  start(1'700'000'123);
  EXPECT_THAT(lines_, IsEmpty());
  EXPECT_EQ(read_file(marker()), "1700000123");
  EXPECT_FALSE(fs::exists(counter()));

  // Whole seconds, rounded down; a clock before 1970 writes 0.
  fs::remove(marker());
  check_startup_guard([] { return at_seconds(42) + 999ms; });
  EXPECT_EQ(read_file(marker()), "42");
  // The marker goes before each new start, because one left behind would turn the next into a
  // counted failure.
  fs::remove(marker());
  check_startup_guard([] { return at_seconds(-5); });
  EXPECT_EQ(read_file(marker()), "0");
}

TEST_F(StartupGuard, MarkerWithoutCounterCountsOne) {
  write_file(marker(), "1");
  // One failure is below the threshold of two, so this folder has to survive.
  fs::create_directories(web_view("com.quarn.zorv"));
  start(77);
  EXPECT_THAT(lines_, ElementsAre("[zorv] Previous startup incomplete (consecutive failures: 1)"));
  EXPECT_EQ(read_file(counter()), "1");
  EXPECT_TRUE(fs::exists(web_view("com.quarn.zorv")));
  EXPECT_EQ(read_file(marker()), "77") << "the marker is written anew";
}

// The stored 1 becomes 2 and reaches the threshold. The two folder names differ only in letter
// case, so the test needs a file system that keeps them apart. The file deep inside the first one
// shows that the deletion takes the whole tree.
TEST_F(StartupGuard, SecondFailureDeletesTheFirstExistingCandidate) {
  write_file(marker(), "1");
  write_file(counter(), "1");
  write_file(web_view("zorv") / "Default" / "Cache" / "data_0", "x");
  fs::create_directories(web_view("Zorv"));
  start(90);
  const std::string deleted = web_view("zorv").string();
  EXPECT_THAT(lines_, ElementsAre("[zorv] Previous startup incomplete (consecutive failures: 2)",
                                  "[zorv] Clearing WebView2 cache after 2 consecutive failures",
                                  "[zorv] Cleared WebView2 data at " + deleted));
  EXPECT_FALSE(fs::exists(web_view("zorv")));
  EXPECT_TRUE(fs::exists(root_ / "local" / "zorv")) << "only EBWebView goes";
  EXPECT_TRUE(fs::exists(web_view("Zorv"))) << "later candidates stay";
  EXPECT_FALSE(fs::exists(counter()));
  EXPECT_EQ(read_file(marker()), "90");
}

TEST_F(StartupGuard, NoCandidateExistsStillResetsTheCounter) {
  write_file(marker(), "1");
  // Five becomes six: the threshold is a lower bound, not an exact match.
  write_file(counter(), "5");
  start();
  EXPECT_THAT(lines_, ElementsAre("[zorv] Previous startup incomplete (consecutive failures: 6)",
                                  "[zorv] Clearing WebView2 cache after 6 consecutive failures"));
  EXPECT_FALSE(fs::exists(counter()));
  EXPECT_TRUE(fs::exists(marker()));
}

TEST_F(StartupGuard, WithoutLocalAppDataTheCounterIsStillReset) {
  ScopedEnv no_local("LOCALAPPDATA", std::nullopt);
  write_file(marker(), "1");
  write_file(counter(), "1");
  start();
  // The two lines are the count and the notice of clearing; with no base folder there is nothing
  // to report as cleared.
  EXPECT_EQ(lines_.size(), 2u);
  EXPECT_FALSE(fs::exists(counter()));
}

TEST_F(StartupGuard, CounterFileIsParsedLeniently) {
  struct Case {
    const char* stored;
    const char* count_after;
  };
  // Text that is no number counts as 0, so the start itself makes it 1, while " 7\n" is trimmed to
  // 7 and gives 8. Too large a value also counts as 0 and is not wrapped: 12345678901 would leave
  // a large remainder in 32 bits. Literals such as "\xFF" "3" are split because a hex escape would
  // otherwise swallow the digit that follows.
  const Case cases[] = {
      {" 7\n", "8"}, {"+3", "4"}, {"007", "8"}, {"\t\r\n0 \v\f", "1"},
      {"\xC2\xA0" "3" "\xE3\x80\x80", "4"},  // Unicode white space is trimmed too
      {"-1", "1"}, {"-0", "1"}, {"abc", "1"}, {"", "1"}, {"+", "1"}, {"++3", "1"}, {"1 2", "1"},
      {"0x1", "1"}, {"3.0", "1"}, {"12345678901", "1"}, {"4294967296", "1"}, {"\xFF" "3", "1"},
      {"3\xE2\x80", "1"},  // a broken sequence at the end is not white space
  };
  for (const Case& c : cases) {
    // PrintToString shows control characters and broken bytes as escapes, which keeps the trace
    // readable.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.stored)));
    write_file(marker(), "1");
    write_file(counter(), c.stored);
    start();
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(lines_[0], std::string("[zorv] Previous startup incomplete (consecutive failures: ") +
                             c.count_after + ")");
    // Only a count of 1 is stored back. From 2 on the guard clears and removes the counter, so
    // there is no file to read.
    if (std::string(c.count_after) == "1") {
      EXPECT_EQ(read_file(counter()), "1");
    }
  }

  // The parser alone at the 32-bit edge.
  EXPECT_EQ(parse_failure_count("4294967295"), 4294967295u);
  EXPECT_EQ(parse_failure_count("4294967296"), 0u);
  // Leading zeros do not use up the range: the sign, three zeros and the line end leave the
  // largest 32-bit value.
  EXPECT_EQ(parse_failure_count("+0004294967295\n"), 4294967295u);
}

// The count stays at its maximum. Adding one would wrap to 0, which is below the threshold, and
// the clearing would be skipped.
TEST_F(StartupGuard, LargestCounterStaysPastTheThreshold) {
  write_file(marker(), "1");
  write_file(counter(), "4294967295");
  start();
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0], "[zorv] Previous startup incomplete (consecutive failures: 4294967295)");
  EXPECT_FALSE(fs::exists(counter()));
}

TEST_F(StartupGuard, UnreadableCounterCountsAsZero) {
  write_file(marker(), "1");
  // A folder in place of the counter file makes both the reading and the later writing fail.
  fs::create_directories(counter());  // reading a folder fails
  start();
  EXPECT_THAT(lines_, ElementsAre("[zorv] Previous startup incomplete (consecutive failures: 1)"))
      << "the line is written even though storing the count failed";
}

TEST_F(StartupGuard, AnyEntryAtTheMarkerPathCounts) {
  fs::create_directories(app_dir());
  // The link points nowhere, so a check that follows links would call the marker absent. The guard
  // must look at the entry itself.
  fs::create_symlink(root_ / "nowhere", marker());
  start();
  EXPECT_THAT(lines_, ElementsAre("[zorv] Previous startup incomplete (consecutive failures: 1)"));
}

// Start 1 finds no marker and counts nothing. Start 2 stores 1, start 3 reaches 2, deletes the
// folder and drops the counter, and starts 4 and 5 repeat that pair.
TEST_F(StartupGuard, SequenceOfStartsThatNeverComplete) {
  // Starts 3 and 5 delete the web view's data; start 4 begins counting again.
  const std::vector<std::optional<std::string>> counter_after = {std::nullopt, "1", std::nullopt, "1",
                                                                 std::nullopt};
  const std::vector<bool> deleted = {false, false, true, false, true};
  for (std::size_t i = 0; i < counter_after.size(); ++i) {
    SCOPED_TRACE("start " + std::to_string(i + 1));
    // The folder is made again before each start, since one deleted by start 3 would otherwise
    // still look deleted at start 4.
    fs::create_directories(web_view("com.quarn.zorv"));
    start(static_cast<std::int64_t>(i));
    EXPECT_EQ(!fs::exists(web_view("com.quarn.zorv")), deleted[i]);
    if (counter_after[i]) {
      EXPECT_EQ(read_file(counter()), *counter_after[i]);
    } else {
      EXPECT_FALSE(fs::exists(counter()));
    }
  }

  // A completed start clears both files; the next start is a first start again.
  clear_startup_marker();
  EXPECT_FALSE(fs::exists(marker()));
  EXPECT_FALSE(fs::exists(counter()));
  clear_startup_marker();  // a reload finds nothing to delete
  // With the marker gone this start prints nothing, as a first start does.
  start();
  EXPECT_THAT(lines_, IsEmpty());
}

TEST_F(StartupGuard, MarkSuccessRemovesMarkerAndCounter) {
  write_file(marker(), "1");
  write_file(counter(), "1");
  clear_startup_marker();
  EXPECT_FALSE(fs::exists(marker()));
  EXPECT_FALSE(fs::exists(counter()));

  write_file(counter(), "1");
  // Works without a marker and removes the counter on its own.
  reset_failure_count();
  EXPECT_FALSE(fs::exists(counter()));
}

TEST_F(StartupGuard, WithoutAppDataNothingIsTouched) {
  write_file(marker(), "1");
  write_file(counter(), "1");
  // The stored count would reach the threshold and LOCALAPPDATA is still set, so the folder
  // survives only because the guard stops when APPDATA is missing.
  fs::create_directories(web_view("com.quarn.zorv"));
  {
    ScopedEnv unset("APPDATA", std::nullopt);
    start();
    clear_startup_marker();
    reset_failure_count();
  }
  EXPECT_THAT(lines_, IsEmpty());
  EXPECT_EQ(read_file(marker()), "1");
  EXPECT_EQ(read_file(counter()), "1");
  EXPECT_TRUE(fs::exists(web_view("com.quarn.zorv")));
}

TEST_F(StartupGuard, UnwritableAppDataFolderIsNotReported) {
  // A plain file stands where the parent folder belongs, so neither the folder nor the marker can
  // be created; the start must go on without a message.
  write_file(root_ / "roaming", "a file where the folder should be");
  start();
  EXPECT_THAT(lines_, IsEmpty());
}

// Switches the effective user for the life of the object (root only).
class EffectiveUser {
 public:
  // Only the effective id changes. The process keeps root as its real id, which is what lets the
  // destructor switch back.
  explicit EffectiveUser(uid_t uid) : ok_(::seteuid(uid) == 0) {}
  // Switches back only after a successful change, so a failed attempt leaves the user alone.
  ~EffectiveUser() {
    if (ok_) (void)::seteuid(0);
  }
  EffectiveUser(const EffectiveUser&) = delete;
  EffectiveUser& operator=(const EffectiveUser&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

TEST_F(StartupGuard, FolderThatCannotBeDeletedIsReported) {
  // The stored 1 takes this start to the threshold, so the guard tries to delete the folder.
  write_file(marker(), "1");
  write_file(counter(), "1");
  const fs::path folder = web_view("com.quarn.zorv");
  write_file(folder / "Local State", "{}");
  // A folder without write permission keeps its entries.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  // Stays empty when the tests do not run as root, as the folder's permissions are then enough to
  // stop the deletion.
  std::optional<EffectiveUser> user;
  if (::geteuid() == 0) {
    // Root ignores permissions: run the guard as nobody, owner of everything but the folder.
    constexpr uid_t kNobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      // The folder and its file stay with root, so the switched user can neither write there nor
      // loosen the permissions. lchown changes a link itself and not its target.
      if (entry.path() != folder && entry.path() != folder / "Local State") {
        ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
      }
    }
    // The iterator yields what lies below root_ but not root_ itself, so that one is changed
    // separately. All of this comes before the switch, because an ordinary user may not give files
    // away.
    ASSERT_EQ(::chown(root_.c_str(), kNobody, kNobody), 0);
    user.emplace(kNobody);
    if (!user->ok()) GTEST_SKIP() << "cannot switch the effective user";
  }
  start();
  // Root must be back before the next line, since only the owner or root may change the folder's
  // mode. Write permission is then restored so that the teardown can delete the tree.
  user.reset();
  fs::permissions(folder, fs::perms::owner_all);

  EXPECT_THAT(lines_, ElementsAre("[zorv] Previous startup incomplete (consecutive failures: 2)",
                                  "[zorv] Clearing WebView2 cache after 2 consecutive failures",
                                  "[zorv] Failed to clear WebView2 data at " + folder.string() +
                                      ": Permission denied"));
  EXPECT_TRUE(fs::exists(folder / "Local State"));
  EXPECT_FALSE(fs::exists(counter())) << "the counter goes even when the folder stays";
}

}  // namespace
}  // namespace zorv::shell
