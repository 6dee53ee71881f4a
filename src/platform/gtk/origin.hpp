#pragma once
// Which pages may talk to the backend. Only our own origin is trusted with the bridge; the
// main frame never leaves it. Pure string logic, no GTK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::gtk {

// The origin the embedded frontend is served from, and its root page.
inline constexpr std::string_view kAppOrigin = "zorv://localhost";
inline constexpr std::string_view kAppRootUrl = "zorv://localhost/";

// "scheme://host[:port]" of an absolute hierarchical URL, scheme and host in lower case and
// a port equal to the scheme's default dropped; nothing for a URL without an authority
// (about:blank, data:, a relative path) or with user information.
std::optional<std::string> url_origin(std::string_view url);

class OriginPolicy {
 public:
  // `trusted`: absolute URLs whose origins are ours (the app origin, and a development
  // server in a debug build). Entries that have no origin are ignored.
  explicit OriginPolicy(const std::vector<std::string>& trusted);

  // Whether a page at this URL is one of ours.
  bool trusts(std::string_view url) const;
  // Whether a frame may navigate to this URL: our own pages, and the blank and blob
  // documents that our pages create themselves.
  bool allows_navigation(std::string_view url) const;

 private:
  std::vector<std::string> origins_;
};

// The URL window "main" loads for the page its configuration names ("index.html", the
// application page, is served at the root).
std::string page_url(std::string_view configured_page);

}  // namespace zorv::gtk
