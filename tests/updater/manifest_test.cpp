/*
 * Checks how the updater fills placeholders in endpoint addresses and how it reads a manifest into
 * a version, notes, date, address and signature. The endpoint tests start from a hand-made
 * platform, go on to the first address of a settings object and end with the platform of the
 * machine itself. That platform's key, such as linux-x86_64, has the form the manifest tests pass
 * to parse_manifest to choose a download. A parsed manifest is either a release or an error text,
 * so each test checks ok() before reading one of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/json/json.hpp"
#include "core/updater/endpoint.hpp"
#include "core/updater/manifest.hpp"
#include "core/updater/updater.hpp"

namespace zorv::updater {
namespace {

// A placeholder counts in plain braces or with both pairs of braces percent-encoded, in upper or
// lower case hex, and one address may mix the forms. Each occurrence is replaced. Unknown names,
// single braces, inner spaces and an encoded form that lacks its second closing brace stay
// untouched.
TEST(UpdateEndpoint, FillsEveryPlaceholderPlainOrEncoded) {
  const PlatformInfo linux_x64{"linux", "x86_64", "deb"};
  struct Case {
    const char* endpoint;
    const char* filled;
  } cases[] = {
      {"https://u.example/update/{{target}}-{{arch}}/{{current_version}}",
       "https://u.example/update/linux-x86_64/0.72.3"},
      {"https://u.example/%7B%7Btarget%7D%7D/%7b%7barch%7d%7d?v=%7B%7Bcurrent_version%7D%7D&b={{bundle_type}}",
       "https://u.example/linux/x86_64?v=0.72.3&b=deb"},
      {"https://u.example/{{target}}{{target}}", "https://u.example/linuxlinux"},
      // Not placeholders: left as written.
      {"https://u.example/{{version}}/{target}/{{ arch }}/%7B%7Btarget%7D",
       "https://u.example/{{version}}/{target}/{{ arch }}/%7B%7Btarget%7D"},
      {"https://u.example/latest.json", "https://u.example/latest.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(fill_endpoint(c.endpoint, linux_x64, "0.72.3"), c.filled) << c.endpoint;
}

TEST(UpdateEndpoint, TheDiagnosedAddressIsTheFirstEndpointFilled) {
  UpdaterSettings settings;
  settings.platform = {"linux", "x86_64", "deb"};
  settings.current_version = "1.2.3";
  EXPECT_EQ(first_endpoint_url(settings), "");
  // The second endpoint must play no part in the result.
  settings.endpoints = {"https://a.example/{{target}}-{{arch}}/{{current_version}}", "https://b.example/x"};
  EXPECT_EQ(first_endpoint_url(settings), "https://a.example/linux-x86_64/1.2.3");
  // This build's own: the endpoint it was configured with, for this platform and version.
  if (std::string(ZORV_UPDATE_ENDPOINT).find("{{current_version}}") != std::string::npos) {
    // Checked only when the built-in endpoint holds the plain version placeholder; any other
    // endpoint need not contain the version.
    EXPECT_NE(configured_endpoint_url().find(ZORV_VERSION), std::string::npos);
  }
}

TEST(UpdateEndpoint, HostPlatformIsLinuxAndKeysManifests) {
  const PlatformInfo platform = host_platform();
  EXPECT_EQ(platform.target, "linux");
#if defined(__x86_64__)
  // The key joins target and architecture with a hyphen. Its full text is known here only for
  // x86_64, so builds for other architectures check just the target.
  EXPECT_EQ(platform.key(), "linux-x86_64");
#endif
}

TEST(UpdateManifest, ReadsStaticAndDynamicForms) {
  // The static form lists downloads by platform. The wanted entry stands second, so taking the
  // first one would fail.
  const std::string static_form = R"({"version": "v0.73.0", "notes": "Fixes", "pub_date": "2025-01-02T03:04:05Z",
    "platforms": {"windows-x86_64": {"url": "https://u.example/win.zip", "signature": "d2lu"},
                  "linux-x86_64": {"url": "https://u.example/linux.tar.gz", "signature": "bGludXg="}}})";
  auto release = parse_manifest(static_form, "linux-x86_64");
  ASSERT_TRUE(release.ok()) << release.error();
  // The leading v of the manifest's version is accepted and does not reappear.
  EXPECT_EQ(context::to_string(release->version), "0.73.0");
  EXPECT_EQ(release->notes, "Fixes");
  EXPECT_EQ(release->pub_date, "2025-01-02T03:04:05Z");
  EXPECT_EQ(release->url, "https://u.example/linux.tar.gz");
  EXPECT_EQ(release->signature, "bGludXg=");
  // raw keeps the whole document, other platforms included. Comparing parsed values makes the line
  // breaks in the text irrelevant.
  EXPECT_EQ(release->raw, *json::parse(static_form));

  // The dynamic form has no platform map: address and signature stand at the top level.
  auto dynamic = parse_manifest(
      R"({"version":"1.0.0-rc.1","url":"https://u.example/p","signature":"c2ln","notes":null})", "linux-x86_64");
  ASSERT_TRUE(dynamic.ok()) << dynamic.error();
  EXPECT_EQ(context::to_string(dynamic->version), "1.0.0-rc.1");
  // A null member and a missing one both come out as unset.
  EXPECT_FALSE(dynamic->notes.has_value());
  EXPECT_FALSE(dynamic->pub_date.has_value());
  EXPECT_EQ(dynamic->url, "https://u.example/p");
}

// Each text breaks one thing, so the expected fragment shows which check refused it. Fragments
// name the member or platform at fault, with a dotted path for a nested one.
TEST(UpdateManifest, RefusesMalformedManifestsWithTheReason) {
  struct Case {
    const char* text;
    const char* message_part;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"version\": \"1.0.0\",}", "not valid JSON"},
      {"[]", "invalid type: sequence, expected a map"},
      {R"({"url":"https://x","signature":"s"})", "has no \"version\""},
      {R"({"version":1,"url":"https://x","signature":"s"})", "member \"version\" invalid type: integer `1`"},
      {R"({"version":"one","url":"https://x","signature":"s"})", "version \"one\" is not a semantic version"},
      {R"({"version":"1.0.0","notes":["a"],"url":"https://x","signature":"s"})", "member \"notes\""},
      {R"({"version":"1.0.0","pub_date":5,"url":"https://x","signature":"s"})", "member \"pub_date\""},
      {R"({"version":"1.0.0","signature":"s"})", "has no \"url\""},
      {R"({"version":"1.0.0","url":"https://x"})", "has no \"signature\""},
      {R"({"version":"1.0.0","platforms":[]})", "member \"platforms\""},
      {R"({"version":"1.0.0","platforms":{"windows-x86_64":{"url":"https://x","signature":"s"}}})",
       "offers no download for platform linux-x86_64"},
      {R"({"version":"1.0.0","platforms":{"linux-x86_64":{"url":"https://x"}}})",
       "entry for linux-x86_64 has no \"signature\""},
      // A static manifest's entry wins; members at the top do not stand in for it.
      {R"({"version":"1.0.0","url":"https://x","signature":"s","platforms":{"linux-x86_64":"https://x"}})",
       "member \"platforms.linux-x86_64\""},
  };
  for (const auto& c : cases) {
    // The key is fixed and not taken from the host, so the table gives the same messages on every
    // machine.
    auto release = parse_manifest(c.text, "linux-x86_64");
    ASSERT_FALSE(release.ok()) << c.text;
    EXPECT_NE(release.error().find(c.message_part), std::string::npos) << c.text << " -> " << release.error();
  }
}

}  // namespace
}  // namespace zorv::updater
