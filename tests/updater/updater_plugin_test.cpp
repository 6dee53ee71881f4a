// The updater's commands through the router, as a page calls them, against an update
// server on 127.0.0.1 and packages signed by the minisign tool.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/json/json.hpp"
#include "core/shell/channel.hpp"
#include "core/shell/router.hpp"
#include "core/updater/plugin.hpp"
#include "minisign_tool.hpp"
#include "test_server.hpp"

namespace zorv::updater {
namespace {

using testing::base64;
using testing::Reply;

// Keeps every emitted event in order for the tests to inspect. emit and events share a mutex, so
// an event may come from another thread, and events returns a copy that later emits don't change.
class RecordingApp : public shell::AppHandle {
 public:
  void emit(std::string_view event, const json::Value& payload) override {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(event), payload);
  }
  void request_exit(int) override {}
  void request_restart() override {}
  std::vector<std::pair<std::string, json::Value>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, json::Value>> events_;
};

// What the endpoint template in start() expands to with the platform and version set there.
// publish() stores the manifest under this path, so the three have to change together.
constexpr std::string_view kManifestPath = "/update/linux-x86_64/0.72.3";
// An arbitrary id: download_args passes it in and messages() expects it back on each message.
constexpr std::uint64_t kChannel = 41;

// Distinct bytes, so that a chunk lost or repeated changes the signed content.
std::string make_package(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (auto& byte : bytes) {
    // Unsigned arithmetic wraps at 32 bits by definition, and the fixed seed gives the same
    // package on every run. The top byte is used because the low bits of such a generator repeat
    // after short periods.
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Gives each test its own key, update server, command registry and recording app. A test calls
// start() to register the commands, publish() to put a release on the server, then call() to go
// through the router as a page would. What happened is read back from server_.requested() and
// messages().
class UpdaterPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    key_ = tool_.make_key("release");
    // A fatal failure in SetUp keeps the test body from running, so a machine without the tool
    // reports this one message instead of a string of signature errors.
    ASSERT_FALSE(key_.public_file.empty()) << "the minisign tool is needed (Debian package minisign)";
  }

  // Registers the commands against `endpoints`; plain http to 127.0.0.1 only when asked.
  void start(std::vector<std::string> endpoints, bool allow_loopback = true, std::string pubkey = "<key>") {
    UpdaterSettings settings;
    settings.endpoints = std::move(endpoints);
    // A default argument can't refer to key_, so "<key>" stands for the fixture's own public key.
    // Other text is handed to the updater unchanged.
    settings.pubkey = pubkey == "<key>" ? key_.config_pubkey() : pubkey;
    settings.current_version = "0.72.3";
    settings.platform = PlatformInfo{"linux", "x86_64", "unknown"};
    settings.http.allow_plain_loopback = allow_loopback;
    // The tests read events and requests as soon as call() returns, so the commands' work has to
    // be finished by then. DownloadFailuresComeBeforeAnyProgress registers again for each case and
    // relies on the newest settings taking effect.
    register_updater_plugin(plugins_, std::make_shared<Updater>(std::move(settings)), run_in_place);
  }
  void start() { start({server_.url("/update/{{target}}-{{arch}}/{{current_version}}")}); }

  // The manifest offering `version` whose package is served at /pkg with `signature_file`.
  std::string publish(const std::string& version, const std::string& package, const std::string& signature_file,
                      bool announce_length = true) {
    // The pieces are joined without escaping, so `version` must not contain quotes or backslashes.
    // The signature travels as base64 of the whole signature file's text. The manifest is returned
    // so that a test can compare it with rawJson or alter it and serve it again.
    const std::string manifest = R"({"version":")" + version + R"(","notes":"Faster charts","pub_date":)" +
                                 R"("2025-06-01T12:00:00Z","platforms":{"linux-x86_64":{"url":")" +
                                 server_.url("/pkg") + R"(","signature":")" + base64(signature_file) + R"("}}})";
    server_.set(std::string(kManifestPath), Reply{200, "OK", manifest, true});
    // Each call replaces the earlier replies for both paths; a test that wants another answer for
    // /pkg has to set it after publish().
    server_.set("/pkg", Reply{200, "OK", package, announce_length});
    return manifest;
  }

  // The answer's value, or its rejection message prefixed with "error: ".
  std::string call(const std::string& name, const std::string& args = "{}") {
    // `args` must be valid JSON, since the parse result is dereferenced unchecked. The window
    // label is "main", the one OnlyWindowMainMayCall shows to be needed.
    shell::Answer answer = router_.handle(shell::Call{name, *json::parse(args), app_, "main", true});
    if (answer.ok) return answer.json;
    // A rejection is itself a JSON string, so it is parsed to get the plain message without quotes
    // and escapes.
    return "error: " + json::parse(answer.json)->as_string();
  }
  std::uint64_t check_rid() {
    const std::string answer = call("plugin:updater|check");
    auto handle = json::parse(answer);
    // 0 means that no handle was given: an "error: " text isn't JSON, and another answer may carry
    // no rid. Tests compare with 0 before they rely on the handle.
    if (!handle.ok() || handle->find("rid") == nullptr) return 0;
    return handle->find("rid")->as_uint();
  }
  static std::string download_args(std::uint64_t rid) {
    // For rid 7 this gives {"rid":7,"onEvent":{"__zorvChannel":41}}.
    return R"({"rid":)" + std::to_string(rid) + R"(,"onEvent":{"__zorvChannel":)" + std::to_string(kChannel) + "}}";
  }
  // The channel's messages, checking that each went to the channel the page passed.
  std::vector<json::Value> messages() {
    // Collects everything emitted since app_ was created, so the counts in expect_progress hold
    // for one download per app_.
    std::vector<json::Value> out;
    for (const auto& [event, payload] : app_->events()) {
      EXPECT_EQ(event, shell::kChannelEvent);
      // A message with a wrong or absent id fails the test and is left out, so it can't add to the
      // progress sum as well.
      if (payload.find("id") == nullptr || *payload.find("id") != json::Value(kChannel)) {
        ADD_FAILURE() << "message on another channel: " << json::write_compact(payload);
        continue;
      }
      out.push_back(*payload.find("message"));
    }
    return out;
  }
  // Checks Started, Progress chunks adding up to `size`, Finished, in that order.
  void expect_progress(std::size_t size, bool announced) {
    std::vector<json::Value> got = messages();
    // Started, one chunk and Finished are the least a download can report. The assertion also
    // guards front() and back() below, which need a non-empty vector; it leaves only this helper,
    // and the calling test goes on.
    ASSERT_GE(got.size(), 3u);
    // Without a Content-Length the size isn't known when the download starts, so the data object
    // has to be empty rather than hold a zero or a null.
    const json::Value expected_start =
        announced ? *json::parse(R"({"event":"Started","data":{"contentLength":)" + std::to_string(size) + "}}")
                  : *json::parse(R"({"event":"Started","data":{}})");
    EXPECT_EQ(got.front(), expected_start);
    EXPECT_EQ(got.back(), *json::parse(R"({"event":"Finished"})"));
    std::uint64_t sum = 0;
    // Skips the first and last messages, checked above. Writing i + 1 < size instead of i < size -
    // 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 1; i + 1 < got.size(); ++i) {
      // The event is compared in its JSON form, hence the quotes inside the raw string.
      ASSERT_EQ(json::write_compact(*got[i].find("event")), R"("Progress")") << i;
      const std::uint64_t chunk = got[i].find("data")->find("chunkLength")->as_uint();
      EXPECT_GT(chunk, 0u);
      sum += chunk;
    }
    EXPECT_EQ(sum, size);
    // Three messages would mean that the whole package came as one chunk, which wouldn't show that
    // it is streamed.
    EXPECT_GT(got.size(), 3u) << "a package this size arrives in several chunks";
  }

  testing::MinisignTool tool_;
  testing::KeyPair key_;
  testing::TestServer server_;
  shell::PluginRegistry plugins_;
  context::CommandAccessList access_ = context::make_command_access_list();
  // Members are initialized in declaration order, so plugins_ and access_ have to stay above the
  // router built from them.
  shell::Router router_{plugins_, nullptr, access_};
  std::shared_ptr<RecordingApp> app_ = std::make_shared<RecordingApp>();
  // 307200 bytes, large enough to arrive in the several chunks that expect_progress asks for.
  const std::string package_ = make_package(300 * 1024);
};

