// Records driven by their descriptors: both forms, defaults, duplicates, widths, depth,
// skipped members, reading from a parsed value, and writing.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json/record.hpp"

namespace demo {

using zorv::json::Value;
namespace json = zorv::json;

// Declares sample records, each with a describe overload that ties JSON keys to members, and
// drives them through the typed reader and writer. Text goes through read, an already parsed Value
// through from_value, and write_compact and write_pretty go the other way. The records nest,
// RunLog holding Stats, Stats holding CardChoice, and so on down to Enchantment, so a single text
// can reach several levels. Refusals are compared as strings, mostly with the position cut off;
// separate tests pin the positions.
struct Enchantment {
  std::string id;
  std::int32_t amount = 0;
};
// Stands in the namespace of the record because argument-dependent lookup reaches it through the
// template argument of Tag. The return type is deduced, so the body must come before any code that
// calls it.
constexpr auto describe(json::Tag<Enchantment>) {
  // A defaulted field may be missing and the member then keeps its initial value: `{"amount":-1}`
  // leaves id empty.
  return json::record<Enchantment>("Enchantment", json::field("id", &Enchantment::id, json::defaulted),
                                   json::field("amount", &Enchantment::amount, json::defaulted));
}

// Three kinds of member meet here: id is required, the optional numbers may be missing or null,
// and enchantment is an optional nested record.
struct CardRef {
  std::string id;
  std::optional<std::uint32_t> floor_added_to_deck;
  std::optional<std::uint32_t> current_upgrade_level;
  std::optional<Enchantment> enchantment;
};
constexpr auto describe(json::Tag<CardRef>) {
  // The order of the fields matters twice: it assigns the elements of the array form, so `["C",2]`
  // puts 2 in floor_added_to_deck, and it is the order in which members are written. Optional
  // members may be missing without the defaulted flag.
  return json::record<CardRef>("CardRef", json::field("id", &CardRef::id),
                               json::field("floor_added_to_deck", &CardRef::floor_added_to_deck),
                               json::field("current_upgrade_level", &CardRef::current_upgrade_level),
                               json::field("enchantment", &CardRef::enchantment));
}

struct CardChoice {
  CardRef card;
  bool was_picked = false;
};
// card carries no flag, so `{}` and `[]` are both refused. was_picked comes last and is defaulted,
// so an array holding just the card is enough.
constexpr auto describe(json::Tag<CardChoice>) {
  return json::record<CardChoice>("CardChoice", json::field("card", &CardChoice::card),
                                  json::field("was_picked", &CardChoice::was_picked, json::defaulted));
}

// Mixes a 64-bit id, signed and unsigned 32-bit numbers, a list of records and an untyped member,
// so the width checks and the change from typed to untyped reading can be tried inside a nested
// record.
struct Stats {
  std::uint64_t player_id = 0;
  std::int32_t current_gold = 0;
  std::uint32_t turns_taken = 0;
  std::vector<CardChoice> card_choices;
  // Holds whatever JSON value the text has at this key, and stays empty when the key is missing.
  std::optional<Value> variables;
};
constexpr auto describe(json::Tag<Stats>) {
  return json::record<Stats>("Stats", json::field("player_id", &Stats::player_id, json::defaulted),
                             json::field("current_gold", &Stats::current_gold, json::defaulted),
                             json::field("turns_taken", &Stats::turns_taken, json::defaulted),
                             json::field("card_choices", &Stats::card_choices, json::defaulted),
                             json::field("variables", &Stats::variables));
}

// The outermost record. modifiers takes untyped values, while history is a list of lists of Stats,
// which puts typed records two list levels down.
struct RunLog {
  std::vector<std::string> acts;
  std::int32_t ascension = 0;
  std::vector<Value> modifiers;
  std::vector<std::vector<Stats>> history;
  std::uint64_t run_time = 0;
  std::uint32_t schema_version = 0;
  std::string seed;
  bool win = false;
};
// Each of the eight fields is defaulted, so `{}` and `[]` are complete records. Inserting or
// moving a field changes what the elements of the array form mean.
constexpr auto describe(json::Tag<RunLog>) {
  return json::record<RunLog>("RunLog", json::field("acts", &RunLog::acts, json::defaulted),
                           json::field("ascension", &RunLog::ascension, json::defaulted),
                           json::field("modifiers", &RunLog::modifiers, json::defaulted),
                           json::field("history", &RunLog::history, json::defaulted),
                           json::field("run_time", &RunLog::run_time, json::defaulted),
                           json::field("schema_version", &RunLog::schema_version, json::defaulted),
                           json::field("seed", &RunLog::seed, json::defaulted),
                           json::field("win", &RunLog::win, json::defaulted));
}

enum class Outcome { Win, Loss, Abandon };
// Variants are read and written as these strings. Their order here is also the order in which the
// unknown-variant message lists them.
constexpr auto describe(json::Tag<Outcome>) {
  return json::enumeration<Outcome>("Outcome",
                                    {{Outcome::Win, "win"}, {Outcome::Loss, "loss"}, {Outcome::Abandon, "abandon"}});
}

struct Settings {
  std::string steam_id;
  std::optional<std::string> custom_path;
  std::map<std::string, std::string> storage;
  bool first_clear = false;
  double ratio = 0.0;
  // The starting value is Loss, not the first variant, so a text without result should give loss
  // rather than win.
  Outcome result = Outcome::Loss;
};
// The flags for storage and first_clear work in pairs: the skip flag leaves the member out when
// writing, and defaulted lets reading accept its absence. With the skip flag alone, a text written
// here could be refused as missing a field when read back.
constexpr auto describe(json::Tag<Settings>) {
  return json::record<Settings>(
      "Settings", json::field("steam_id", &Settings::steam_id),
      json::field("custom_path", &Settings::custom_path, json::skip_if_none),
      json::field("storage", &Settings::storage, json::defaulted | json::skip_if_empty),
      json::field("first_clear", &Settings::first_clear, json::defaulted | json::skip_if_default),
      json::field("ratio", &Settings::ratio, json::defaulted),
      json::field("result", &Settings::result, json::defaulted));
}

}  // namespace demo

