#pragma once
// local_storage.json: the mirror of selected browser-storage entries of the frontend
// (including the hosted service's sign-in), so that they survive a loss of the web
// view's data. One JSON object of string values, replaced whole on every save.
#include <map>
#include <string>

#include "core/util/result.hpp"

namespace zorv::settings {

using StorageMap = std::map<std::string, std::string>;

// Empty when the file is absent.
Result<StorageMap> load_local_storage();
// Written readable by the owner only: the entries include sign-in tokens.
Status save_local_storage(const StorageMap& data);

}  // namespace zorv::settings
