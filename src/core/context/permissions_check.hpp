#pragma once
// The checks both hosts make before running one of the window shell's own commands.
#include <string_view>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/util/result.hpp"

namespace zorv::context {

// Glob over the whole text: "*" stands for any run of characters (also none), "?" for
// exactly one; every other character matches itself, byte for byte.
bool glob_match(std::string_view pattern, std::string_view text);

// Who makes a call. A local call comes from our own pages (the embedded asset table);
// a remote one is judged by its page address.
struct CallSite {
  std::string_view window_label;
  std::string_view webview_label;
  bool local_origin = true;
  std::string_view page_url;  // remote calls only
};

// The resolutions of `key` that admit the call, or the refusal
// "Command <key> not allowed by ACL". A counting deny resolution refuses the call whatever
// the allow list holds. Names without "plugin:" are application commands: unless the list
// checks those, they are not looked up and the answer is an empty list.
Result<std::vector<const AllowedCommand*>> lookup_plugin_access(const CommandAccessList& list, std::string_view key,
                                                                const CallSite& site);

// The same check for a window whose one web view carries the window's label.
Status check_plugin_access(const CommandAccessList& list, std::string_view key, std::string_view window_label,
                           bool local_origin);

// Whether the opener may hand `url` to the system: some allow pattern of the opener's
// scope matches the whole address and no deny pattern does.
bool opener_url_allowed(const CommandAccessList& list, std::string_view url);

}  // namespace zorv::context