TEST_F(UpdaterPlugin, CheckAnswersTheHandleOfANewerRelease) {
  start();
  const std::string manifest = publish("0.73.0", package_, tool_.sign(key_, package_));
  auto handle = json::parse(call("plugin:updater|check"));
  ASSERT_TRUE(handle.ok());
  ASSERT_TRUE(handle->find("rid") != nullptr && handle->find("rid")->is_uint()) << json::write_compact(*handle);
  // The rid is taken from the answer because its value isn't fixed; the others are pinned.
  // Comparing the whole object also catches a field added or dropped by mistake.
  json::Object expected{{"rid", *handle->find("rid")}, {"currentVersion", "0.72.3"},
                        {"version", "0.73.0"},         {"date", "2025-06-01T12:00:00Z"},
                        {"body", "Faster charts"},     {"rawJson", *json::parse(manifest)}};
  EXPECT_EQ(*handle, json::Value(expected));
  // A check fetches the manifest alone; /pkg would show up here if the package were touched.
  EXPECT_EQ(server_.requested(), std::vector<std::string>{std::string(kManifestPath)});
  // Each check hands out a fresh handle.
  EXPECT_NE(check_rid(), handle->find("rid")->as_uint());
}

TEST_F(UpdaterPlugin, CheckAnswersNullWithoutANewerRelease) {
  start();
  // In turn the same version, its own pre-release, an older patch, an older minor with a "v"
  // prefix, and the same version with build metadata. 0.9.0 catches a comparison as text, where
  // "9" would sort after "72".
  for (const char* version : {"0.72.3", "0.72.3-rc.2", "0.72.2", "v0.9.0", "0.72.3+rebuild"}) {
    publish(version, package_, tool_.sign(key_, package_));
    EXPECT_EQ(call("plugin:updater|check"), "null") << version;
  }
  server_.set(std::string(kManifestPath), Reply{204, "No Content", "", true});
  EXPECT_EQ(call("plugin:updater|check"), "null");
}

