#pragma once
// The compiled-in configuration the window shell is built from. Nothing here is read from
// disk; every value is fixed at build time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/value.hpp"

namespace zorv::context {

struct WindowConfig {
  std::string label;
  bool create_at_start = true;
  std::string url;  // the application page, served from the asset table
  std::string title;
  std::uint32_t width = 800;  // the size at the first start; the persisted window state wins later
  std::uint32_t height = 600;
  bool centered = false;
  bool decorations = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool visible = true;
  bool focus = true;
  bool maximized = false;
  bool fullscreen = false;
  bool transparent = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool shadow = true;
  bool drag_drop = true;
};

struct SecurityConfig {
  std::optional<std::string> csp;      // none: the pages get no policy
  std::optional<std::string> dev_csp;  // none
  bool freeze_prototype = false;
  bool asset_protocol = false;
};

struct BuildConfig {
  std::string dev_url;         // used by development builds only
  std::string frontend_dist;   // the folder compiled into the asset table
};

struct AppDescriptor {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  BuildConfig build;
  std::vector<std::string> bundle_icons;
  bool tray_icon_configured = false;  // the backend builds its tray itself
  bool global_script_api = false;
  // Plugin settings by plugin name; only the updater has any.
  json::Object plugins;
};

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre;
  std::string build;
  friend bool operator==(const SemVer&, const SemVer&) = default;
};

// Parses "MAJOR.MINOR.PATCH[-pre][+build]"; nothing when the text is not a version.
std::optional<SemVer> parse_semver(std::string_view text);
std::string to_string(const SemVer& v);

struct PackageIdentity {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string crate_name;
};

AppDescriptor make_app_descriptor();
std::optional<PackageIdentity> make_package_identity();

}  // namespace zorv::context
