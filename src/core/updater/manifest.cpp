/*
 * Turns manifest text into a Release, stopping at the first problem with a message about it.
 * parse_manifest reads the common members from the top-level object, then download_entry decides
 * which object supplies the URL and signature: the platform's entry or the manifest itself. That
 * choice is a pointer into the parsed tree, so the tree must stay in place until both strings have
 * been copied out.
 */
#include "core/updater/manifest.hpp"

#include "core/json/json.hpp"
#include "core/updater/version.hpp"

namespace zorv::updater {
namespace {

constexpr std::string_view kWhat = "the update manifest";

Failure bad_member(std::string_view where, std::string_view key, const json::Value& value, std::string_view expected) {
  std::string message(where);
  message.append(": member \"").append(key).append("\" ").append(json::invalid_type(value, expected));
  return fail(std::move(message));
}

// A null value counts as a wrong type here, unlike in optional_text. The result owns its text and
// does not depend on the parsed tree.
Result<std::string> required_text(const json::Value& object, std::string_view key, std::string_view where) {
  const json::Value* value = object.find(key);
  if (value == nullptr) return fail(std::string(where) + " has no \"" + std::string(key) + "\"");
  if (!value->is_string()) return bad_member(where, key, *value, "a string");
  return value->as_string();
}

// Absent and null both mean "not given".
Result<std::optional<std::string>> optional_text(const json::Value& object, std::string_view key) {
  const json::Value* value = object.find(key);
  if (value == nullptr || value->is_null()) return std::optional<std::string>{};
  if (!value->is_string()) return bad_member(kWhat, key, *value, "a string");
  return std::optional<std::string>(value->as_string());
}

// The object holding "url" and "signature" for this platform.
Result<const json::Value*> download_entry(const json::Value& manifest, std::string_view platform_key) {
  const json::Value* platforms = manifest.find("platforms");
  // The presence of the key alone selects the static shape: a null "platforms" is an error below,
  // not a fallback to a top-level URL.
  if (platforms == nullptr) return &manifest;
  if (!platforms->is_object()) return bad_member(kWhat, "platforms", *platforms, "a map");
  const json::Value* entry = platforms->find(platform_key);
  if (entry == nullptr) return fail("the update manifest offers no download for platform " + std::string(platform_key));
  if (!entry->is_object()) return bad_member(kWhat, "platforms." + std::string(platform_key), *entry, "a map");
  return entry;
}

}  // namespace

Result<Release> parse_manifest(std::string_view text, std::string_view platform_key) {
  Result<json::Value> parsed = json::parse(text);
  if (!parsed) return fail("the update manifest is not valid JSON: " + parsed.error());
  const json::Value& manifest = *parsed;
  if (!manifest.is_object()) return fail("the update manifest " + json::invalid_type(manifest, "a map"));

  Release release;
  Result<std::string> version_text = required_text(manifest, "version", kWhat);
  if (!version_text) return fail(version_text.error());
  std::optional<context::SemVer> version = parse_release_version(*version_text);
  if (!version) return fail("the update manifest's version \"" + *version_text + "\" is not a semantic version");
  release.version = std::move(*version);

  Result<std::optional<std::string>> notes = optional_text(manifest, "notes");
  if (!notes) return fail(notes.error());
  release.notes = std::move(*notes);
  Result<std::optional<std::string>> pub_date = optional_text(manifest, "pub_date");
  if (!pub_date) return fail(pub_date.error());
  release.pub_date = std::move(*pub_date);

  Result<const json::Value*> entry = download_entry(manifest, platform_key);
  if (!entry) return fail(entry.error());
  // Comparing addresses tells which shape was chosen, so that the messages for a missing or
  // mistyped member blame the right object.
  const std::string where =
      *entry == &manifest ? std::string(kWhat) : "the update manifest's entry for " + std::string(platform_key);
  Result<std::string> url = required_text(**entry, "url", where);
  if (!url) return fail(url.error());
  Result<std::string> signature = required_text(**entry, "signature", where);
  if (!signature) return fail(signature.error());
  release.url = std::move(*url);
  release.signature = std::move(*signature);
  // This move comes last because manifest and *entry refer into parsed; done earlier, the lookups
  // above would read a moved-from value.
  release.raw = std::move(parsed).value();
  return release;
}

}  // namespace zorv::updater
