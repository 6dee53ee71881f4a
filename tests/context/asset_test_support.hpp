/*
 * Converts between text and byte vectors, and builds a table from source files while reporting a
 * failed build to the running test.
 */
#pragma once
// Small in-memory asset tables for tests, built with the generator's own code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table_builder.hpp"

namespace zorv::context::testing {

inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A failed build marks the test as failed but doesn't stop it: the caller goes on with an empty
// table.
inline assetgen::BuiltTable build_or_die(const std::vector<assetgen::SourceFile>& files) {
  auto built = assetgen::build_table(files);
  if (!built) ADD_FAILURE() << built.error();
  return built ? std::move(*built) : assetgen::BuiltTable{};
}

}  // namespace zorv::context::testing