namespace zorv::json {
namespace {

using demo::CardChoice;
using demo::CardRef;
using demo::RunLog;

// An accepted text gives a marker string instead of asking the result for an error, so a wrong
// acceptance shows up as an ordinary mismatch in the comparison.
template <class T>
std::string error_of(std::string_view text) {
  auto result = read<T>(text);
  return result.ok() ? "(accepted)" : result.error();
}

// Drops " at line L column C" so that a table can pin only the message.
std::string message_only(const std::string& error) { return error.substr(0, error.rfind(" at line ")); }

struct Refusal {
  std::string text;
  std::string message;
};

// Parameterized so that each refusal is a test of its own and one failing row does not hide the
// others.
class RunRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(RunRefusals, NameTheProblem) { EXPECT_EQ(message_only(error_of<RunLog>(GetParam().text)), GetParam().message); }

// A number of the right kind but outside the width is an invalid value, as 2147483648 is for i32,
// one past its maximum. A value of the wrong kind is an invalid type, and that includes 2.0 for
// u32, although it is whole. The array with nine elements has one more than RunLog has fields,
// which text input reports as trailing characters. Unknown members are not stored, but their
// syntax still has to be right.
INSTANTIATE_TEST_SUITE_P(
    Records, RunRefusals,
    ::testing::Values(
        Refusal{"5", "invalid type: integer `5`, expected struct RunLog"},
        Refusal{"\"x\"", "invalid type: string \"x\", expected struct RunLog"},
        Refusal{"null", "invalid type: null, expected struct RunLog"},
        Refusal{"{} {}", "trailing characters"},
        Refusal{"[[], 0, [], [], 0, 0, \"\", false, 1]", "trailing characters"},
        Refusal{"[[], 0,]", "trailing comma"},
        Refusal{"{\"ascension\": 2147483648}", "invalid value: integer `2147483648`, expected i32"},
        Refusal{"{\"ascension\": -2147483649}", "invalid value: integer `-2147483649`, expected i32"},
        Refusal{"{\"schema_version\": 4294967296}", "invalid value: integer `4294967296`, expected u32"},
        Refusal{"{\"schema_version\": -1}", "invalid value: integer `-1`, expected u32"},
        Refusal{"{\"schema_version\": 2.0}", "invalid type: floating point `2.0`, expected u32"},
        Refusal{"{\"schema_version\": 1e3}", "invalid type: floating point `1000.0`, expected u32"},
        Refusal{"{\"run_time\": -1}", "invalid value: integer `-1`, expected u64"},
        Refusal{"{\"run_time\": 18446744073709551616}",
                "invalid type: floating point `1.8446744073709552e19`, expected u64"},
        Refusal{"{\"win\": null}", "invalid type: null, expected a boolean"},
        Refusal{"{\"win\": \"true\"}", "invalid type: string \"true\", expected a boolean"},
        Refusal{"{\"win\": 1}", "invalid type: integer `1`, expected a boolean"},
        Refusal{"{\"win\": tru}", "expected ident"},
        Refusal{"{\"seed\": null}", "invalid type: null, expected a string"},
        Refusal{"{\"seed\": [1]}", "invalid type: sequence, expected a string"},
        Refusal{"{\"seed\": {}}", "invalid type: map, expected a string"},
        Refusal{"{\"seed\": x}", "expected value"},
        Refusal{"{\"seed\":", "EOF while parsing a value"},
        Refusal{"{\"acts\": 5}", "invalid type: integer `5`, expected a sequence"},
        Refusal{"{\"acts\": [1]}", "invalid type: integer `1`, expected a string"},
        Refusal{"{\"seed\": \"a\", \"seed\": \"a\"}", "duplicate field `seed`"},
        Refusal{"{\"history\": [[5]]}", "invalid type: integer `5`, expected struct Stats"},
        Refusal{"{\"history\": [[{\"variables\": nul}]]}", "expected ident"},
        Refusal{"{\"history\": [[{\"variables\": null, \"variables\": 1}]]}", "duplicate field `variables`"},
        Refusal{"{\"history\": [[{\"current_gold\": 2147483648}]]}",
                "invalid value: integer `2147483648`, expected i32"},
        Refusal{"{\"history\": [[{\"player_id\": -1}]]}", "invalid value: integer `-1`, expected u64"},
        Refusal{"{\"history\": [[{\"card_choices\": [{}]}]]}", "missing field `card`"},
        Refusal{"{\"history\": [[{\"card_choices\": [[]]}]]}",
                "invalid length 0, expected struct CardChoice with 2 elements"},
        Refusal{"{\"history\": [[{\"card_choices\": [{\"card\": {\"floor_added_to_deck\": 3}}]}]]}",
                "missing field `id`"},
        Refusal{"{\"history\": [[{\"card_choices\": [{\"card\": {\"id\": \"C\", \"floor_added_to_deck\": -1}}]}]]}",
                "invalid value: integer `-1`, expected u32"},
        Refusal{"{\"history\": [[{\"card_choices\": [{\"card\": [\"C\", null, null, nil]}]}]]}", "expected ident"},
        Refusal{"{\"unknown\": [1, {\"a\": [}]}", "expected value"},
        Refusal{"{\"unknown\": {\"a\" 1}}", "expected `:`"},
        Refusal{"{\"unknown\": [1 2]}", "expected `,` or `]`"},
        Refusal{"{\"unknown\": {\"a\": 1", "EOF while parsing an object"},
        Refusal{"{\"unknown\": [", "EOF while parsing a list"},
        Refusal{"{\"unknown\": {\"a\": [[1], {", "EOF while parsing an object"},
        Refusal{"{\"unknown\": [1,]}", "trailing comma"}));

TEST(Records, EveryDefaultedFieldMayBeMissingInBothForms) {
  // The last text is the array form cut after its first element: acts is given, and the seven
  // fields behind it take their defaults.
  for (const char* text : {"{}", "[]", " { } \n", "[[\"ACT.ONE\"]]"}) {
    const auto run = read<RunLog>(text);
    ASSERT_TRUE(run.ok()) << text << ": " << run.error();
    EXPECT_EQ(run->ascension, 0);
    EXPECT_TRUE(run->history.empty());
    EXPECT_FALSE(run->win);
  }
  // The second element belongs to the second declared field, ascension.
  EXPECT_EQ(read<RunLog>("[[\"ACT.ONE\"], -5]")->ascension, -5);
}

TEST(Records, ReadsObjectMembersInAnyOrderAndArraysInDeclaredOrder) {
  // Both forms are mixed in one text: the first card choice is an array that holds its card as an
  // array, the second an object with its members out of declared order. run_time is 2^64-1, the
  // largest value its type holds.
  const auto run = read<RunLog>(R"({"win":true,"seed":"S","acts":["A","B"],"run_time":18446744073709551615,
      "history":[[{"player_id":76561198000000001,"current_gold":-3,"card_choices":[[["CARD.X",2]],
      {"was_picked":true,"card":{"id":"CARD.Y","enchantment":{"amount":-1},"current_upgrade_level":1}}]}]],
      "modifiers":[{"b":1,"a":[null,1.5]},"m"]})");
  ASSERT_TRUE(run.ok()) << run.error();
  EXPECT_TRUE(run->win);
  EXPECT_EQ(run->seed, "S");
  EXPECT_EQ(run->acts, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(run->run_time, 18446744073709551615ULL);
  // An ASSERT, because the lines below index into history and would read past its end if it were
  // empty.
  ASSERT_EQ(run->history.size(), 1u);
  const auto& stats = run->history[0].at(0);
  // An odd number above 2^53, which a double cannot represent; a detour through floating point
  // would change its last digit.
  EXPECT_EQ(stats.player_id, 76561198000000001ULL);
  EXPECT_EQ(stats.current_gold, -3);
  ASSERT_EQ(stats.card_choices.size(), 2u);
  EXPECT_EQ(stats.card_choices[0].card.id, "CARD.X");
  // Comes from the second element of `["CARD.X",2]`. The enclosing array stops after the card, so
  // was_picked stays false.
  EXPECT_EQ(stats.card_choices[0].card.floor_added_to_deck, 2u);
  EXPECT_FALSE(stats.card_choices[0].was_picked);
  EXPECT_TRUE(stats.card_choices[1].was_picked);
  ASSERT_TRUE(stats.card_choices[1].card.enchantment.has_value());
  EXPECT_EQ(stats.card_choices[1].card.enchantment->amount, -1);
  // The nested object gave only amount, so id keeps its empty initial value instead of failing as
  // missing.
  EXPECT_EQ(stats.card_choices[1].card.enchantment->id, "");
  // The text has b before a; the untyped object comes back sorted by key, while the list keeps its
  // order.
  EXPECT_EQ(write_compact(run->modifiers), R"([{"a":[null,1.5],"b":1},"m"])");
}

// Files write keys in byte order, not in declared order; the key matcher guesses from the
// previous match, so consecutive records in different orders must still land right.
TEST(Records, KeysInAnyOrderAcrossConsecutiveRecords) {
  // Four orders in a row: byte order, declared order with the last field missing, an unknown key
  // in the middle, and the last declared field first. A match carried over wrongly from the record
  // before would put a value in the wrong member.
  const auto cards = read<std::vector<CardRef>>(R"([
      {"current_upgrade_level":1,"enchantment":{"amount":2,"id":"E"},"floor_added_to_deck":3,"id":"A"},
      {"id":"B","floor_added_to_deck":4,"current_upgrade_level":5},
      {"floor_added_to_deck":6,"zz_unknown":{"id":"not me"},"id":"C"},
      {"enchantment":{"id":"F"},"id":"D"}])");
  ASSERT_TRUE(cards.ok()) << cards.error();
  ASSERT_EQ(cards->size(), 4u);
  EXPECT_EQ((*cards)[0].id, "A");
  EXPECT_EQ((*cards)[0].floor_added_to_deck, 3u);
  EXPECT_EQ((*cards)[0].current_upgrade_level, 1u);
  EXPECT_EQ((*cards)[0].enchantment->id, "E");
  EXPECT_EQ((*cards)[0].enchantment->amount, 2);
  EXPECT_EQ((*cards)[1].id, "B");
  EXPECT_EQ((*cards)[1].current_upgrade_level, 5u);
  // The skipped zz_unknown object has an id of its own, which must not end up in the card around
  // it.
  EXPECT_EQ((*cards)[2].id, "C");
  EXPECT_EQ((*cards)[2].floor_added_to_deck, 6u);
  EXPECT_FALSE((*cards)[2].current_upgrade_level.has_value());
  EXPECT_EQ((*cards)[3].enchantment->id, "F");

