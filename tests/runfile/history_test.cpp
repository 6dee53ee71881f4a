// Finding the history folder, listing run files, loading one, and run keys.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/runfile/history.hpp"
#include "core/util/utf8.hpp"

namespace zorv::runfile {
namespace {
namespace fs = std::filesystem;

// Gives each test its own empty folder and puts the APPDATA variable back afterwards, so tests can
// build real files and change the environment without affecting one another. The tests follow the
// order of use: resolve the history folder, list the run files in it, load one, and derive a key
// from its name. Errors are compared as text, since the message has to tell which of these steps
// failed and on what path. Tests of pure functions on names and bytes further down do without the
// fixture.
class History : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs that run at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("zorv-runfile-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have died before its clean-up, so leftovers go
    // first.
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The optional keeps "not set" apart from "set to an empty string", which TearDown needs to
    // restore the right one.
    if (const char* old = std::getenv("APPDATA")) saved_appdata_ = old;
  }
  // Runs also after a fatal assertion in the test body, so a failed test does not leave its
  // APPDATA to the next one.
  void TearDown() override {
    if (saved_appdata_) ::setenv("APPDATA", saved_appdata_->c_str(), 1);
    else ::unsetenv("APPDATA");
    fs::remove_all(root_);
  }
  fs::path write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // caller opens the path. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path root_;
  std::optional<std::string> saved_appdata_;
};

std::vector<std::string> names(const std::vector<fs::path>& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(p.filename().string());
  return out;
}

TEST_F(History, ListsRunFilesOfAnyKindInByteOrderOfTheirNames) {
  // The name must end in exactly `.run` after a non-empty stem. This drops `1.RUN` and `x.Run` for
  // their capitals, `.run` because it is all stem, and `x.run.backup` for its last extension.
  for (const char* name : {"2.run", "10.run", "1.RUN", "x.Run", "notes.txt", ".run", "x.run.backup", "1741.corrupt",
                           "a.b.run", "run"}) {
    write(root_ / name, "{}");
  }
  // Directories named like run files are listed too; telling them apart is left to loading, which
  // refuses them.
  fs::create_directory(root_ / "3.run");
  fs::create_directory(root_ / "old.run");
  fs::create_directory(root_ / "sub");
  // The Steam id and profile may be empty here because a custom path takes their place.
  auto listed = list_run_files(std::string_view{}, std::string_view{}, std::optional<std::string>(root_.string()));
  ASSERT_TRUE(listed) << listed.error();
  // Byte order, not numeric order: "10.run" comes before "2.run" because '1' is less than '2'.
  EXPECT_EQ(names(*listed), (std::vector<std::string>{"10.run", "2.run", "3.run", "a.b.run", "old.run"}));
  EXPECT_EQ(listed->front().parent_path(), root_);
}

TEST_F(History, EmptyFolderListsNothingWithoutError) {
  auto listed = list_run_files_in(root_);
  ASSERT_TRUE(listed) << listed.error();
  EXPECT_TRUE(listed->empty());
}

TEST_F(History, FileInPlaceOfTheFolderResolvesButFailsToList) {
  const fs::path file = write(root_ / "history", "");
  // A type local to this test is accepted, so the config overloads are generic in their argument.
  struct Config {
    std::string steam_id, profile;
    std::optional<std::string> custom_history_path;
  } config{"", "", file.string()};
  auto dir = resolve_history_dir(config);
  // Resolving succeeds for a plain file because it exists; that it is no directory comes out when
  // it is listed.
  ASSERT_TRUE(dir) << dir.error();
  auto listed = list_run_files(config);
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error(), "Failed to read history dir: Not a directory");
}

