#pragma once
// The benchmark corpus, read once into memory so that every parser sees the same bytes
// and no file system time is measured.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zorv::bench {

struct Corpus {
  std::vector<std::filesystem::path> paths;
  std::vector<std::string> texts;
  std::size_t bytes = 0;
};

// Every *.run file of the folder, in name order; exits with a message when there is none.
const Corpus& corpus();

// Bytes of heap in use, and the resident set, right now.
std::size_t heap_in_use();
std::size_t resident_bytes();

}  // namespace zorv::bench
