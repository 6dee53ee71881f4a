#pragma once
// The arguments of the dialog plugin's commands and the shape of their answers, apart
// from the toolkit that shows the dialogs.
//
//   "plugin:dialog|open"    {options: {directory?, multiple?, defaultPath?, title?, filters?}}
//                           -> null (cancelled), a path, or a list of paths when `multiple`
//   "plugin:dialog|save"    {options: {defaultPath?, title?, filters?}} -> null or a path
//   "plugin:dialog|message" {message, title?, kind?, okButtonLabel?, cancelButtonLabel?}
//                           -> true when the user chose the OK button
// A filter is {name, extensions: ["json", ...]}; the extension "*" stands for every file.
#include <optional>
#include <string>
#include <vector>

#include "core/json/value.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct OpenDialogOptions {
  bool directory = false;
  bool multiple = false;
  std::optional<std::string> default_path;
  std::optional<std::string> title;
  std::vector<FileFilter> filters;
};

struct SaveDialogOptions {
  std::optional<std::string> default_path;
  std::optional<std::string> title;
  std::vector<FileFilter> filters;
};

enum class MessageKind { Info, Warning, Error };

struct MessageDialogOptions {
  std::string message;
  std::optional<std::string> title;
  MessageKind kind = MessageKind::Info;
  std::optional<std::string> ok_label;
  std::optional<std::string> cancel_label;  // present: the dialog asks, with two buttons
};

Result<OpenDialogOptions> read_open_options(const json::Value& args);
Result<SaveDialogOptions> read_save_options(const json::Value& args);
Result<MessageDialogOptions> read_message_options(const json::Value& args);

// A save dialog's default path split into the folder to start in and the name to
// propose: "export.json" names only the file, "/a/b/" only the folder.
struct SaveTarget {
  std::optional<std::string> folder;
  std::optional<std::string> name;
};
SaveTarget split_save_path(std::string_view default_path);

// The glob patterns of a filter, matching its extensions in any letter case
// ("json" -> "*.[jJ][sS][oO][nN]"); "*" matches every file.
std::vector<std::string> filter_patterns(const FileFilter& filter);

// The answer of an open dialog: null when nothing was chosen, else one path, or every
// path when the dialog allowed several.
json::Value open_answer(const OpenDialogOptions& options, const std::vector<std::string>& chosen);

}  // namespace zorv::shell
