#include "core/context/descriptor.hpp"

#include <charconv>

namespace zorv::context {
namespace {

bool parse_number(std::string_view text, std::uint64_t& out) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

WindowConfig main_window() {
  WindowConfig w;
  w.label = "main";
  w.url = "index.html";
  w.title = "Zorv";
  w.width = 1480;
  w.height = 980;
  w.decorations = false;  // the frontend draws its own title bar
  return w;
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
  SemVer v;
  auto plus = text.find('+');
  if (plus != std::string_view::npos) {
    v.build = std::string(text.substr(plus + 1));
    if (v.build.empty()) return std::nullopt;
    text = text.substr(0, plus);
  }
  auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    v.pre = std::string(text.substr(dash + 1));
    if (v.pre.empty()) return std::nullopt;
    text = text.substr(0, dash);
  }
  auto dot1 = text.find('.');
  if (dot1 == std::string_view::npos) return std::nullopt;
  auto dot2 = text.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos) return std::nullopt;
  if (!parse_number(text.substr(0, dot1), v.major) ||
      !parse_number(text.substr(dot1 + 1, dot2 - dot1 - 1), v.minor) ||
      !parse_number(text.substr(dot2 + 1), v.patch))
    return std::nullopt;
  return v;
}

std::string to_string(const SemVer& v) {
  std::string s = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  if (!v.pre.empty()) s += "-" + v.pre;
  if (!v.build.empty()) s += "+" + v.build;
  return s;
}

AppDescriptor make_app_descriptor() {
  AppDescriptor d;
  d.product_name = "Zorv";
  d.version = ZORV_VERSION;
  d.identifier = "com.quarn.zorv";
  d.windows.push_back(main_window());
  d.build.dev_url = "http://localhost:1420/";
  d.build.frontend_dist = "../dist";
  d.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
  json::Object updater;
  updater.emplace("endpoints", json::Array{json::Value(ZORV_UPDATE_ENDPOINT)});
  updater.emplace("pubkey", json::Value(ZORV_UPDATE_PUBKEY));
  updater.emplace("windows", json::Object{{"installMode", json::Value("passive")}});
  d.plugins.emplace("updater", std::move(updater));
  return d;
}

std::optional<PackageIdentity> make_package_identity() {
  auto version = parse_semver(ZORV_VERSION);
  if (!version) return std::nullopt;
  return PackageIdentity{"Zorv", *version, "you", "Desktop app", "zorv"};
}

}  // namespace zorv::context
