#pragma once
// UTF-8 checks for run files and file names. A run file is checked as a whole before it
// is parsed, so that bytes that are not text fail as a read, wherever they stand.
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv::runfile {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view bytes);

// The bytes as text, each ill-formed part replaced by U+FFFD (one per maximal subpart of
// a sequence that could have been well formed).
std::string utf8_lossy(std::string_view bytes);

}  // namespace zorv::runfile