TEST_F(UpdaterPlugin, CheckFailsWithTheServersAnswer) {
  start();
  // Nothing is published yet, so the first check meets the server's own 404.
  const std::string where = server_.url(kManifestPath);
  EXPECT_EQ(call("plugin:updater|check"), "error: the update server answered 404 Not Found for " + where);
  server_.set(std::string(kManifestPath), Reply{500, "Internal Server Error", "oops", true});
  EXPECT_EQ(call("plugin:updater|check"), "error: the update server answered 500 Internal Server Error for " + where);
  server_.set(std::string(kManifestPath), Reply{200, "OK", "<html>", true});
  // rfind with position 0 tests for a prefix; the parser's detail after the colon is left open.
  EXPECT_EQ(call("plugin:updater|check").rfind("error: the update manifest is not valid JSON: ", 0), 0u);
}

TEST_F(UpdaterPlugin, CheckFallsBackToTheNextEndpoint) {
  // Both templates are filled in separately, and the request list at the end shows that they are
  // tried in the order given.
  start({server_.url("/down/{{current_version}}"), server_.url("/update/{{target}}-{{arch}}/{{current_version}}")});
  server_.set("/down/0.72.3", Reply{503, "Service Unavailable", "", true});
  publish("0.73.0", package_, tool_.sign(key_, package_));
  EXPECT_NE(check_rid(), 0u);
  EXPECT_EQ(server_.requested(), (std::vector<std::string>{"/down/0.72.3", std::string(kManifestPath)}));
}