  // The first card has floor_added_to_deck too, without being at fault; only the repeat inside the
  // second counts. Which fields were seen therefore has to be tracked per record.
  EXPECT_EQ(message_only(error_of<std::vector<CardRef>>(
                R"([{"id":"A","floor_added_to_deck":1},{"floor_added_to_deck":2,"id":"B","floor_added_to_deck":3}])")),
            "duplicate field `floor_added_to_deck`");
  // The id of the first card must not satisfy the requirement for the second.
  EXPECT_EQ(message_only(error_of<std::vector<CardRef>>(
                R"([{"id":"A"},{"floor_added_to_deck":2,"current_upgrade_level":1,"zz":0}])")),
            "missing field `id`");
}

// Lists are gathered in a per-thread buffer before they get their own storage: a failed
// read must leave nothing behind for the next one.
TEST(Records, ListsHoldExactlyTheirOwnElementsAfterAFailedRead) {
  using Grid = std::vector<std::vector<std::string>>;
  // Fails when a and b are already a finished list and c has been gathered for the next one, so
  // there is something that could be left over.
  EXPECT_EQ(message_only(error_of<Grid>(R"([["a","b"],["c",1]])")), "invalid type: integer `1`, expected a string");
  const auto grid = read<Grid>(R"([["x"],[],["y","z"]])");
  ASSERT_TRUE(grid.ok()) << grid.error();
  // A leftover c would show as an extra element; the empty list in the middle would reveal
  // elements taken from its neighbour.
  EXPECT_EQ(*grid, (Grid{{"x"}, {}, {"y", "z"}}));
  // Capacity equal to size: the list gets storage for exactly its two elements, with no spare room
  // from growing.
  EXPECT_EQ((*grid)[2].capacity(), 2u);
}

TEST(Records, RecordErrorsArePinnedToTheirLine) {
  // Missing and duplicate fields and short arrays are reported where the record closes or
  // where the repeated key stands; value errors where the value ends.
  EXPECT_EQ(error_of<CardChoice>("{\n  \"was_picked\": true\n}"), "missing field `card` at line 3 column 1");
  // Column 2 is the closing bracket, the point where the array turns out to be too short.
  EXPECT_EQ(error_of<CardChoice>("[]"), "invalid length 0, expected struct CardChoice with 2 elements at line 1 column 2");
  // Column 6 is the closing quote of the repeated key, so the refusal comes before its value is
  // read.
  EXPECT_EQ(error_of<RunLog>("{\n\"seed\": \"a\",\n\"seed\": \"b\"}"), "duplicate field `seed` at line 3 column 6");
  // Two spaces, 11 bytes of quoted key, a colon, a space and ten digits make 25, the last digit of
  // the number.
  EXPECT_EQ(error_of<RunLog>("{\n\n  \"ascension\": 2147483648\n}"),
            "invalid value: integer `2147483648`, expected i32 at line 3 column 25");
  EXPECT_EQ(error_of<RunLog>("{\"history\": [\n[\n5]]}"), "invalid type: integer `5`, expected struct Stats at line 3 column 1");
}

TEST(Records, UnknownMembersAreSkippedAtAnyDepth) {
  // Deeper than the nesting limit: skipping does not count levels and does not recurse.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Each part is a trap for skipping: an escaped quote followed by a brace inside a string, and a
  // number whose exponent would be out of range if it were converted. Win differs from win by case
  // and is therefore unknown, and the repeated later is no duplicate error, because only declared
  // fields are tracked.
  const std::string text = R"({"later": {"x": )" + deep + R"(, "s": "\"}\u0041", "n": -1.5e999},
                           "Win": 1, "win": true, "later": 2})";
  const auto run = read<RunLog>(text);
  ASSERT_TRUE(run.ok()) << run.error().substr(0, 200);
  EXPECT_TRUE(run->win);
}

