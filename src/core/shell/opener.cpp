/*
 * Turns page arguments into addresses, folders and an argument vector. read_open_url holds an
 * address against the access list, read_reveal_paths accepts the paths that folders_to_reveal
 * reduces to distinct parent folders, and default_handler_argv builds the command for one target.
 * Refusals are returned as failed results.
 */
#include "core/shell/opener.hpp"

#include <algorithm>
#include <cctype>

#include "core/context/permissions_check.hpp"

namespace zorv::shell {
namespace {

std::string lower_scheme(std::string_view url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') return scheme + ':';
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return {};
}

Result<std::string> absolute_path(const json::Value& value) {
  if (!value.is_string()) return fail("invalid args `paths` for command `reveal_item_in_dir`: expected strings");
  const std::string& path = value.as_string();
  if (path.empty() || path.front() != '/')
    return fail("invalid args `paths` for command `reveal_item_in_dir`: \"" + path + "\" is not an absolute path");
  // A NUL would end the path early wherever it is passed on as a C string.
  if (path.find('\0') != std::string::npos)
    return fail("invalid args `paths` for command `reveal_item_in_dir`: the path holds a NUL character");
  return path;
}

}  // namespace

bool is_browser_link(std::string_view url) {
  const std::string scheme = lower_scheme(url);
  return scheme == "http:" || scheme == "https:" || scheme == "mailto:" || scheme == "tel:";
}

Result<std::string> read_open_url(const json::Value& args, const context::CommandAccessList& access) {
  const json::Value* url = args.find("url");
  if (url == nullptr || !url->is_string()) return fail("invalid args `url` for command `open_url`: expected a string");
  // A null "with" counts as absent.
  if (const json::Value* with = args.find("with"); with != nullptr && !with->is_null())
    return fail("open_url: opening with a chosen program is not supported; the system's default handler is used");
  if (!context::opener_url_allowed(access, url->as_string())) return fail("Not allowed to open url " + url->as_string());
  return url->as_string();
}

Result<std::vector<std::string>> read_reveal_paths(const json::Value& args) {
  std::vector<std::string> paths;
  // An array in "paths" wins over "path", which is read only when "paths" is missing or not an
  // array. One bad item fails the whole call, so no partial list is returned.
  if (const json::Value* list = args.find("paths"); list != nullptr && list->is_array()) {
    for (const json::Value& item : list->as_array()) {
      auto path = absolute_path(item);
      if (!path) return fail(path.error());
      paths.push_back(std::move(*path));
    }
  } else if (const json::Value* single = args.find("path"); single != nullptr) {
    auto path = absolute_path(*single);
    if (!path) return fail(path.error());
    paths.push_back(std::move(*path));
  }
  // Reached with an empty array, or when neither key gave anything.
  if (paths.empty()) return fail("invalid args `paths` for command `reveal_item_in_dir`: expected at least one path");
  return paths;
}

std::string containing_folder(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // "/home/a/" has lost its last slash by now, so the slash found is at 5 and the result is
  // "/home"; for "/home" it is at 0 and the result is "/".
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::vector<std::string> folders_to_reveal(const std::vector<std::string>& paths) {
  std::vector<std::string> folders;
  for (const auto& path : paths) {
    std::string folder = containing_folder(path);
    // The linear search keeps first-seen order: "/a/x", "/b/y", "/a/z" give "/a", "/b".
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  return folders;
}

Result<std::vector<std::string>> default_handler_argv(std::string_view target) {
  if (target.empty()) return fail("nothing to open");
  if (target.front() == '-') return fail("refusing to open \"" + std::string(target) + "\": it reads as an option");
  if (target.find('\0') != std::string_view::npos) return fail("refusing to open an address with a NUL character");
  return std::vector<std::string>{"xdg-open", std::string(target)};
}

}  // namespace zorv::shell
