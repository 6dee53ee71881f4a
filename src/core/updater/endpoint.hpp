#pragma once
// Where the updater asks for its manifest: the configured endpoint with the running
// platform and version filled in.
#include <string>
#include <string_view>

namespace zorv::updater {

struct PlatformInfo {
  std::string target;       // operating system, as update manifests name it ("linux")
  std::string arch;         // processor architecture ("x86_64", "aarch64", ...)
  std::string bundle_type;  // the installer format this copy came from

  // The key of this platform in a manifest's "platforms" object: "linux-x86_64".
  std::string key() const { return target + "-" + arch; }
};

// The platform this executable was built for.
PlatformInfo host_platform();

// Replaces "{{target}}", "{{arch}}", "{{current_version}}" and "{{bundle_type}}", written
// plainly or percent-encoded ("%7B%7Btarget%7D%7D", as URL parsers leave them), by the
// platform's values and the running version.
std::string fill_endpoint(std::string_view endpoint, const PlatformInfo& platform, std::string_view current_version);

}  // namespace zorv::updater
