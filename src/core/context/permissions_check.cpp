/*
 * Decides whether a call site may run a command and whether the opener may open a URL, by matching
 * globs held in the access list. lookup_plugin_access gathers the entries that apply to the call,
 * deny list before allow list, and check_plugin_access reduces its answer to a status.
 * opener_url_allowed consults the opener's scope instead. The list is only read.
 */
#include "core/context/permissions_check.hpp"

#include <algorithm>
#include <string>

namespace zorv::context {

bool glob_match(std::string_view pattern, std::string_view text) {
  // Greedy walk that returns to the last "*" on a mismatch: linear in practice and never
  // recursive, whatever the pattern.
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && pattern[p] == text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (star != std::string_view::npos) {
      // The last star takes one more character and matching resumes after it. With "a*bc" on
      // "abbc" the star first takes nothing and "c" fails on the second "b"; once it takes one
      // "b", the rest matches.
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Whatever pattern is left here, even a "?", would need text that has run out.
  return p == pattern.size();
}

namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

bool any_matches(const std::vector<std::string>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return glob_match(p, label); });
}

bool counts(const AllowedCommand& entry, const CallSite& site) {
  // A local entry admits only local calls, and any other entry only remote ones whose page address
  // matches.
  const bool origin_ok = entry.origin.kind == Origin::Kind::Local
                             ? site.local_origin
                             : !site.local_origin && glob_match(entry.origin.url_pattern, site.page_url);
  if (!origin_ok) return false;
  // One matching label is enough, and an empty pattern list matches nothing.
  return any_matches(entry.webview_patterns, site.webview_label) || any_matches(entry.window_patterns, site.window_label);
}

// The pointers lead into `commands`, so they must not outlive it or a change to its entries.
std::vector<const AllowedCommand*> counting(const ResolvedCommands& commands, std::string_view key,
                                            const CallSite& site) {
  std::vector<const AllowedCommand*> out;
  auto it = commands.find(key);
  if (it == commands.end()) return out;
  for (const AllowedCommand& entry : it->second)
    if (counts(entry, site)) out.push_back(&entry);
  return out;
}

// An entry whose "url" is missing or not a string matches nothing.
bool url_in(const std::vector<json::Value>& entries, std::string_view url) {
  return std::any_of(entries.begin(), entries.end(), [&](const json::Value& entry) {
    const json::Value* pattern = entry.find("url");
    return pattern && pattern->is_string() && glob_match(pattern->as_string(), url);
  });
}

}  // namespace

Result<std::vector<const AllowedCommand*>> lookup_plugin_access(const CommandAccessList& list, std::string_view key,
                                                                const CallSite& site) {
  if (!key.starts_with(kPluginPrefix) && !list.access.app_command_check) return std::vector<const AllowedCommand*>{};
  auto refusal = [&] { return fail("Command " + std::string(key) + " not allowed by ACL"); };
  if (!counting(list.access.deny_list, key, site).empty()) return refusal();
  auto allowed = counting(list.access.allow_list, key, site);
  if (allowed.empty()) return refusal();
  return allowed;
}

Status check_plugin_access(const CommandAccessList& list, std::string_view key, std::string_view window_label,
                           bool local_origin) {
  // The page address is empty here, so a remote call passes only URL patterns that match empty
  // text, such as "*".
  auto result = lookup_plugin_access(list, key, CallSite{window_label, window_label, local_origin, {}});
  if (!result) return fail(result.error());
  return ok_status();
}

bool opener_url_allowed(const CommandAccessList& list, std::string_view url) {
  auto scope = list.access.plugin_scopes.find("opener");
  if (scope == list.access.plugin_scopes.end()) return false;
  return url_in(scope->second.allow, url) && !url_in(scope->second.deny, url);
}

}  // namespace zorv::context
