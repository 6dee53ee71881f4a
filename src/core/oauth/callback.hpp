#pragma once
// What the redirect receiver makes of the one request the browser sends back after a
// sign-in consent: the authorization code or the error from the query, the page that
// answers the browser, and the diagnostic line (which never holds the code).
#include <optional>
#include <string>
#include <string_view>

namespace zorv::oauth {

// The value of the first "name=value" part of `query` (split at "&") whose name equals
// `name` byte for byte; everything after the first "=" as it stands, not decoded.
std::optional<std::string> extract_query_param(std::string_view query, std::string_view name);

struct Callback {
  std::optional<std::string> code;
  std::optional<std::string> error;  // error_description, else error
};

// From the request's bytes as read: invalid UTF-8 is replaced, only the request line's
// query is looked at.
Callback read_callback(std::string_view request);

// The whole HTTP answer: status 200, the success page with a code, else the error page
// with the (escaped) error text or "No authorization code received".
std::string callback_response(const Callback& callback);

// "OAuth callback — code: true, error: Some(\"...\")", without the "[zorv] " prefix.
std::string callback_log_line(const Callback& callback);

std::string escape_html(std::string_view text);

}  // namespace zorv::oauth