TEST(Records, NestingCountsRecordsAndUntypedValuesAlike) {
  // The record is level 1 and the list of modifiers level 2, so 125 more arrays reach 127.
  auto with_levels = [](int extra) { return "{\"modifiers\": [" + std::string(extra, '[') + std::string(extra, ']') + "]}"; };
  EXPECT_TRUE(read<RunLog>(with_levels(125)).ok());
  // One record, the modifiers list and 126 arrays make 128 levels, one past the limit.
  EXPECT_EQ(message_only(error_of<RunLog>(with_levels(126))), "recursion limit exceeded");
}

TEST(Records, OptionalMembersReadNullAsAbsent) {
  // Two optional members are null and current_upgrade_level is missing altogether; all three end
  // up empty.
  const auto card = read<CardRef>(R"({"id":"C","enchantment":null,"floor_added_to_deck":null})");
  ASSERT_TRUE(card.ok()) << card.error();
  EXPECT_FALSE(card->enchantment.has_value());
  EXPECT_FALSE(card->floor_added_to_deck.has_value());
  // None of the optional fields has skip_if_none, so they are written as null. Whether the text
  // had null or no key at all is not kept.
  EXPECT_EQ(write_compact(*card), R"({"id":"C","floor_added_to_deck":null,"current_upgrade_level":null,"enchantment":null})");
}

