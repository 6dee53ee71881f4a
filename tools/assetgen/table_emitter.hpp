#pragma once
#include <string>

#include "table_builder.hpp"

namespace zorv::assetgen {

// C++ source defining zorv::context::embedded_asset_table() over the table's data.
std::string emit_table_cpp(const BuiltTable& table);

}  // namespace zorv::assetgen
