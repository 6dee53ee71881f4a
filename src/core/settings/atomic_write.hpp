#pragma once
// The one way settings and mirror files reach the disk: the bytes go to a temporary file
// in the target's folder, which is then renamed over the target. A crash or a full disk
// therefore leaves either the old file or the new one, never a truncated mix.
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <sys/types.h>

#include "core/util/result.hpp"

namespace zorv::settings {

// Replaces `path` with exactly `bytes`, the new file having permission bits `mode`. The
// folder must exist. The file and then the folder are flushed to the disk, so that once
// this answers the new file survives a power loss. A failure carries the system's error
// text and leaves no temporary file behind.
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// True for the name of a temporary file that write_file_atomically made for `target` (a
// file name): ".<target>.tmp-<process id>-<counter>".
bool is_temporary_of(std::string_view name, std::string_view target, long* process_id = nullptr);

// Removes the temporary files in `folder` left for any of `targets` by a process that has
// ended, as happens when a write dies between writing and renaming (some hold sign-in
// tokens). Those of a process still running are its writes in progress and stay. Answers
// how many were removed; failures are ignored.
std::size_t remove_stale_temporaries(const std::filesystem::path& folder,
                                     std::initializer_list<std::string_view> targets);

}  // namespace zorv::settings
