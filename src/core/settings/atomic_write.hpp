#pragma once
// The one way settings and mirror files reach the disk: the bytes go to a temporary file
// in the target's folder, which is then renamed over the target. A crash or a full disk
// therefore leaves either the old file or the new one, never a truncated mix.
#include <filesystem>
#include <string_view>
#include <sys/types.h>

#include "core/util/result.hpp"

namespace zorv::settings {

// Replaces `path` with exactly `bytes`, the new file having permission bits `mode`. The
// folder must exist. A failure carries the system's error text and leaves no temporary
// file behind.
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

}  // namespace zorv::settings
