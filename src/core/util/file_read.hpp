#pragma once
// Reading a whole file whose path someone else chose (a run file the game, a mod or a
// user put in the history folder, a settings file in our data folder). Such a path may
// name a FIFO, a device or a link to one: opening those would block or read forever, so
// only regular files are read, never blocking and never beyond a size limit.
#include <cstddef>
#include <filesystem>
#include <string>

#include "core/util/result.hpp"

namespace zorv {

// Far above any real file (the largest run files are a few hundred KB).
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// The whole file, or the reason it was not read: the system's error text ("No such file
// or directory", "Is a directory"), "not a regular file", or "file is larger than 64 MiB"
// (also when it grows past the limit while being read).
Result<std::string> read_regular_file(const std::filesystem::path& path, std::size_t limit = kMaxReadBytes);

}  // namespace zorv
