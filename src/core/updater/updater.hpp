#pragma once
// The updater's work behind the shell's "plugin:updater|..." commands: ask the configured
// endpoint for a newer release, download it with progress messages, verify its minisign
// signature against the configured key, and hand it to the installer.
//
// Installing is not available on Linux: there is no installer format that a build from
// source could replace itself with. Installation therefore fails with its own message,
// and only after the package was downloaded and its signature verified, so a bad or
// tampered update is reported as such first.
#include <cstdint>
#include <string>
#include <vector>

#include "core/context/descriptor.hpp"
#include "core/json/value.hpp"
#include "core/shell/channel.hpp"
#include "core/updater/endpoint.hpp"
#include "core/updater/handles.hpp"
#include "core/updater/http_client.hpp"
#include "core/util/result.hpp"

namespace zorv::updater {

inline constexpr std::string_view kInstallUnavailable =
    "installing updates is not supported on Linux: download the new version from the website instead";

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // tried in order until one answers
  std::string pubkey;                  // base64 of the minisign public-key file
  std::string current_version;
  PlatformInfo platform;
  HttpPolicy http;
  std::uint64_t max_package_bytes = 512ull << 20;
};

// The settings of the configuration's "updater" entry, for this platform and version.
UpdaterSettings updater_settings(const context::AppDescriptor& descriptor, const context::PackageIdentity& package);

// The address a check asks first: the first endpoint with the platform and version filled
// in; empty when none is configured. The frontend's update diagnostic probes this same
// address, so the two cannot disagree.
std::string first_endpoint_url(const UpdaterSettings& settings);

// first_endpoint_url of this build's own configuration.
std::string configured_endpoint_url();

class Updater {
 public:
  explicit Updater(UpdaterSettings settings) : settings_(std::move(settings)) {}

  // Null when no newer version is offered, else the update handle:
  // {"rid", "currentVersion", "version", "date", "body", "rawJson"}.
  Result<json::Value> check();
  // Downloads the update, reporting on `progress`: {"event": "Started", "data":
  // {"contentLength"?}}, one {"event": "Progress", "data": {"chunkLength"}} per chunk,
  // {"event": "Finished"}. The package is kept only once its signature verified.
  Result<json::Value> download(std::uint64_t rid, const shell::Channel& progress);
  // Installs a downloaded update (see above: fails on Linux).
  Result<json::Value> install(std::uint64_t rid);
  Result<json::Value> download_and_install(std::uint64_t rid, const shell::Channel& progress);

 private:
  Result<std::shared_ptr<PendingUpdate>> find(std::uint64_t rid) const;

  const UpdaterSettings settings_;
  UpdateHandles handles_;
};

}  // namespace zorv::updater