TEST_F(UpdaterPlugin, PlainHttpIsRefusedUnlessTheTestOptionAllowsIt) {
  start({server_.url("/update/{{current_version}}")}, /*allow_loopback=*/false);
  EXPECT_EQ(call("plugin:updater|check"),
            "error: the updater only fetches HTTPS addresses, not " + server_.url("/update/0.72.3"));
  // The refusal has to come before any connection, not after a reply.
  EXPECT_TRUE(server_.requested().empty());
}

TEST_F(UpdaterPlugin, DownloadAndInstallStreamsVerifiesThenReportsInstallUnavailable) {
  start();
  publish("0.73.0", package_, tool_.sign(key_, package_));
  const std::uint64_t rid = check_rid();
  ASSERT_NE(rid, 0u);
  // Reaching the installer's error proves that download and verification went through, since a
  // failure in either would give another message.
  EXPECT_EQ(call("plugin:updater|download_and_install", download_args(rid)),
            "error: " + std::string(kInstallUnavailable));
  expect_progress(package_.size(), true);
  // The verified package was kept: installing it again fails only for want of an installer.
  EXPECT_EQ(call("plugin:updater|install", R"({"rid":)" + std::to_string(rid) + "}"),
            "error: " + std::string(kInstallUnavailable));
}

TEST_F(UpdaterPlugin, DownloadWithoutAnnouncedLengthStillReportsEveryByte) {
  start();
  // Covers two variations at once: a signature over the data itself, and a body whose end is
  // marked only by the closed connection.
  publish("0.73.0", package_, tool_.sign(key_, package_, /*legacy=*/true), /*announce_length=*/false);
  const std::uint64_t rid = check_rid();
  // A valid handle isn't enough to install; the same call gets past this error once the download
  // below has succeeded.
  EXPECT_EQ(call("plugin:updater|install", R"({"rid":)" + std::to_string(rid) + "}"),
            "error: the update has not been downloaded yet");
  EXPECT_EQ(call("plugin:updater|download", download_args(rid)), "null");
  expect_progress(package_.size(), false);
  EXPECT_EQ(call("plugin:updater|install", R"({"rid":)" + std::to_string(rid) + "}"),
            "error: " + std::string(kInstallUnavailable));
}

TEST_F(UpdaterPlugin, TamperedPackageIsRefusedAndNotKept) {
  start();
  std::string served = package_;
  // Flips a single bit and keeps the size, so that only the signature check can notice the change.
  served[777] ^= 0x20;
  publish("0.73.0", served, tool_.sign(key_, package_));
  const std::uint64_t rid = check_rid();
  EXPECT_EQ(call("plugin:updater|download_and_install", download_args(rid)),
            "error: the update's signature does not match the downloaded file");
  // Progress follows the bytes received, so even a package that is then refused reports all its
  // chunks and Finished. The page has to go by the command's answer, not by the Finished message.
  expect_progress(served.size(), true);
  EXPECT_EQ(call("plugin:updater|install", R"({"rid":)" + std::to_string(rid) + "}"),
            "error: the update has not been downloaded yet");
}