TEST(Records, ReadFromAParsedValueWithoutPositions) {
  struct Case {
    const char* text;
    const char* error;  // nullptr: accepted
  };
  // A parsed value carries no line or column, so the messages are compared whole, without
  // message_only. One wording differs from text input: too many elements in an array is an invalid
  // length here, not trailing characters. Unknown members such as zzz are ignored as before.
  const Case cases[] = {
      {R"({"card":{"id":"C"},"zzz":[1]})", nullptr},
      {R"([["C",1]])", nullptr},
      {R"({"was_picked":true})", "missing field `card`"},
      {R"([])", "invalid length 0, expected struct CardChoice with 2 elements"},
      {R"([["C"],true,3])", "invalid length 3, expected fewer elements in array"},
      {R"("x")", "invalid type: string \"x\", expected struct CardChoice"},
      {R"({"card":{"id":"C","floor_added_to_deck":4294967296}})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"card":{"id":"C","current_upgrade_level":1.5}})", "invalid type: floating point `1.5`, expected u32"},
      {R"({"card":{"id":7}})", "invalid type: integer `7`, expected a string"},
  };
  for (const Case& c : cases) {
    const auto value = parse(c.text);
    // The text itself must be valid JSON, so that a refusal below can only come from turning the
    // value into the record.
    ASSERT_TRUE(value.ok()) << c.text;
    const auto choice = from_value<CardChoice>(*value);
    if (c.error == nullptr) {
      EXPECT_TRUE(choice.ok()) << c.text << ": " << choice.error();
    } else {
      ASSERT_FALSE(choice.ok()) << c.text;
      EXPECT_EQ(choice.error(), c.error);
    }
  }
}

