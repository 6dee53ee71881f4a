/*
 * Turns the raw bytes of a browser's HTTP request into a code or an error, and builds the HTML
 * answer and the log line from that result. The request is first made valid UTF-8, since the
 * character helpers below depend on it. Then the query is cut out of the request line and searched
 * for its parameters. The error text is escaped separately for each output: as HTML for the page,
 * in quoted form for the log. The functions share no mutable state.
 */
#include "core/oauth/callback.hpp"

#include <cstdint>
#include <cstdio>

#include "core/util/utf8.hpp"

namespace zorv::oauth {
namespace {

constexpr std::string_view kPageStart =
    "<html><body style='font-family:system-ui;text-align:center;padding:60px;background:#1a1a2e;color:#e0e0e0'>";
constexpr std::string_view kSuccess =
    "<h2 style='color:#10b981'>Authentication successful</h2><p>You can close this tab and return to "
    "Zorv.</p></body></html>";
constexpr std::string_view kFailureStart =
    "<h2 style='color:#ef4444'>Authentication failed</h2><p style='color:#a0a0b0'>";
constexpr std::string_view kFailureEnd = "</p><p>Please try again from Zorv.</p></body></html>";

// The length of the Unicode white-space character at the start of `text` (valid UTF-8),
// or 0 when it starts with anything else.
std::size_t white_space_at(std::string_view text) {
  // Plain char may be signed, in which case bytes from 0x80 up would compare as negative and miss
  // the tests below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.empty()) return 0;
  const unsigned char c = byte(0);
  if ((c >= 0x09 && c <= 0x0D) || c == ' ') return 1;
  if (c == 0xC2 && text.size() >= 2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (c == 0xE1 && text.size() >= 3 && byte(1) == 0x9A && byte(2) == 0x80) return 3;    // U+1680
  if (c == 0xE2 && text.size() >= 3) {
    const unsigned char b = byte(1), d = byte(2);
    // In valid UTF-8 the third byte is at least 0x80, so the upper bound alone selects U+2000 to
    // U+200A.
    if (b == 0x80 && (d <= 0x8A || d == 0xA8 || d == 0xA9 || d == 0xAF)) return 3;  // U+2000-200A, 2028, 2029, 202F
    if (b == 0x81 && d == 0x9F) return 3;                                           // U+205F
  }
  if (c == 0xE3 && text.size() >= 3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;  // U+3000
  return 0;
}

// The bytes of the character that starts with `lead`, in text that is valid UTF-8.
std::size_t character_length(char lead) {
  const auto c = static_cast<unsigned char>(lead);
  // Only correct for a lead byte: a continuation byte such as 0x85 would count as 2. first_word
  // keeps to this by moving in whole characters.
  return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// The first run of characters that are not white space.
std::string_view first_word(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t n = white_space_at(text.substr(start));
    if (n == 0) break;
    start += n;
  }
  std::size_t end = start;
  while (end < text.size() && white_space_at(text.substr(end)) == 0) end += character_length(text[end]);
  return text.substr(start, end - start);
}

// Returns a view into `request`, so that text must outlive the result. "GET /cb?code=a1&state=x
// HTTP/1.1" gives "code=a1&state=x": the part after the "?" still carries the HTTP version, and
// taking its first word drops it.
std::optional<std::string_view> query_of(std::string_view request) {
  std::string_view line = request.substr(0, request.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t mark = line.find('?');
  if (mark == std::string_view::npos) return std::nullopt;
  std::string_view part = line.substr(mark + 1);
  // A second "?" ends the query too: "/cb?a=1?b=2" gives "a=1".
  part = part.substr(0, part.find('?'));
  const std::string_view word = first_word(part);
  if (word.empty()) return std::nullopt;
  return word;
}

// The text in debug form: quoted, with quotes, backslashes and control characters escaped.
std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buffer[12];
          std::snprintf(buffer, sizeof buffer, "\\u{%x}", c);
          out += buffer;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> extract_query_param(std::string_view query, std::string_view name) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t amp = query.find('&', start);
    const std::string_view part =
        query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    // Only the first "=" splits, so "code=a=b" yields "a=b"; a part without "=" is passed over
    // even if it equals the name.
    const std::size_t eq = part.find('=');
    if (eq != std::string_view::npos && part.substr(0, eq) == name) return std::string(part.substr(eq + 1));
    if (amp == std::string_view::npos) return std::nullopt;
    // After a trailing "&" start equals the query's size, which substr accepts; the empty part
    // matches nothing and the search ends.
    start = amp + 1;
  }
}

Callback read_callback(std::string_view request) {
  // This copy must live to the end of the function because query points into it; the callback's
  // fields are strings of their own.
  const std::string text = utf8_lossy(request);
  Callback callback;
  const auto query = query_of(text);
  if (!query) return callback;
  callback.code = extract_query_param(*query, "code");
  callback.error = extract_query_param(*query, "error_description");
  if (!callback.error) callback.error = extract_query_param(*query, "error");
  return callback;
}

std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the "&" of an entity just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#x27;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string callback_response(const Callback& callback) {
  std::string body(kPageStart);
  // The code decides: when both code and error are present, the success page is sent.
  if (callback.code) {
    body += kSuccess;
  } else {
    body += kFailureStart;
    body += escape_html(callback.error ? *callback.error : "No authorization code received");
    body += kFailureEnd;
  }
  // Content-Length counts bytes, not characters, so it stays right when the error text holds
  // multi-byte characters.
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

std::string callback_log_line(const Callback& callback) {
  return std::string("OAuth callback \xE2\x80\x94 code: ") + (callback.code ? "true" : "false") +
         ", error: " + (callback.error ? "Some(" + debug_quoted(*callback.error) + ")" : std::string("None"));
}

}  // namespace zorv::oauth
