#pragma once
// A capability grants permissions and sets, named "manifest:identifier", to windows.
// Resolving it against the manifests gives the access part of the command access list.
#include <string>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/context/permissions.hpp"
#include "core/util/result.hpp"

namespace zorv::context {

struct Capability {
  std::string identifier;
  std::vector<std::string> windows;   // window label globs
  std::vector<std::string> webviews;  // web-view label globs
  Origin origin;
  std::vector<std::string> grants;    // qualified permission or set names, in order
};

// What the application grants window "main": the core default set, the five plugins'
// default sets and the window commands the frameless title bar needs.
Capability app_capability();

// Expands every set into its members, recursively, and adds one resolution per command a
// reached permission allows or denies; nothing is merged, so a command reached twice has
// two resolutions. Fails on a name that no manifest defines or a set that contains itself.
Result<AccessPart> resolve_capability(const ManifestMap& manifests, const Capability& capability);

}  // namespace zorv::context
