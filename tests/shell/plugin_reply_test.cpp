#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/json/json.hpp"
#include "core/shell/router.hpp"

namespace zorv::shell {
namespace {

// Asynchronous shell commands through the router: the answer goes out when the command
// replies, once, whenever that is.
class PluginReplyTest : public ::testing::Test {
 protected:
  PluginReplyTest() {
    plugins_.add_async("plugin:dialog|open", [this](const json::Value& args, const Call&, PluginReply reply) {
      seen_args_ = json::write_compact(args);
      parked_ = std::move(reply);
    });
  }

  Call call(std::string name, std::string window = "main") {
    return Call{std::move(name), json::Value(json::Object{{"options", json::Object{}}}), nullptr, std::move(window),
                true};
  }

  PluginRegistry plugins_;
  context::CommandAccessList access_ = context::make_command_access_list();
  Router router_{plugins_, nullptr, access_};
  PluginReply parked_;
  std::string seen_args_;
};

TEST_F(PluginReplyTest, AnswerArrivesWhenTheCommandReplies) {
  std::vector<Answer> answers;
  router_.handle(call("plugin:dialog|open"), [&](Answer a) { answers.push_back(std::move(a)); });
  EXPECT_EQ(seen_args_, R"({"options":{}})");
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(parked_);

  parked_(json::Value("/home/u/runs"));
  parked_(json::Value("/second"));  // a second reply is a bug and must not reach the page
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(answers[0].json, R"("/home/u/runs")");
}

TEST_F(PluginReplyTest, FailuresAndRefusalsAnswerOnce) {
  std::vector<Answer> answers;
  router_.handle(call("plugin:dialog|open"), [&](Answer a) { answers.push_back(std::move(a)); });
  parked_(fail("no display"));
  // The access check runs before the command: a refused caller gets its answer at once
  // and the command never starts.
  parked_ = nullptr;
  router_.handle(call("plugin:dialog|open", "other"), [&](Answer a) { answers.push_back(std::move(a)); });
  EXPECT_FALSE(parked_);

  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].json, R"("no display")");
  EXPECT_FALSE(answers[1].ok);
  EXPECT_EQ(answers[1].json, R"("Command plugin:dialog|open not allowed by ACL")");
}

TEST_F(PluginReplyTest, WaitingCallerTakesAnImmediateReplyAndRejectsALateOne) {
  plugins_.add_async("plugin:dialog|save", [](const json::Value&, const Call&, PluginReply reply) {
    reply(json::Value("/tmp/out.json"));
  });
  Answer at_once = router_.handle(call("plugin:dialog|save"));
  EXPECT_TRUE(at_once.ok);
  EXPECT_EQ(at_once.json, R"("/tmp/out.json")");

  Answer late = router_.handle(call("plugin:dialog|open"));
  EXPECT_FALSE(late.ok);
  EXPECT_EQ(late.json, R"("Command plugin:dialog|open did not answer in time")");
  parked_(json::Value("/ignored"));  // safe after the caller gave up
}

}  // namespace
}  // namespace zorv::shell
