/*
 * Checks the step between the JSON arguments of the dialog commands and the option structs, and
 * the small helpers that work on paths, filters and answers. Each reader takes the whole argument
 * object and returns either filled options or an error text naming the argument and the command,
 * and the tests compare those texts exactly. The helpers are plain functions of their input, so no
 * dialog is opened here.
 */
#include <gtest/gtest.h>

#include "core/json/json.hpp"
#include "core/shell/dialog_options.hpp"

namespace zorv::shell {
namespace {

// The parse result is dereferenced unchecked, so a literal passed here must be valid JSON; wrong
// shapes are fine, broken syntax is not.
json::Value args(std::string_view text) { return *json::parse(text); }

TEST(DialogOptionsTest, OpenReadsWhatTheFrontendSends) {
  auto folder = read_open_options(args(R"({"options":{"directory":true,"defaultPath":"/home/u","title":"Pick"}})"));
  ASSERT_TRUE(folder.ok()) << folder.error();
  EXPECT_TRUE(folder->directory);
  // A key left out of the options reads as false, so this request picks one folder.
  EXPECT_FALSE(folder->multiple);
  EXPECT_EQ(folder->default_path, "/home/u");
  EXPECT_EQ(folder->title, "Pick");

  auto files = read_open_options(
      args(R"({"options":{"multiple":true,"filters":[{"name":"Runs","extensions":["run","json"]}]}})"));
  ASSERT_TRUE(files.ok()) << files.error();
  EXPECT_TRUE(files->multiple);
  ASSERT_EQ(files->filters.size(), 1u);
  EXPECT_EQ(files->filters[0].name, "Runs");
  EXPECT_EQ(files->filters[0].extensions, (std::vector<std::string>{"run", "json"}));

  // A missing options key, a null and an empty object all mean the defaults, and none of them is
  // an error.
  for (const char* none : {R"({})", R"({"options":null})", R"({"options":{}})"}) {
    auto defaults = read_open_options(args(none));
    ASSERT_TRUE(defaults.ok()) << none;
    EXPECT_FALSE(defaults->directory);
    EXPECT_FALSE(defaults->default_path);
  }
}

TEST(DialogOptionsTest, WrongShapesAreRefusedByName) {
  const std::pair<const char*, const char*> open_cases[] = {
      {R"({"options":[]})", "invalid args `options` for command `open`: expected an object"},
      {R"({"options":{"directory":"yes"}})", "invalid args `directory` for command `open`: expected a boolean"},
      {R"({"options":{"defaultPath":1}})", "invalid args `defaultPath` for command `open`: expected a string"},
      {R"({"options":{"defaultPath":"/home/u\u0000/etc"}})",
       "invalid args `defaultPath` for command `open`: the path holds a NUL character"},
      {R"({"options":{"filters":{}}})", "invalid args `filters` for command `open`: expected a list of {name, extensions}"},
      {R"({"options":{"filters":[{"name":"x"}]}})",
       "invalid args `filters` for command `open`: expected a list of {name, extensions}"},
      {R"({"options":{"filters":[{"name":"x","extensions":[""]}]}})",
       "invalid args `filters` for command `open`: expected extensions as non-empty strings"},
  };
  for (const auto& [input, message] : open_cases) {
    auto result = read_open_options(args(input));
    ASSERT_FALSE(result.ok()) << input;
    EXPECT_EQ(result.error(), message);
  }
  auto save = read_save_options(args(R"({"options":{"title":false}})"));
  ASSERT_FALSE(save.ok());
  EXPECT_EQ(save.error(), "invalid args `title` for command `save`: expected a string");
  // Code that reads the path as a C string would stop at the NUL and see "export.json", while the
  // full string ends in ".sh". The reader refuses it so that the two views cannot differ.
  auto cut = read_save_options(args(R"({"options":{"defaultPath":"export.json\u0000.sh"}})"));
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error(), "invalid args `defaultPath` for command `save`: the path holds a NUL character");
}

TEST(DialogOptionsTest, MessageKindsAndButtons) {
  auto info = read_message_options(args(R"({"message":"Saved"})"));
  ASSERT_TRUE(info.ok()) << info.error();
  // Without a kind the message is informational, and without a cancel label the option stays
  // empty.
  EXPECT_EQ(info->kind, MessageKind::Info);
  EXPECT_FALSE(info->cancel_label);

  auto ask = read_message_options(
      args(R"({"message":"Delete?","kind":"warning","okButtonLabel":"Delete","cancelButtonLabel":"Keep"})"));
  ASSERT_TRUE(ask.ok()) << ask.error();
  EXPECT_EQ(ask->kind, MessageKind::Warning);
  EXPECT_EQ(ask->ok_label, "Delete");
  EXPECT_EQ(ask->cancel_label, "Keep");

  EXPECT_EQ(read_message_options(args(R"({"message":"x","kind":"error"})"))->kind, MessageKind::Error);
  // An unknown kind is an error and does not fall back to Info.
  EXPECT_EQ(read_message_options(args(R"({"message":"x","kind":"fatal"})")).error(),
            R"(invalid args `kind` for command `message`: expected "info", "warning" or "error")");
  EXPECT_EQ(read_message_options(args(R"({})")).error(),
            "invalid args `message` for command `message`: expected a string");
}

TEST(DialogOptionsTest, SavePathSplitsIntoFolderAndName) {
  // An empty optional means that the path gives no such part, which differs from an empty string.
  struct Case {
    const char* path;
    std::optional<std::string> folder;
    std::optional<std::string> name;
  };
  // The path is cut at its last slash. "/home/u/" ends in one, so it gives a folder and no name,
  // while "/x.json" keeps "/" as its folder instead of an empty string.
  const Case cases[] = {
      {"zorv-export.json", std::nullopt, "zorv-export.json"},
      {"/home/u/zorv-export.json", "/home/u", "zorv-export.json"},
      {"/home/u/", "/home/u", std::nullopt},
      {"/x.json", "/", "x.json"},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SaveTarget target = split_save_path(c.path);
    EXPECT_EQ(target.folder, c.folder) << c.path;
    EXPECT_EQ(target.name, c.name) << c.path;
  }
}

TEST(DialogOptionsTest, FilterPatternsIgnoreLetterCaseAndTakeExtensionsLiterally) {
  // A letter becomes a pair, so "log" gives "*.[lL][oO][gG]", and the digit in "Txt2" stays as it
  // is. A lone "*" gives "*" and not "*.*", which would miss names without a dot. Brackets are
  // themselves put in brackets, so "a[1]" matches those four characters and not a set.
  EXPECT_EQ(filter_patterns({"Logs", {"log", "Txt2", "*", "a[1]"}}),
            (std::vector<std::string>{"*.[lL][oO][gG]", "*.[tT][xX][tT]2", "*", "*.[aA][[]1[]]"}));
}

TEST(DialogOptionsTest, OpenAnswerFollowsMultiple) {
  OpenDialogOptions single;
  OpenDialogOptions several;
  several.multiple = true;
  EXPECT_TRUE(open_answer(single, {}).is_null());
  // An empty selection answers null even when several files were allowed, so the caller never gets
  // an empty list here.
  EXPECT_TRUE(open_answer(several, {}).is_null());
  // The multiple flag decides the shape: one path is a bare string, and with the flag set the
  // paths form a list.
  EXPECT_EQ(json::write_compact(open_answer(single, {"/a"})), R"("/a")");
  EXPECT_EQ(json::write_compact(open_answer(several, {"/a", "/b"})), R"(["/a","/b"])");
}

}  // namespace
}  // namespace zorv::shell
