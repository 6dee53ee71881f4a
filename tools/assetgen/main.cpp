// assetgen: turns the frontend build and the application icon into C++ sources.
//   assetgen table <dist-dir> <out.cpp>
//   assetgen icon <png> <out.cpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dist_reader.hpp"
#include "png_icon.hpp"
#include "table_builder.hpp"
#include "table_emitter.hpp"

namespace {

using zorv::Result;
using zorv::Status;

// Writes through a temporary file so an interrupted run never leaves a half-written source
// that the build would take as up to date.
Status write_whole(const std::filesystem::path& out, const std::string& text) {
  // The temporary file sits beside the target, so the rename stays within one folder; "a.cpp" is
  // written as "a.cpp.tmp".
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return zorv::fail("cannot create " + tmp.string());
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered data may fail only when it is pushed out, for example on a full disk, so the flush
    // is checked before the old output is replaced.
    if (!f.flush()) return zorv::fail("cannot write " + tmp.string());
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) return zorv::fail("cannot rename " + tmp.string() + " to " + out.string() + ": " + ec.message());
  return zorv::ok_status();
}

// Runs read, build and emit in turn, and passes on the first error unchanged.
Result<std::string> table_source(const std::filesystem::path& dist) {
  auto files = zorv::assetgen::read_dist(dist);
  if (!files) return zorv::fail(files.error());
  // An empty folder is refused here, since build_table would accept it and yield a table with no
  // entries.
  if (files->empty()) return zorv::fail(dist.string() + " holds no files");
  auto table = zorv::assetgen::build_table(*files);
  if (!table) return zorv::fail(table.error());
  return zorv::assetgen::emit_table_cpp(*table);
}

Result<std::string> icon_source(const std::filesystem::path& png) {
  auto bytes = zorv::assetgen::read_file(png);
  if (!bytes) return zorv::fail(bytes.error());
  auto icon = zorv::assetgen::decode_icon_png(*bytes);
  // The decoder sees only bytes, so the file name is added to its error here.
  if (!icon) return zorv::fail(png.string() + ": " + icon.error());
  return zorv::assetgen::emit_icon_cpp(*icon);
}

// Exit code 2 marks a wrong command line, while main returns 1 when the work itself fails.
int usage() {
  std::fputs("usage: assetgen table <dist-dir> <out.cpp>\n       assetgen icon <png> <out.cpp>\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string_view mode = argv[1];
  // Only a starting value: both modes assign it, and the remaining branch returns before it is
  // read.
  Result<std::string> source = zorv::fail("");
  if (mode == "table") {
    source = table_source(argv[2]);
  } else if (mode == "icon") {
    source = icon_source(argv[2]);
  } else {
    return usage();
  }
  if (!source) {
    std::fprintf(stderr, "assetgen: %s\n", source.error().c_str());
    return 1;
  }
  // The output is touched only after the whole source exists in memory, so a failed generation
  // leaves the earlier file as it was.
  if (auto written = write_whole(argv[3], *source); !written) {
    std::fprintf(stderr, "assetgen: %s\n", written.error().c_str());
    return 1;
  }
  return 0;
}
