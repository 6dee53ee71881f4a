/*
 * Turns the raw JSON arguments of the three dialog commands into typed options and the user's
 * choice back into JSON. The readers check members in a fixed order and stop at the first bad one,
 * with a message worded by invalid; absent or null optional members keep their defaults. Open and
 * save take their members from a nested options object, message takes them straight from the
 * arguments. Splitting a save path, building glob patterns and shaping the open answer are
 * separate steps that depend only on their parameters.
 */
#include "core/shell/dialog_options.hpp"

#include <cctype>

namespace zorv::shell {
namespace {

// A numeric title given to open yields "invalid args `title` for command `open`: expected a
// string".
std::string invalid(std::string_view command, std::string_view key, std::string_view expected) {
  std::string message = "invalid args `";
  message.append(key).append("` for command `").append(command).append("`: expected ").append(expected);
  return message;
}

// The options object of open and save; absent or null means every default.
Result<const json::Value*> options_object(const json::Value& args, std::string_view command) {
  // Static because a pointer to it is returned. Looking up members in this empty object finds
  // nothing, so the callers get their defaults without a special case.
  static const json::Value kNone = json::Object{};
  const json::Value* options = args.find("options");
  if (options == nullptr || options->is_null()) return &kNone;
  if (!options->is_object()) return fail(invalid(command, "options", "an object"));
  return options;
}

// Nothing is converted: the text "true" or the number 1 is refused, while absent and null both
// read as false.
Result<bool> flag(const json::Value& options, std::string_view command, std::string_view key) {
  const json::Value* value = options.find(key);
  if (value == nullptr || value->is_null()) return false;
  if (!value->is_bool()) return fail(invalid(command, key, "a boolean"));
  return value->as_bool();
}

// An empty string is kept as a present value, distinct from an absent or null member, which gives
// an empty optional.
Result<std::optional<std::string>> text(const json::Value& options, std::string_view command, std::string_view key) {
  const json::Value* value = options.find(key);
  if (value == nullptr || value->is_null()) return std::optional<std::string>();
  if (!value->is_string()) return fail(invalid(command, key, "a string"));
  return std::optional<std::string>(value->as_string());
}

// A default path the page proposes: a NUL would cut it short where the toolkit reads it.
Result<std::optional<std::string>> path_text(const json::Value& options, std::string_view command,
                                             std::string_view key) {
  auto value = text(options, command, key);
  // The checks run in order: the read succeeded, a text is present, and only then is it searched.
  // A type failure or an absent path falls through and is returned unchanged.
  if (value.ok() && *value && (*value)->find('\0') != std::string::npos) {
    std::string message = "invalid args `";
    message.append(key).append("` for command `").append(command).append("`: the path holds a NUL character");
    return fail(std::move(message));
  }
  return value;
}

// One malformed filter or extension fails the whole list, so a dialog is not shown with part of
// its filters. A filter with an empty extensions list is accepted and later yields no patterns.
Result<std::vector<FileFilter>> filters(const json::Value& options, std::string_view command) {
  std::vector<FileFilter> out;
  const json::Value* list = options.find("filters");
  if (list == nullptr || list->is_null()) return out;
  constexpr std::string_view kShape = "a list of {name, extensions}";
  if (!list->is_array()) return fail(invalid(command, "filters", kShape));
  for (const json::Value& item : list->as_array()) {
    const json::Value* name = item.find("name");
    const json::Value* extensions = item.find("extensions");
    if (name == nullptr || !name->is_string() || extensions == nullptr || !extensions->is_array())
      return fail(invalid(command, "filters", kShape));
    FileFilter filter{name->as_string(), {}};
    for (const json::Value& extension : extensions->as_array()) {
      // An empty extension would turn into the pattern "*.", which matches only names ending in a
      // dot.
      if (!extension.is_string() || extension.as_string().empty())
        return fail(invalid(command, "filters", "extensions as non-empty strings"));
      filter.extensions.push_back(extension.as_string());
    }
    out.push_back(std::move(filter));
  }
  return out;
}

}  // namespace

Result<OpenDialogOptions> read_open_options(const json::Value& args) {
  constexpr std::string_view kCommand = "open";
  auto options = options_object(args, kCommand);
  if (!options) return fail(options.error());
  // Refers into the caller's args or to the static empty object, so it stays valid through this
  // function.
  const json::Value& o = **options;
  OpenDialogOptions out;
  // The condition tests whether the read succeeded, not the flag itself: a flag that is false
  // still takes the first branch and is stored.
  if (auto v = flag(o, kCommand, "directory"); v) out.directory = *v; else return fail(v.error());
  if (auto v = flag(o, kCommand, "multiple"); v) out.multiple = *v; else return fail(v.error());
  if (auto v = path_text(o, kCommand, "defaultPath"); v) out.default_path = *v; else return fail(v.error());
  if (auto v = text(o, kCommand, "title"); v) out.title = *v; else return fail(v.error());
  if (auto v = filters(o, kCommand); v) out.filters = *v; else return fail(v.error());
  return out;
}

Result<SaveDialogOptions> read_save_options(const json::Value& args) {
  constexpr std::string_view kCommand = "save";
  auto options = options_object(args, kCommand);
  if (!options) return fail(options.error());
  const json::Value& o = **options;
  SaveDialogOptions out;
  if (auto v = path_text(o, kCommand, "defaultPath"); v) out.default_path = *v; else return fail(v.error());
  if (auto v = text(o, kCommand, "title"); v) out.title = *v; else return fail(v.error());
  if (auto v = filters(o, kCommand); v) out.filters = *v; else return fail(v.error());
  return out;
}

Result<MessageDialogOptions> read_message_options(const json::Value& args) {
  constexpr std::string_view kCommand = "message";
  const json::Value* message = args.find("message");
  // The one required member: null or absent is refused here, unlike the optional texts below. An
  // empty string passes.
  if (message == nullptr || !message->is_string()) return fail(invalid(kCommand, "message", "a string"));
  MessageDialogOptions out;
  out.message = message->as_string();
  if (auto v = text(args, kCommand, "title"); v) out.title = *v; else return fail(v.error());
  if (auto v = text(args, kCommand, "okButtonLabel"); v) out.ok_label = *v; else return fail(v.error());
  if (auto v = text(args, kCommand, "cancelButtonLabel"); v) out.cancel_label = *v; else return fail(v.error());
  auto kind = text(args, kCommand, "kind");
  if (!kind) return fail(kind.error());
  // The outer dereference reaches the optional, the inner one its text. An absent kind and "info"
  // both leave the default Info; the comparison is exact, so "Warning" is refused.
  if (*kind) {
    if (**kind == "warning") out.kind = MessageKind::Warning;
    else if (**kind == "error") out.kind = MessageKind::Error;
    else if (**kind != "info") return fail(invalid(kCommand, "kind", "\"info\", \"warning\" or \"error\""));
  }
  return out;
}

// "/a/b/x.json" gives folder "/a/b" and name "x.json". An empty path leaves both parts unset.
SaveTarget split_save_path(std::string_view default_path) {
  SaveTarget target;
  if (default_path.empty()) return target;
  const auto slash = default_path.rfind('/');
  if (slash == std::string_view::npos) {
    target.name = std::string(default_path);
    return target;
  }
  // In "/x.json" the slash is at 0 and cutting before it would leave an empty folder, so the root
  // slash itself is kept.
  target.folder = std::string(slash == 0 ? default_path.substr(0, 1) : default_path.substr(0, slash));
  // "/a/b/" has its last slash at 4 and size 5, so 5 < 5 fails and the name stays unset instead of
  // becoming an empty string.
  if (slash + 1 < default_path.size()) target.name = std::string(default_path.substr(slash + 1));
  return target;
}

// Each letter becomes a bracket pair and other ordinary characters stay: "tar.7z" gives
// "*.[tT][aA][rR].7[zZ]". The patterns keep the order of the extensions.
std::vector<std::string> filter_patterns(const FileFilter& filter) {
  std::vector<std::string> patterns;
  for (const std::string& extension : filter.extensions) {
    // Only an extension that is exactly "*" is a wildcard; "*x" is escaped below into "*.[*][xX]".
    if (extension == "*") {
      patterns.emplace_back("*");
      continue;
    }
    std::string pattern = "*.";
    for (char c : extension) {
      // The cctype functions are undefined for negative values, which a plain char may hold for
      // bytes above 127.
      const auto u = static_cast<unsigned char>(c);
      if (std::isalpha(u) != 0) {
        pattern += '[';
        pattern += static_cast<char>(std::tolower(u));
        pattern += static_cast<char>(std::toupper(u));
        pattern += ']';
      } else if (c == '*' || c == '?' || c == '[' || c == ']') {
        // Taken literally: an extension names characters, it is not a pattern of its own.
        pattern += '[';
        pattern += c;
        pattern += ']';
      } else {
        pattern += c;
      }
    }
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

json::Value open_answer(const OpenDialogOptions& options, const std::vector<std::string>& chosen) {
  if (chosen.empty()) return json::Value();
  // The shape follows the option, not the count: with multiple set, a single chosen file still
  // comes back as a list of one.
  if (!options.multiple) return json::Value(chosen.front());
  json::Array paths;
  for (const auto& path : chosen) paths.emplace_back(path);
  return json::Value(std::move(paths));
}

}  // namespace zorv::shell
