#pragma once
// The one WebKit context of the process: where the web view keeps its data, the "zorv"
// scheme that serves the embedded frontend, and the refusal of every download.
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

#include "core/context/asset_table.hpp"

namespace zorv::gtk {

inline constexpr const char* kAppScheme = "zorv";

// $LOCALAPPDATA/<identifier>/EBWebView, or nothing when LOCALAPPDATA is unset.
std::string web_view_data_folder(std::string_view identifier);

// A context whose data and cache live in `data_folder` (WebKit's own default when empty)
// and which serves `assets` under zorv://localhost/ (a path that cannot name a file is
// refused with what is wrong with it). Downloads are cancelled as they start and logged.
// The table must outlive the context.
WebKitWebContext* create_web_context(const std::string& data_folder, const context::AssetTable& assets);

}  // namespace zorv::gtk