TEST_F(History, ResolvesTheSteamProfileFolderUnderAppData) {
  const fs::path history = root_ / "SlayTheSpire2" / "steam" / "76561198012345678" / "profile1" / "saves" / "history";
  fs::create_directories(history);
  ::setenv("APPDATA", root_.c_str(), 1);
  auto dir = resolve_history_dir("76561198012345678", "profile1", std::nullopt);
  ASSERT_TRUE(dir) << dir.error();
  EXPECT_EQ(*dir, history);

  auto missing = resolve_history_dir("76561198012345678", "profile2", std::nullopt);
  ASSERT_FALSE(missing);
  // Three parent steps lead from `history` over `saves` and `profile1` to the Steam id's folder,
  // from where the path of the missing profile is built.
  EXPECT_EQ(missing.error(), "History directory not found: " + (history.parent_path().parent_path().parent_path() /
                                                                 "profile2" / "saves" / "history").string());

  // A custom folder replaces the Steam one even when that one exists.
  auto custom = resolve_history_dir("76561198012345678", "profile1", std::string(root_ / "nowhere"));
  ASSERT_FALSE(custom);
  EXPECT_EQ(custom.error(), "History directory not found: " + (root_ / "nowhere").string());
  // An empty custom path still counts as given: it does not fall back to the Steam folder that
  // exists, and the message ends after its colon.
  auto empty = resolve_history_dir("76561198012345678", "profile1", std::string());
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error(), "History directory not found: ");

  ::unsetenv("APPDATA");
  // With no custom path the folder hangs on APPDATA, and list_run_files passes on the error from
  // resolving it.
  auto no_env = list_run_files("76561198012345678", "profile1", std::nullopt);
  ASSERT_FALSE(no_env);
  EXPECT_EQ(no_env.error(), "APPDATA environment variable not found");
}

TEST_F(History, LoadFailuresSayWhetherTheFileCouldBeReadOrParsed) {
  fs::create_directory(root_ / "5.run");
  // In UTF-8 the byte \xE9 opens a three-byte sequence, but a quote follows it.
  const fs::path latin1 = write(root_ / "6.run", "{\"seed\":\"caf\xE9\"}");
  // The bad byte stands after a complete object. The expected error is about UTF-8 and not about
  // trailing characters, so the encoding of the whole file is checked before parsing.
  const fs::path stray = write(root_ / "7.run", "{\"seed\":\"x\"}\n\xFF");
  const fs::path broken = write(root_ / "8.run", "{\n  \"win\": tru\n}");
  const fs::path typed = write(root_ / "9.run", "{\n  \"players\": [\n    {\"id\": -1}\n  ]\n}");
  // Positions are the reader's business; here the line shows the message went through whole.
  struct Case {
    fs::path path;
    std::string message;
  };
  const std::string at = root_.string() + "/";
  for (const Case& c : std::vector<Case>{
           {root_ / "4.run", "Failed to read " + at + "4.run: No such file or directory"},
           {root_ / "5.run", "Failed to read " + at + "5.run: Is a directory"},
           {latin1, "Failed to read " + at + "6.run: stream did not contain valid UTF-8"},
           {stray, "Failed to read " + at + "7.run: stream did not contain valid UTF-8"},
           {broken, "Failed to parse " + at + "8.run: expected ident at line 3 column "},
           {typed, "Failed to parse " + at + "9.run: invalid value: integer `-1`, expected u64 at line 3 column "},
       }) {
    auto run = load_run_file(c.path);
    ASSERT_FALSE(run) << c.path;
    // Compares as many characters as the expected message has, so a message that stops before the
    // column number still matches.
    EXPECT_EQ(run.error().substr(0, c.message.size()), c.message);
    // A trailing space marks an expected message cut before its column; the others must match to
    // the end.
    if (c.message.back() != ' ') {
      EXPECT_EQ(run.error(), c.message);
    }
  }
}

// Names the game never writes but a user, a mod or a hostile tool can put there: each is
// refused at once, without blocking on it or reading it without end.
TEST_F(History, SpecialFilesAndOversizedFilesAreRefusedWithoutBlocking) {
  // Opening a FIFO for reading in the ordinary way waits until a writer comes, and here none does.
  const fs::path fifo = root_ / "1.run";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // This device yields zeros without end, so reading to the end of the file would not return.
  fs::create_symlink("/dev/zero", root_ / "2.run");
  // The link itself is harmless; the refusal shows that the kind of its target decides.
  fs::create_symlink(fifo, root_ / "3.run");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (root_ / "4.run").string();
  // The path has to be strictly shorter than the field: copy() adds no terminator, so the zeroed
  // last byte serves as one. A long temporary folder would fail here.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  // Binding is what creates the socket's entry in the folder; no one has to listen or connect.
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Sparse: the limit is judged by the size before a byte is read.
  { std::ofstream(root_ / "5.run") << "{}"; }
  // 64 MiB is 67,108,864 bytes; this file is one byte longer and the next exactly that long, which
  // shows the limit is inclusive.
  fs::resize_file(root_ / "5.run", (std::uintmax_t{64} << 20) + 1);
  { std::ofstream(root_ / "6.run") << "{}"; }
  fs::resize_file(root_ / "6.run", std::uintmax_t{64} << 20);

  const std::string at = root_.string() + "/";
  struct Case {
    const char* name;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"1.run", "Failed to read " + at + "1.run: not a regular file"},
           {"2.run", "Failed to read " + at + "2.run: not a regular file"},
           {"3.run", "Failed to read " + at + "3.run: not a regular file"},
           {"4.run", "Failed to read " + at + "4.run: not a regular file"},
           {"5.run", "Failed to read " + at + "5.run: file is larger than 64 MiB"},
           // At the limit it is read: padding zeros are no JSON, so it fails to parse.
           {"6.run", "Failed to parse " + at + "6.run: trailing characters at line 1 column 3"},
       }) {
    SCOPED_TRACE(c.name);
    auto run = load_run_file(root_ / c.name);
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error(), c.message);
    // 6.run is left out because it reads without error and fails later, in the parser. The others
    // must give the same text from the lower-level call, so load_run_file passes read errors on
    // unchanged.
    if (c.message.starts_with("Failed to read")) {
      EXPECT_EQ(read_run_bytes(root_ / c.name).error(), c.message);
    }
  }
  ::close(listener);
}

