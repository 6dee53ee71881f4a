#pragma once
// Plain whole-file reading and writing with the system's error texts, for messages of the
// form "Failed to read config: <system error>".
#include <filesystem>
#include <string>
#include <string_view>

#include "core/util/result.hpp"

namespace zorv::settings {

// "No such file or directory".
std::string system_error_text(int error_number);
std::string system_error_text(const std::error_code& error);

// True when the path's metadata can be read (links followed): the settings files count as
// absent otherwise, whatever the reason.
bool metadata_readable(const std::filesystem::path& path);

// The whole file as text, if it is a regular file of at most kMaxReadBytes; fails with the
// system's error text, "not a regular file", the size message, or "stream did not contain
// valid UTF-8" when the bytes are not UTF-8.
Result<std::string> read_utf8_file(const std::filesystem::path& path);

// Creates or truncates `path` and writes `bytes` in place (no temporary file): for files
// the user placed himself, where the path is his choice and must be used as it is.
Status write_file_in_place(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zorv::settings
