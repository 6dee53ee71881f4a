/*
 * Loads the run files of the folder named by ZORV_BENCH_CORPUS into memory on the first call and
 * shares that one copy for the rest of the process, and takes the memory readings that callers
 * subtract to get growth.
 */
#include "corpus.hpp"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/runfile/history.hpp"

namespace zorv::bench {

const Corpus& corpus() {
  static const Corpus loaded = [] {
    Corpus c;
    const char* folder = std::getenv("ZORV_BENCH_CORPUS");
    if (folder == nullptr || *folder == '\0') {
      std::fprintf(stderr, "set ZORV_BENCH_CORPUS to a folder made by bench/gen_corpus.py\n");
      std::exit(2);
    }
    auto listed = runfile::list_run_files_in(folder);
    if (!listed || listed->empty()) {
      std::fprintf(stderr, "no run files in %s%s%s\n", folder, listed ? "" : ": ", listed ? "" : listed.error().c_str());
      std::exit(2);
    }
    for (const auto& path : *listed) {
      // Opened at its end so that tellg gives the size to allocate; without the seek back the read
      // would get nothing.
      std::ifstream in(path, std::ios::binary | std::ios::ate);
      std::string text(static_cast<std::size_t>(in.tellg()), '\0');
      in.seekg(0);
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      c.bytes += text.size();
      c.paths.push_back(path);
      c.texts.push_back(std::move(text));
    }
    return c;
  }();
  return loaded;
}

std::size_t heap_in_use() {
  // Hands free heap pages back to the system, so a resident reading taken next counts fewer of
  // them.
  malloc_trim(0);
  return mallinfo2().uordblks;
}

std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace zorv::bench
