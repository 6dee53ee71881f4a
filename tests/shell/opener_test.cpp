/*
 * Checks how link and path arguments are read and turned into what the system's handler is given.
 * read_open_url weighs the url against the access list and returns it unchanged or as a refusal
 * text, while read_reveal_paths returns absolute paths from which folders_to_reveal works out the
 * folders to show. default_handler_argv builds the argument vector for the handler. The tests
 * compare strings and vectors and start no program.
 */
#include <gtest/gtest.h>

#include "core/context/access_list.hpp"
#include "core/json/json.hpp"
#include "core/shell/opener.hpp"

namespace zorv::shell {
namespace {

// The list is built on the first call and then shared, so the tests must treat it as read-only.
const context::CommandAccessList& access() {
  static const context::CommandAccessList list = context::make_command_access_list();
  return list;
}

json::Value args(std::string_view text) { return *json::parse(text); }

TEST(OpenerTest, BrowserLinksAreTheFourSchemesInAnyCase) {
  // The scheme must match as a whole and be followed by a colon: "https" alone has none, and
  // "httpsx" only begins like a known scheme.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/a#b", true}, {"http://x", true},    {"HTTPS://X", true},
      {"mailto:a@b.c", true},            {"tel:+1234", true},   {"file:///etc/passwd", false},
      {"ftp://x", false},                {"javascript:1", false}, {"zorv://localhost/", false},
      {"https", false},                  {"/relative", false},  {"", false},
      {"ht tps://x", false},             {"httpsx://x", false},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(is_browser_link(url), expected) << url;
}

TEST(OpenerTest, OpenUrlAdmitsOnlyTheOpenersScope) {
  // A null "with" counts as absent, so the last entry is admitted; a named program is refused
  // further down.
  const std::pair<const char*, const char*> admitted[] = {
      {R"({"url":"https://zorv.example/players/7?tab=runs#top"})", "https://zorv.example/players/7?tab=runs#top"},
      {R"({"url":"http://localhost:8080"})", "http://localhost:8080"},
      {R"({"url":"mailto:help@zorv.example"})", "mailto:help@zorv.example"},
      {R"({"url":"tel:+49301234"})", "tel:+49301234"},
      {R"({"url":"https://x","with":null})", "https://x"},
  };
  for (const auto& [input, url] : admitted) {
    auto result = read_open_url(args(input), access());
    ASSERT_TRUE(result.ok()) << input << ": " << result.error();
    EXPECT_EQ(*result, url);
  }

  // The javascript entry uses the delimiter j because its text holds a closing parenthesis
  // followed by a quote, which would end a plain raw string early.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"url":"file:///etc/passwd"})", "Not allowed to open url file:///etc/passwd"},
      {R"({"url":"ftp://files.example"})", "Not allowed to open url ftp://files.example"},
      {R"j({"url":"javascript:alert(1)"})j", "Not allowed to open url javascript:alert(1)"},
      {R"({"url":"/etc/passwd"})", "Not allowed to open url /etc/passwd"},
      {R"({"url":"-https://x"})", "Not allowed to open url -https://x"},
      {R"({"url":7})", "invalid args `url` for command `open_url`: expected a string"},
      {R"({})", "invalid args `url` for command `open_url`: expected a string"},
      {R"({"url":"https://x","with":"/bin/sh"})",
       "open_url: opening with a chosen program is not supported; the system's default handler is used"},
  };
  for (const auto& [input, message] : refused) {
    auto result = read_open_url(args(input), access());
    ASSERT_FALSE(result.ok()) << input;
    EXPECT_EQ(result.error(), message) << input;
  }
}

TEST(OpenerTest, RevealTakesOneOrSeveralAbsolutePaths) {
  auto several = read_reveal_paths(args(R"({"paths":["/a/b.json","/a/c.json","/d/"]})"));
  ASSERT_TRUE(several.ok()) << several.error();
  EXPECT_EQ(*several, (std::vector<std::string>{"/a/b.json", "/a/c.json", "/d/"}));
  // The first two files share the folder "/a", which is listed once. "/d/" is itself the entry to
  // reveal, so its containing folder is "/".
  EXPECT_EQ(folders_to_reveal(*several), (std::vector<std::string>{"/a", "/"}));

  auto one = read_reveal_paths(args(R"({"path":"/home/u/x"})"));
  ASSERT_TRUE(one.ok()) << one.error();
  EXPECT_EQ(*one, std::vector<std::string>{"/home/u/x"});

  // One bad entry refuses the whole list: "/a" is a good path, but the 3 beside it is not a
  // string.
  for (const char* bad : {R"({})", R"({"paths":[]})", R"({"paths":["relative/x"]})", R"({"paths":["/a",3]})",
                          R"({"path":""})", R"({"path":"-x"})"})
    EXPECT_FALSE(read_reveal_paths(args(bad)).ok()) << bad;
}

TEST(OpenerTest, ContainingFolder) {
  // Trailing slashes are dropped before the last part is cut, so "/a/b/" gives "/a". The root has
  // nothing above it and is its own folder, also when written "//".
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b/c.json", "/a/b"}, {"/a/b/", "/a"}, {"/a//", "/"}, {"/x", "/"}, {"/", "/"}, {"//", "/"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(containing_folder(path), folder) << path;
}

TEST(OpenerTest, DefaultHandlerGetsTheTargetAsOneArgument) {
  // Characters a shell would act on stay inside the one element.
  const std::string target = "https://x.example/?q=a b;rm -rf ~&x=$(id)|`id`";
  auto argv = default_handler_argv(target);
  ASSERT_TRUE(argv.ok()) << argv.error();
  EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", target}));

  EXPECT_FALSE(default_handler_argv("").ok());
  // A target that starts with a dash would be read by the handler as an option and not as
  // something to open.
  EXPECT_FALSE(default_handler_argv("--help").ok());
  EXPECT_FALSE(default_handler_argv(std::string("https://x\0y", 11)).ok());
}

}  // namespace
}  // namespace zorv::shell