TEST_F(UpdaterPlugin, DownloadFailuresComeBeforeAnyProgress) {
  testing::KeyPair other = tool_.make_key("other");
  struct Case {
    const char* what;
    std::string pubkey;
    std::string signature_file;
    // Also tells whether /pkg should be requested at all: a case with a reply here must reach the
    // server, one without must fail before the download.
    std::optional<Reply> package_reply;
    // When not empty, takes the place of the local package address in the manifest.
    std::string package_url;
    std::string error_part;
  } cases[] = {
      {"missing package", "<key>", tool_.sign(key_, package_), Reply{404, "Not Found", "", true}, "",
       "the update download from " + server_.url("/pkg") + " answered 404 Not Found"},
      {"server error", "<key>", tool_.sign(key_, package_), Reply{500, "Internal Server Error", "", true}, "",
       "answered 500 Internal Server Error"},
      {"plain http elsewhere", "<key>", tool_.sign(key_, package_), std::nullopt, "http://example.com/pkg",
       "the updater only fetches HTTPS addresses, not http://example.com/pkg"},
      {"no key configured", "", tool_.sign(key_, package_), std::nullopt, "",
       "cannot verify updates: no update public key is configured"},
      {"signature garbage", "<key>", "not a signature", std::nullopt, "", "not a minisign signature"},
      {"other key", "<key>", tool_.sign(other, package_), std::nullopt, "", "but the updater trusts key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh recorder for each case, so that messages() can't see events from an earlier one.
    app_ = std::make_shared<RecordingApp>();
    start({server_.url("/update/{{target}}-{{arch}}/{{current_version}}")}, true, c.pubkey);
    std::string manifest = publish("0.73.0", package_, c.signature_file);
    if (!c.package_url.empty()) {
      const std::string local = server_.url("/pkg");
      // The package address occurs once in the manifest, so replacing the first match is enough.
      // The edited manifest then has to be stored over the one publish() set.
      manifest.replace(manifest.find(local), local.size(), c.package_url);
      server_.set(std::string(kManifestPath), Reply{200, "OK", manifest, true});
    }
    // Comes after publish(), which has just put the good package back at /pkg.
    if (c.package_reply) server_.set("/pkg", *c.package_reply);
    // The server's list grows over all cases, so only the difference counts: one request for the
    // manifest, and a second for the package when it is fetched, as with the 404 case.
    const std::size_t asked_before = server_.requested().size();
    const std::string answer = call("plugin:updater|download_and_install", download_args(check_rid()));
    EXPECT_EQ(answer.rfind("error: ", 0), 0u) << answer;
    EXPECT_NE(answer.find(c.error_part), std::string::npos) << answer;
    const bool fetched = c.package_reply.has_value();
    EXPECT_EQ(server_.requested().size(), asked_before + 1 + (fetched ? 1 : 0))
        << "the package is fetched only when it could be verified";
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(UpdaterPlugin, ArgumentsAreCheckedBeforeAnyWork) {
  start();
  // The calls below go from missing arguments through wrong types to a well-formed call with an
  // unknown handle. Each has to name the first thing wrong, and the empty request and event lists
  // at the end show that none of them started work.
  const char* cmd = "plugin:updater|download_and_install";
  EXPECT_EQ(call(cmd, R"({"onEvent":{"__zorvChannel":1}})"),
            "error: invalid args `rid` for command `download_and_install`: command download_and_install missing "
            "required key rid");
  EXPECT_EQ(call(cmd, R"({"rid":1})"),
            "error: invalid args `onEvent` for command `download_and_install`: command download_and_install missing "
            "required key onEvent");
  EXPECT_EQ(call(cmd, R"({"rid":1,"onEvent":"__CHANNEL__:1"})"),
            "error: invalid args `onEvent` for command `download_and_install`: invalid type: string "
            "\"__CHANNEL__:1\", expected a channel");
  EXPECT_EQ(call(cmd, R"({"rid":1,"onEvent":{"__zorvChannel":-1}})"),
            "error: invalid args `onEvent` for command `download_and_install`: invalid type: map, expected a channel");
  EXPECT_EQ(call(cmd, download_args(99)), "error: resource id 99 is invalid");
  // A number in quotes is not converted; the handle has to be a JSON number.
  EXPECT_EQ(call("plugin:updater|install", R"({"rid":"1"})"),
            "error: invalid args `rid` for command `install`: invalid type: string \"1\", expected u64");
  EXPECT_TRUE(server_.requested().empty());
  EXPECT_TRUE(app_->events().empty());
}

TEST_F(UpdaterPlugin, OnlyWindowMainMayCall) {
  start();
  // Built by hand because call() always uses the window "main". The answer is compared in its raw
  // JSON form, quotes included.
  shell::Answer answer = router_.handle(shell::Call{"plugin:updater|check", json::Object{}, app_, "other", true});
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.json, json::write_compact(json::Value("Command plugin:updater|check not allowed by ACL")));
  EXPECT_TRUE(server_.requested().empty());
}

}  // namespace
}  // namespace zorv::updater
