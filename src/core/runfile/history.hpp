#pragma once
// Finding the game's history folder, listing its run files, loading one, and taking the
// run key from a file's name. No state: every call looks at the file system afresh.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runfile/run_file.hpp"
#include "core/util/result.hpp"

namespace zorv::runfile {

// The custom folder when one is set (taken as written), else
// <game data root>/steam/<steam_id>/<profile>/saves/history, whether it exists or not.
Result<std::filesystem::path> history_dir_path(std::string_view steam_id, std::string_view profile,
                                               const std::optional<std::string>& custom_history_path);

template <class Config>
Result<std::filesystem::path> history_dir_path(const Config& config) {
  return history_dir_path(config.steam_id, config.profile, config.custom_history_path);
}

// The same folder, which must exist (only existence is checked).
Result<std::filesystem::path> resolve_history_dir(std::string_view steam_id, std::string_view profile,
                                                  const std::optional<std::string>& custom_history_path);

// For the configuration record, which carries these three members.
template <class Config>
Result<std::filesystem::path> resolve_history_dir(const Config& config) {
  return resolve_history_dir(config.steam_id, config.profile, config.custom_history_path);
}

// The entry's path when its extension is exactly "run" (of any kind of entry: a folder
// named 5.run counts, and then fails when it is loaded).
std::optional<std::filesystem::path> is_run_file(const std::filesystem::path& entry);

// Every run file of the folder, in byte order of the names ("10.run" before "9.run").
Result<std::vector<std::filesystem::path>> list_run_files_in(const std::filesystem::path& folder);

Result<std::vector<std::filesystem::path>> list_run_files(std::string_view steam_id, std::string_view profile,
                                                          const std::optional<std::string>& custom_history_path);

template <class Config>
Result<std::vector<std::filesystem::path>> list_run_files(const Config& config) {
  return list_run_files(config.steam_id, config.profile, config.custom_history_path);
}

// The bytes of a run file: only a regular file, opened without blocking and read up to
// kMaxReadBytes, so that a FIFO or a device named like a run file is refused at once.
// Fails with "Failed to read <path>: <why>".
Result<std::string> read_run_bytes(const std::filesystem::path& path);

// Reads (as read_run_bytes) and parses one run file: "Failed to read <path>: <why>" when
// the bytes cannot be read or are not UTF-8, "Failed to parse <path>: <reader message>"
// otherwise.
Result<RunFile> load_run_file(const std::filesystem::path& path);

// The same from bytes already in memory; `path` only names the file in messages.
Result<RunFile> load_run_text(std::string_view bytes, const std::filesystem::path& path);

// The run key of a file name: an optional "+" and decimal digits that fit 64 bits.
std::optional<std::uint64_t> parse_run_key(const std::filesystem::path& path);

// A path as text, with what is not UTF-8 shown as U+FFFD.
std::string display_path(const std::filesystem::path& path);

}  // namespace zorv::runfile
