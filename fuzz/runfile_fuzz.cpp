// libFuzzer target over the run-file loader: any bytes give a RunFile or one message
// naming the file, never a crash. What loads must come back unchanged through the JSON
// form the frontend receives (players and map history written, then read again).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/record.hpp"
#include "core/runfile/history.hpp"

namespace {

namespace runfile = zorv::runfile;
namespace json = zorv::json;

bool starts_with(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

template <class T>
void round_trip(const T& value) {
  auto again = json::read<T>(json::write_compact(value));
  if (!again || !(*again == value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto run = runfile::load_run_text(bytes, "f.run");
  if (!run) {
    const std::string& message = run.error();
    const bool read = starts_with(message, "Failed to read f.run: stream did not contain valid UTF-8");
    const bool parse = starts_with(message, "Failed to parse f.run: ") && message.find(" at line ") != std::string::npos;
    if (!read && !parse) std::abort();
    return 0;
  }
  round_trip(run->players);
  round_trip(run->map_point_history);
  round_trip(run->modifiers);
  return 0;
}
