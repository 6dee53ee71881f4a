// Differential test of the untyped reader against an independent parser on generated
// documents, well-formed and damaged: both must accept and refuse the same texts and,
// when they accept, hold the same values. Generated texts avoid the places where our
// rules differ on purpose (a leading byte-order mark, nesting beyond 127 levels, numbers
// too large for a double).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "core/json/json.hpp"

namespace zorv::json {
namespace {

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  std::string document() {
    std::string out;
    space(out);
    value(out, 0);
    space(out);
    return out;
  }

  // Damage: delete, duplicate or replace a few bytes with bytes that matter to JSON.
  std::string damage(std::string text) {
    static const std::string kBytes = "{}[],:\"\\ -+.eE0123456789tfnulx\t\n\x01\x80\xC3";
    const int edits = pick(1, 3);
    for (int i = 0; i < edits && !text.empty(); ++i) {
      const std::size_t at = static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1));
      const char byte = kBytes[static_cast<std::size_t>(pick(0, static_cast<int>(kBytes.size()) - 1))];
      switch (pick(0, 2)) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, byte); break;
        default: text[at] = byte;
      }
    }
    return text;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  void space(std::string& out) {
    static const char kSpace[] = {' ', '\t', '\n', '\r'};
    while (pick(0, 3) == 0) out += kSpace[pick(0, 3)];
  }

  void string(std::string& out) {
    static const char* const kPieces[] = {"a", "Z", " ", "\\\"", "\\\\", "\\/", "\\n", "\\t", "\\u0041",
                                          "\\u00e9", "\\ud83d\\ude00", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\\u0000"};
    out += '"';
    for (int n = pick(0, 6); n > 0; --n) out += kPieces[pick(0, 14)];
    out += '"';
  }

  void number(std::string& out) {
    if (pick(0, 1) == 0) out += '-';
    out += std::to_string(pick(1, 9));
    for (int n = pick(0, 21); n > 0; --n) out += static_cast<char>('0' + pick(0, 9));
    if (pick(0, 2) == 0) {
      out += '.';
      for (int n = pick(1, 5); n > 0; --n) out += static_cast<char>('0' + pick(0, 9));
    }
    if (pick(0, 3) == 0) {
      out += "eE"[pick(0, 1)];
      if (pick(0, 1) == 0) out += "+-"[pick(0, 1)];
      out += std::to_string(pick(0, 250));
    }
  }

  void value(std::string& out, int depth) {
    const int kind = depth > 6 ? pick(0, 4) : pick(0, 6);
    switch (kind) {
      case 0: out += "null"; break;
      case 1: out += pick(0, 1) ? "true" : "false"; break;
      case 2: number(out); break;
      case 3: out += std::to_string(pick(0, 1000)); break;
      case 4: string(out); break;
      case 5:
        out += '[';
        for (int n = pick(0, 4), i = 0; i < n; ++i) {
          if (i > 0) out += ',';
          space(out);
          value(out, depth + 1);
          space(out);
        }
        out += ']';
        break;
      default:
        out += '{';
        for (int n = pick(0, 4), i = 0; i < n; ++i) {
          if (i > 0) out += ',';
          space(out);
          out += pick(0, 3) == 0 ? std::string("\"k\"") : "\"k" + std::to_string(pick(0, 9)) + "\"";
          space(out);
          out += ':';
          space(out);
          value(out, depth + 1);
        }
        out += '}';
    }
  }

  std::mt19937 rng_;
};

Value from_oracle(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_unsigned: return Value(j.get<std::uint64_t>());
    case nlohmann::json::value_t::number_integer: return Value(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Array array;
      for (const auto& element : j) array.push_back(from_oracle(element));
      return Value(std::move(array));
    }
    default: {
      Object object;
      for (const auto& [key, member] : j.items()) object.insert_or_assign(key, from_oracle(member));
      return Value(std::move(object));
    }
  }
}

TEST(Differential, AgreesWithAnIndependentParser) {
  Generator generator(20240611);
  int accepted = 0;
  int refused = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = generator.document();
    if (i % 2 == 1) text = generator.damage(text);
    // The oracle reads "-0" as the integer 0; ours keeps it a negative zero double.
    if (text.find("-0") != std::string::npos) continue;
    const auto ours = parse(text);
    nlohmann::json theirs;
    bool theirs_ok = true;
    try {
      theirs = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
      theirs_ok = false;
    }
    ASSERT_EQ(ours.ok(), theirs_ok) << "text: " << text << "\nours: " << (ours.ok() ? "accepted" : ours.error());
    if (!theirs_ok) {
      ++refused;
      continue;
    }
    ++accepted;
    EXPECT_EQ(*ours, from_oracle(theirs)) << "text: " << text;
    // What we write reads back to the same value.
    EXPECT_EQ(*parse(write_compact(*ours)), *ours) << "text: " << text;
  }
  // Both kinds of input were exercised.
  EXPECT_GT(accepted, 5000);
  EXPECT_GT(refused, 2000);
}

}  // namespace
}  // namespace zorv::json
