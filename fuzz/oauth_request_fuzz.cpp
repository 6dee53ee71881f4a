// libFuzzer target over the sign-in receiver's request handling: any bytes a browser (or
// anything else on the loopback address) sends give a well-formed answer whose length
// header is right, a page that carries no raw markup from the query, and a log line that
// the code never shapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/oauth/callback.hpp"

namespace oauth = zorv::oauth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const oauth::Callback callback = oauth::read_callback(bytes);
  const std::string response = oauth::callback_response(callback);
  const std::size_t head_end = response.find("\r\n\r\n");
  if (head_end == std::string::npos) std::abort();
  const std::string body = response.substr(head_end + 4);
  if (response.find("Content-Length: " + std::to_string(body.size()) + "\r\n") == std::string::npos) std::abort();
  if (callback.error && !callback.code && body.find(oauth::escape_html(*callback.error)) == std::string::npos)
    std::abort();
  // Only the page's own markup: every '<' in the body opens one of its fixed tags.
  for (std::size_t at = body.find('<'); at != std::string::npos; at = body.find('<', at + 1)) {
    const std::string_view tag = std::string_view(body).substr(at + 1, 4);
    if (tag.substr(0, 1) != "/" && tag != "html" && tag.substr(0, 4) != "body" && tag.substr(0, 2) != "h2" &&
        tag.substr(0, 1) != "p") {
      std::abort();
    }
  }
  // The code never shapes the log line: the same request with another code logs the same.
  if (callback.code) {
    oauth::Callback other = callback;
    other.code = "other";
    if (oauth::callback_log_line(other) != oauth::callback_log_line(callback)) std::abort();
  }
  return 0;
}
