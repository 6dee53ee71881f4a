#pragma once
// What the opener plugin may hand to the desktop, and how: addresses inside the opener's
// scope, items revealed in their folder, and the argument vector of the default handler.
// Pure: the hosts do the launching.
#include <string>
#include <string_view>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/json/value.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

// Whether a link address is one the system's browser or mail and phone handlers take:
// scheme "http:", "https:", "mailto:" or "tel:", in any letter case.
bool is_browser_link(std::string_view url);

// The address of "plugin:opener|open_url" {url, with?}, admitted by the opener's scope.
// A chosen program ("with") is refused: the page must not pick what runs.
Result<std::string> read_open_url(const json::Value& args, const context::CommandAccessList& access);

// The items of "plugin:opener|reveal_item_in_dir" {paths: [...]} or {path}: absolute paths.
Result<std::vector<std::string>> read_reveal_paths(const json::Value& args);

// The folder that holds `path` (absolute; trailing slashes ignored). "/" holds itself.
std::string containing_folder(std::string_view path);

// The folders to open for `paths`, each once, in first-seen order.
std::vector<std::string> folders_to_reveal(const std::vector<std::string>& paths);

// The argument vector that hands `target` (an address or an absolute path) to the
// desktop's default handler. The target is one element of its own and is never seen by
// a shell; a target that the handler could read as an option is refused.
Result<std::vector<std::string>> default_handler_argv(std::string_view target);

}  // namespace zorv::shell
