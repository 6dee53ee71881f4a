#pragma once
// The compiled-in data of the 15 permission manifests, one constant per manifest.
#include "core/context/permissions.hpp"

namespace zorv::context {

extern const ManifestData kCore;
extern const ManifestData kCoreApp;
extern const ManifestData kCoreEvent;
extern const ManifestData kCoreImage;
extern const ManifestData kCoreMenu;
extern const ManifestData kCorePath;
extern const ManifestData kCoreResources;
extern const ManifestData kCoreTray;
extern const ManifestData kCoreWebview;
extern const ManifestData kCoreWindow;
extern const ManifestData kDialog;
extern const ManifestData kOpener;
extern const ManifestData kProcess;
extern const ManifestData kUpdater;
extern const ManifestData kWindowState;

}  // namespace zorv::context
