#pragma once
// How values are named inside error messages ("integer `7`", "floating point `1.5`").
#include <string>

#include "core/json/reader.hpp"

namespace zorv::json {

std::string describe_number(const Number& number);

}  // namespace zorv::json
