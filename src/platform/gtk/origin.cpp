/*
 * Reduces URLs to a canonical origin string and compares those strings exactly. OriginPolicy turns
 * its list into origins once, at construction, and puts each URL it is asked about through the
 * same url_origin, so differences in letter case of the host, in path or in an explicit default
 * port do not matter. A URL without an origin matches nothing.
 */
#include "platform/gtk/origin.hpp"

#include <algorithm>
#include <cctype>

namespace zorv::gtk {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool valid_scheme(std::string_view scheme) {
  if (scheme.empty() || std::isalpha(static_cast<unsigned char>(scheme[0])) == 0) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
  });
}

std::string_view default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return "80";
  if (scheme == "https" || scheme == "wss") return "443";
  return {};
}

}  // namespace

std::optional<std::string> url_origin(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view scheme = url.substr(0, colon);
  if (!valid_scheme(scheme)) return std::nullopt;
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Credentials in a URL are a classic way to make a foreign host look like ours.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string host(authority);
  std::string port;
  auto port_colon = authority.rfind(':');
  bool ipv6 = authority.front() == '[';
  // The last colon starts a port unless it lies inside IPv6 brackets: "[::1]:8080" splits after
  // the bracket, while "[::1]" stays whole as the host.
  if (port_colon != std::string_view::npos && (!ipv6 || authority.find(']') < port_colon)) {
    host = std::string(authority.substr(0, port_colon));
    port = std::string(authority.substr(port_colon + 1));
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      return std::nullopt;
  }
  if (host.empty()) return std::nullopt;

  std::string origin = lower(scheme) + "://" + lower(host);
  if (!port.empty() && port != default_port(lower(scheme))) origin += ":" + port;
  return origin;
}

OriginPolicy::OriginPolicy(const std::vector<std::string>& trusted) {
  for (const auto& url : trusted) {
    if (auto origin = url_origin(url)) origins_.push_back(std::move(*origin));
  }
}

bool OriginPolicy::trusts(std::string_view url) const {
  auto origin = url_origin(url);
  return origin && std::find(origins_.begin(), origins_.end(), *origin) != origins_.end();
}

bool OriginPolicy::allows_navigation(std::string_view url) const {
  // Blank documents have no origin, so trusts() refuses them: a frame may show them, but they do
  // not count as our pages.
  if (url == "about:blank" || url == "about:srcdoc") return true;
  if (url.starts_with("blob:")) return trusts(url.substr(5));
  return trusts(url);
}

std::string page_url(std::string_view configured_page) {
  std::string_view page = configured_page;
  while (page.starts_with('/')) page.remove_prefix(1);
  if (page.empty() || page == "index.html") return std::string(kAppRootUrl);
  return std::string(kAppRootUrl) + std::string(page);
}

}  // namespace zorv::gtk
