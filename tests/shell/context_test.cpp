/*
 * Checks the application context made from the embedded asset table, first by a direct build and
 * then through the helper that runs a builder on its own thread. The direct build is compared with
 * the compiled-in values and repeated to show that its access data comes out equal. The thread
 * helper takes the builder as a callable, so the tests can pass one that fails on purpose and one
 * that measures its own stack before calling the real build.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include "core/context/app_context.hpp"
#include "core/shell/context_thread.hpp"

namespace zorv {
namespace {

TEST(AppContext, CompiledInConfiguration) {
  auto ctx = context::build_app_context(context::embedded_asset_table());
  ASSERT_TRUE(ctx.ok()) << ctx.error();
  const auto& d = ctx->descriptor;
  EXPECT_EQ(d.product_name, "Zorv");
  EXPECT_EQ(d.version, "0.72.3");
  EXPECT_EQ(d.identifier, "com.quarn.zorv");
  ASSERT_EQ(d.windows.size(), 1u);
  const auto& w = d.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Zorv");
  EXPECT_EQ(w.width, 1480u);
  EXPECT_EQ(w.height, 980u);
  EXPECT_FALSE(w.decorations);
  EXPECT_FALSE(w.centered);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.visible && w.focus && w.shadow);
  EXPECT_FALSE(d.security.csp.has_value());
  // count runs before at, so a missing plugin gives a null pointer and a readable assertion
  // failure instead of an exception.
  const json::Value* updater = d.plugins.count("updater") ? &d.plugins.at("updater") : nullptr;
  ASSERT_NE(updater, nullptr);
  ASSERT_NE(updater->find("endpoints"), nullptr);
  EXPECT_NE(updater->find("endpoints")->as_array().at(0).as_string().find(
                "/update/{{target}}-{{arch}}/{{current_version}}"),
            std::string::npos);
  EXPECT_EQ(updater->find("windows")->find("installMode")->as_string(), "passive");

  EXPECT_EQ(ctx->package.name, "Zorv");
  EXPECT_EQ(context::to_string(ctx->package.version), "0.72.3");
  EXPECT_EQ(ctx->package.crate_name, "zorv");
  EXPECT_EQ(ctx->package.description.size(), 11u);
  EXPECT_EQ(ctx->default_window_icon, &context::DEFAULT_WINDOW_ICON) << "the icon is referred to, not copied";

  EXPECT_EQ(ctx->access.manifests.size(), 15u);
  EXPECT_EQ(ctx->access.access.allow_list.size(), 108u);
  auto again = context::build_app_context(context::embedded_asset_table());
  EXPECT_TRUE(again->access == ctx->access) << "two builds give equal contexts";
}

TEST(AppContext, SemanticVersions) {
  auto v = context::parse_semver("0.72.3");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 0u);
  EXPECT_EQ(v->minor, 72u);
  EXPECT_EQ(v->patch, 3u);
  EXPECT_EQ(context::to_string(*context::parse_semver("1.2.3-beta.1+exp")), "1.2.3-beta.1+exp");
  // A version needs exactly three numeric parts: "01.2.3" fails on the leading zero, "1.2.3-" on
  // the empty pre-release and "v1.2.3" on the prefix.
  for (const char* bad : {"", "1", "1.2", "1.2.x", "01.2.3", "1.2.3-", "1..3", "v1.2.3"})
    EXPECT_FALSE(context::parse_semver(bad)) << bad;
}

TEST(ContextThreadDeathTest, FailingBuilderEndsTheProcessWith101) {
  // The threadsafe style runs the test binary afresh for the child process, so the child does not
  // inherit a fork taken while other threads were running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto failing = [](const context::AssetTable&) -> Result<context::AppContext> { return fail("broken on purpose"); };
  EXPECT_EXIT(shell::build_context_on_thread(failing, context::embedded_asset_table()),
              ::testing::ExitedWithCode(101),
              "broken on purpose\nthe generated application context failed during creation");
}

TEST(ContextThread, BuildsOnAnEightMebibyteStack) {
  std::size_t stack_size = 0;
  // Runs on the helper's thread, so pthread_self names that thread and not the test's. The size is
  // written through a reference, which works because the finished context comes back before
  // stack_size is read.
  auto measuring = [&stack_size](const context::AssetTable& table) -> Result<context::AppContext> {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack_size);
    pthread_attr_destroy(&attr);
    return context::build_app_context(table);
  };
  auto ctx = shell::build_context_on_thread(measuring, context::embedded_asset_table());
  EXPECT_EQ(ctx.descriptor.product_name, "Zorv");
  EXPECT_EQ(stack_size, shell::kContextThreadStack);
}

}  // namespace
}  // namespace zorv
