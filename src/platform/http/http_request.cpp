/*
 * Parses a request head out of the bytes received so far and decodes query parameters. Each parse
 * starts again from the first byte and keeps no state, so it can be repeated on a longer buffer
 * until the head is complete or an error is found. Lines are views into the caller's buffer, and
 * what the request keeps is copied into strings. Checks run in the order of the input, so the
 * first problem met decides the status.
 */
#include "platform/http/http_request.hpp"

#include <cstdint>

namespace zorv::http {
namespace {

// Folds ASCII letters only and ignores the locale, so header names compare the same everywhere.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The token characters of HTTP method and header names.
bool is_tchar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
    case '.': case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

bool is_token(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!is_tchar(c)) return false;
  }
  return true;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
// comparison, but here they count as visible.
bool is_visible(char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; }

// Tab is the one control character allowed; bytes from 0x80 up pass.
bool valid_field_value(std::string_view s) {
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7f) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

HeadParse error(int status, std::string message) {
  HeadParse r;
  r.state = HeadParse::State::Error;
  r.status = status;
  r.message = std::move(message);
  return r;
}

// Lines end in CRLF; a bare LF is accepted as well, as most servers do.
struct LineReader {
  std::string_view data;
  std::size_t pos = 0;

  // The next line without its terminator; nothing when no complete line remains.
  std::optional<std::string_view> next() {
    // An unfinished line leaves `pos` where it was, so `pos` always sits just after the last
    // complete line.
    std::size_t nl = data.find('\n', pos);
    if (nl == std::string_view::npos) return std::nullopt;
    std::string_view line = data.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = nl + 1;
    return line;
  }
};

bool parse_request_line(std::string_view line, HttpRequest& req, HeadParse& err) {
  std::size_t sp1 = line.find(' ');
  // If the first space is missing, `sp1` is npos and is passed on as `sp2`, so the single test
  // below covers both cases.
  std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  // Exactly two spaces are required: "GET /a HTTP/1.1" passes, while a doubled space or a trailing
  // one is malformed.
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) {
    err = error(400, "Malformed request line");
    return false;
  }
  std::string_view method = line.substr(0, sp1);
  std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string_view version = line.substr(sp2 + 1);
  if (!is_token(method)) {
    err = error(400, "Malformed request method");
    return false;
  }
  if (target.empty() || target.front() != '/') {
    err = error(400, "Request target must be an absolute path");
    return false;
  }
  for (char c : target) {
    if (!is_visible(c)) {
      err = error(400, "Malformed request target");
      return false;
    }
  }
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    // Separates a well-formed but unsupported version from nonsense: "HTTP/2.0" has eight
    // characters with a dot at index 6 and gets 505, while "HTTP/2" is too short and gets 400.
    bool looks_http = version.size() == 8 && version.substr(0, 5) == "HTTP/" && version[6] == '.';
    err = looks_http ? error(505, "HTTP version not supported") : error(400, "Malformed HTTP version");
    return false;
  }
  req.method = std::string(method);
  req.target = std::string(target);
  std::string_view rest = target;
  // The fragment is cut before the query is looked for, so a '?' behind '#' does not start one:
  // "/a?x=1#t" gives path "/a" and query "x=1", while "/a#b?c" gives path "/a" and no query.
  std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) rest = rest.substr(0, hash);
  std::size_t question = rest.find('?');
  req.path = std::string(rest.substr(0, question));
  if (question != std::string_view::npos) req.query = std::string(rest.substr(question + 1));
  return true;
}

// Only plain decimal digits; a value beyond the limit is reported as too large without
// converting the rest (which could overflow).
enum class LengthCheck { Ok, Malformed, TooLarge };

LengthCheck parse_length(std::string_view text, std::size_t max, std::size_t& out) {
  if (text.empty()) return LengthCheck::Malformed;
  std::uint64_t value = 0;
  bool too_large = false;
  for (char c : text) {
    if (c < '0' || c > '9') return LengthCheck::Malformed;
    if (!too_large) {
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      // Later digits are still checked but no longer added. With a maximum of 100, "1234" passes
      // the limit at 123 and is too large, while "123x" is malformed.
      if (value > max) too_large = true;
    }
  }
  if (too_large) return LengthCheck::TooLarge;
  out = static_cast<std::size_t>(value);
  return LengthCheck::Ok;
}

}  // namespace

