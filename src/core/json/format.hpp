#pragma once
// Text forms shared by the writer and the error messages.
#include <string>
#include <string_view>

namespace zorv::json {

// The shortest digits that read back to the same double, laid out as "1.5", "100.0",
// "0.0001", "1e20", "1.5e-7" (whole numbers keep ".0"; exponents from 10^16 up and below
// 10^-5). Non-finite values give "NaN", "inf" and "-inf"; the writer never asks for those.
void append_double(std::string& out, double value);

// A JSON string literal: quotation mark, backslash and control characters escaped (the
// short forms where JSON has them, \u00XX otherwise); every other byte is copied as is.
void append_quoted(std::string& out, std::string_view text);

// A string as error messages quote it: in double quotes, with \", \\, \n, \r, \t, \0 and
// \u{..} for other control characters.
std::string quote_for_message(std::string_view text);

}  // namespace zorv::json
