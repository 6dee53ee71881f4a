/*
 * Appends doubles and strings to a text buffer in the forms the writer and the messages need. A
 * double is split into its shortest digits and a decimal exponent, and the place of the decimal
 * point then picks the layout. Strings are escaped either by JSON's rules, copying whole runs, or
 * byte by byte in the looser style of messages.
 */
#include "core/json/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zorv::json {

void append_double(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  // Scientific form gives the shortest round-trip digits and the exponent directly:
  // "-1.2345e+07" -> digits "12345", exponent 7.
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const char* p = buf;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  // Shortest round-trip output has at most 17 significant digits, so 20 is enough.
  char digits[20];
  int length = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[length++] = *p;
  }
  int exponent = 0;
  // from_chars accepts a minus sign but no plus, so a plus is stepped over.
  std::from_chars(p[1] == '+' ? p + 2 : p + 1, result.ptr, exponent);
  // Decimal exponent of the digit string read as an integer, and the position of the
  // decimal point relative to its first digit.
  const int k = exponent - (length - 1);
  // For 12345000, digits "12345" and exponent 7 give k = 3 and point = 8: three zeros are added,
  // then ".0". For 0.0001, digit "1" and exponent -4 give point = -3, so three zeros follow "0.".
  const int point = length + k;
  if (value == 0.0) {
    out += "0.0";
  } else if (k >= 0 && point <= 16) {
    out.append(digits, static_cast<std::size_t>(length));
    out.append(static_cast<std::size_t>(k), '0');
    out += ".0";
  } else if (point > 0 && point <= 16) {
    out.append(digits, static_cast<std::size_t>(point));
    out += '.';
    out.append(digits + point, static_cast<std::size_t>(length - point));
  } else if (point > -5 && point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out.append(digits, static_cast<std::size_t>(length));
  } else {
    out += digits[0];
    if (length > 1) {
      out += '.';
      out.append(digits + 1, static_cast<std::size_t>(length - 1));
    }
    out += 'e';
    out += std::to_string(point - 1);
  }
}

void append_quoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a UTF-8 byte held in a signed char would be negative and pass for a
    // control character.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  // Copies what follows the last escape, or the whole text if nothing was escaped.
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

std::string quote_for_message(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[12];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace zorv::json