// The name is matched without regard to case, and the first of several equal headers wins. The
// pointer refers into `headers` and is valid only as long as that entry is.
const std::string* HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (iequals(key, name)) return &value;
  }
  return nullptr;
}

HeadParse parse_request_head(std::string_view received, const Limits& limits) {
  // Nothing beyond the limit is ever looked at, so a peer cannot make us scan more.
  std::string_view window = received.substr(0, limits.max_head);
  LineReader lines{window};

  // Empty lines before the request line are tolerated (some clients send a stray CRLF
  // after a previous body).
  std::optional<std::string_view> first;
  while ((first = lines.next()) && first->empty()) {
  }
  if (!first) {
    // A full window without a complete line can never become valid, so it is an error; below the
    // limit the default result is returned, and more bytes may still complete the head.
    if (received.size() >= limits.max_head) return error(431, "Request header too large");
    return {};
  }

  HeadParse result;
  HttpRequest& req = result.request;
  // On failure `result` itself is overwritten with the error, which also discards a partly filled
  // request.
  if (!parse_request_line(*first, req, result)) return result;

  bool have_length = false;
  for (;;) {
    std::optional<std::string_view> line = lines.next();
    if (!line) {
      if (received.size() >= limits.max_head) return error(431, "Request header too large");
      return {};
    }
    if (line->empty()) break;
    if (line->front() == ' ' || line->front() == '\t') return error(400, "Folded header lines are not accepted");
    std::size_t colon = line->find(':');
    if (colon == std::string_view::npos) return error(400, "Malformed header line");
    std::string_view name = line->substr(0, colon);
    std::string_view value = trim(line->substr(colon + 1));
    // A space before the colon fails here, because a space is not a token character and the name
    // is not trimmed.
    if (!is_token(name)) return error(400, "Malformed header name");
    if (!valid_field_value(value)) return error(400, "Malformed header value");

    if (iequals(name, "Content-Length")) {
      std::size_t length = 0;
      switch (parse_length(value, limits.max_body, length)) {
        case LengthCheck::Malformed:
          return error(400, "Malformed Content-Length");
        case LengthCheck::TooLarge:
          return error(413, "Request body too large");
        case LengthCheck::Ok:
          break;
      }
      // Repeated headers are accepted when their numbers agree, so "5" and "05" pass together;
      // differing lengths would leave the end of the body ambiguous.
      if (have_length && length != req.content_length) return error(400, "Conflicting Content-Length headers");
      have_length = true;
      req.content_length = length;
    } else if (iequals(name, "Transfer-Encoding")) {
      // Bodies are only accepted with a declared length.
      return error(411, "Content-Length required");
    }
    req.headers.emplace_back(std::string(name), std::string(value));
  }

  result.state = HeadParse::State::Complete;
  // Counts from the start of `received` and includes skipped empty lines and the closing blank
  // line, so the body begins at exactly this offset.
  result.head_length = lines.pos;
  return result;
}

// Yields nothing for an incomplete or non-hex escape and for an encoded NUL. A '+' stays as it is
// and does not become a space.
std::optional<std::string> percent_decode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: in "a%41" the escape starts at 1 and 3 is still below
    // the size 4, giving 4 * 16 + 1 = 65, 'A'; "a%4" is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hex(text[i + 1]);
    int lo = hex(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char decoded = static_cast<char>(hi * 16 + lo);
    if (decoded == '\0') return std::nullopt;
    out.push_back(decoded);
    i += 2;
  }
  return out;
}

// The first matching name decides: "a=1&t=x%20y&t=z" asked for "t" gives "x y". Names are compared
// undecoded, and a name without '=' gives an empty string. A value that cannot be decoded gives
// nullopt, just like an absent name.
std::optional<std::string> query_param(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    // The rest is moved forward before the name is compared, so the `continue` below cannot loop
    // on the same pair.
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    std::size_t eq = pair.find('=');
    std::string_view key = pair.substr(0, eq);
    if (key != name) continue;
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    return percent_decode(value);
  }
  return std::nullopt;
}

}  // namespace zorv::http
