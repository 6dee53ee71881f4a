#pragma once
// Reads a command's arguments from the call's payload by key, kind by kind, and words
// every failure as the frontend sees it: "invalid args `key` for command `cmd`: detail".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/value.hpp"
#include "core/shell/ipc.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

using TextMap = std::map<std::string, std::string>;

class ArgReader {
 public:
  ArgReader(const Call& call, std::string_view command) : call_(call), command_(command) {}

  Result<std::string> text(std::string_view key) const;
  // A text that names a file or folder. A NUL character is refused: the system would take
  // the path as ending there and act on another file than the one named.
  Result<std::string> path(std::string_view key) const;
  Result<std::optional<std::string>> optional_text(std::string_view key) const;
  Result<std::uint64_t> run_key(std::string_view key) const;
  Result<TextMap> text_map(std::string_view key) const;
  // The member's raw value for kinds read elsewhere (optional records): nothing when the
  // key is absent or null.
  Result<const json::Value*> optional_value(std::string_view key) const;

  // Wraps a detail into the invalid-args message for `key`.
  Failure invalid(std::string_view key, std::string_view detail) const;

 private:
  // The member under `key`: a failure for a byte payload, nullptr when absent.
  Result<const json::Value*> member(std::string_view key) const;
  Result<const json::Value*> required(std::string_view key) const;

  const Call& call_;
  std::string_view command_;
};

}  // namespace zorv::shell