TEST_F(History, AnEmptyObjectLoadsAsTheDefaultRun) {
  auto run = load_run_file(write(root_ / "1.run", "{}"));
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(*run, RunFile{});
}

TEST(RunKeys, TakeAnOptionalPlusAndDigitsThatFit64Bits) {
  struct Case {
    const char* path;
    std::optional<std::uint64_t> key;
  };
  // The key comes from the name without its folder and last extension: `42` works without one,
  // while `42.run.backup` leaves `42.run`, which is no number. The largest value taken is
  // 18446744073709551615, or 2^64 - 1; one more gives no key instead of wrapping round to 0.
  for (const Case& c : std::vector<Case>{
           {"42.run", 42},
           {"/a/b/+42.run", 42},
           {"0042.run", 42},
           {"1741234567.run", 1741234567},
           {"18446744073709551615.run", 18446744073709551615u},
           {"18446744073709551616.run", std::nullopt},
           {"99999999999999999999.run", std::nullopt},
           {"-42.run", std::nullopt},
           {"-1.run", std::nullopt},
           {"+.run", std::nullopt},
           {"++4.run", std::nullopt},
           {"4 2.run", std::nullopt},
           {"4a2.run", std::nullopt},
           {" 42.run", std::nullopt},
           {".run", std::nullopt},
           {"", std::nullopt},
           {"a.b.run", std::nullopt},
           {"12.5.run", std::nullopt},
           {"42", 42},
           {"42.run.backup", std::nullopt},
           {"\xD9\xA4\xD9\xA2.run", std::nullopt},  // Arabic-Indic digits are not ASCII digits
           {"\xFF.run", std::nullopt},
       }) {
    EXPECT_EQ(parse_run_key(c.path), c.key) << c.path;
  }
}

TEST(RunFilePaths, BytesThatAreNotUtf8AreShownAsReplacementCharacters) {
  // Two stray bytes give two marks, each the three bytes of U+FFFD.
  EXPECT_EQ(display_path("/h/\xFF\xFE/1.run"), "/h/\xEF\xBF\xBD\xEF\xBF\xBD/1.run");
  EXPECT_EQ(display_path("/h/\xE2\x82.run"), "/h/\xEF\xBF\xBD.run");  // one truncated sequence, one mark
  EXPECT_EQ(display_path("/h/caf\xC3\xA9.run"), "/h/caf\xC3\xA9.run");
}

TEST(RunFileText, OnlyWellFormedUtf8IsText) {
  const std::string ascii(40, 'a');  // past the word-at-a-time stretch, so the byte loop sees the end
  struct Case {
    std::string bytes;
    bool text;
  };
  for (const Case& c : std::vector<Case>{
           {ascii + "\xC3\xA9" + ascii, true},
           {ascii + "\xF0\x9F\x98\x80", true},
           {ascii + "\xE2\x82\xAC", true},
           {ascii + "\xC0\xAF", false},          // overlong "/"
           {ascii + "\xE0\x80\xAF", false},      // overlong, three bytes
           {ascii + "\xED\xA0\x80", false},      // a surrogate
           {ascii + "\xF4\x90\x80\x80", false},  // above U+10FFFF
           {ascii + "\xE2\x82", false},          // cut short at the end
           {"\x80" + ascii, false},               // a continuation byte first
           {ascii + "\xFF" + ascii, false},
       }) {
    // PrintToString escapes the bytes, so malformed input stays readable in a failure report.
    EXPECT_EQ(is_utf8(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace zorv::runfile