TEST(Records, WriteInDeclaredOrderWithTheirOmissionRules) {
  demo::Settings settings;
  settings.steam_id = "1";
  // The empty path, the empty map and the false flag are left out by their skip rules. ratio and
  // result also hold their initial values but have no such rule, so they are written.
  EXPECT_EQ(write_compact(settings), R"({"steam_id":"1","ratio":0.0,"result":"loss"})");
  // One backslash in memory, which JSON doubles; the expected literal below escapes it once more
  // for C++, hence four.
  settings.custom_path = "C:\\runs";
  // Inserted with zorv_b first; std::map orders by key, so zorv_a is written first.
  settings.storage = {{"zorv_b", "2"}, {"zorv_a", "1"}};
  settings.first_clear = true;
  settings.ratio = 2.5;
  settings.result = demo::Outcome::Abandon;
  const std::string pretty = write_pretty(settings);
  EXPECT_EQ(pretty,
            "{\n"
            "  \"steam_id\": \"1\",\n"
            "  \"custom_path\": \"C:\\\\runs\",\n"
            "  \"storage\": {\n"
            "    \"zorv_a\": \"1\",\n"
            "    \"zorv_b\": \"2\"\n"
            "  },\n"
            "  \"first_clear\": true,\n"
            "  \"ratio\": 2.5,\n"
            "  \"result\": \"abandon\"\n"
            "}");
  const auto back = read<demo::Settings>(pretty);
  ASSERT_TRUE(back.ok()) << back.error();
  // Reads the written text and writes it again: a member lost or altered on the way in would
  // change the second text.
  EXPECT_EQ(write_pretty(*back), pretty);
  EXPECT_EQ(message_only(error_of<demo::Settings>(R"({"steam_id":"1","result":"draw"})")),
            "unknown variant `draw`, expected one of `win`, `loss`, `abandon`");
  EXPECT_EQ(message_only(error_of<demo::Settings>(R"({"steam_id":"1","ratio":"x"})")),
            "invalid type: string \"x\", expected f64");
}

TEST(Records, ValuesKeepTheirContentThroughReadingAndWriting) {
  // Inside an untyped member the last duplicate wins, so a becomes 3, whereas repeating a declared
  // field is refused. 1e2 and -0 are doubles and come back as 100.0 and -0.0.
  const auto stats = read<demo::Stats>(R"({"variables":{"z":{"b":1,"a":2,"a":3},"a":[1e2,-0,"\u00e9"]}})");
  ASSERT_TRUE(stats.ok()) << stats.error();
  EXPECT_EQ(write_compact(*stats),
            "{\"player_id\":0,\"current_gold\":0,\"turns_taken\":0,\"card_choices\":[],"
            "\"variables\":{\"a\":[100.0,-0.0,\"\xC3\xA9\"],\"z\":{\"a\":3,\"b\":1}}}");
}

}  // namespace
}  // namespace zorv::json
