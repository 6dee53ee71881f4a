#pragma once
// The update server's answer. Two shapes are read: a static manifest that lists every
// platform,
//   {"version", "notes", "pub_date", "platforms": {"linux-x86_64": {"url", "signature"}}},
// and a dynamic one that the server already chose for the asking platform,
//   {"version", "notes", "pub_date", "url", "signature"}.
// "notes" and "pub_date" are optional; "signature" is the base64 of a minisign signature
// file.
#include <optional>
#include <string>
#include <string_view>

#include "core/context/descriptor.hpp"
#include "core/json/value.hpp"
#include "core/util/result.hpp"

namespace zorv::updater {

struct Release {
  context::SemVer version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature;
  json::Value raw;  // the whole manifest, as the frontend may want to read more of it
};

// `platform_key` picks the entry of a static manifest ("linux-x86_64").
Result<Release> parse_manifest(std::string_view text, std::string_view platform_key);

}  // namespace zorv::updater
