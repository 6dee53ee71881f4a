// The run records as declared: names and keys, required and defaulted fields, integer
// widths, both forms, skipped members, and the exact JSON they are written as.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/json/record.hpp"
#include "core/runfile/run_file.hpp"

namespace zorv::runfile {
namespace {

// The reader's message without its position, which the JSON module's own tests pin.
std::string message_of(std::string_view text) {
  auto run = parse_run_file(text);
  // A successful read gives this fixed word, so the nesting test can expect success and failure
  // through the same helper.
  if (run) return "(read)";
  const std::string& error = run.error();
  // Searching from the end removes the position even if quoted input earlier in the message
  // contains the same words. Without a position, rfind gives npos and the whole message is kept.
  return error.substr(0, error.rfind(" at line "));
}

// Reads the text as T and writes it compactly. The type argument is named explicitly, which lets
// each `rewritten<T>` serve as a plain function pointer in the table below.
template <class T>
std::string rewritten(std::string_view text) {
  auto value = json::read<T>(text);
  // A read error becomes part of the returned text, so a failing case shows the reason next to the
  // expected JSON.
  return value ? json::write_compact(*value) : "error: " + value.error();
}

TEST(RunRecords, DefaultPlayerIsWrittenWithEveryMemberInDeclaredOrder) {
  // Empty lists, empty strings and zeros are written out rather than left away, so a reader of
  // this JSON finds each key present.
  EXPECT_EQ(rewritten<Player>("{}"),
            R"({"badges":[],"character":"","deck":[],"id":0,"max_potion_slot_count":0,"potions":[],"relics":[]})");
  // The array form may be shorter than the record when the fields left out have defaults; for
  // Player all of them do.
  EXPECT_EQ(json::write_compact(Player{}), rewritten<Player>("[]"));
}

TEST(RunRecords, EmptyObjectAndEmptyArrayGiveTheDefaultRunFile) {
  // White space around the object is accepted, unlike a second value or a byte order mark, which
  // are refused further down.
  for (std::string_view text : {"{}", "[]", " \n{}\n"}) {
    auto run = parse_run_file(text);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(*run, RunFile{}) << text;
  }
}

// One row for reading and writing back. The views point at string literals, which outlive the
// tests; a temporary string must not be stored here.
struct Written {
  std::string_view what;
  // Holds an instance of `rewritten`, which hides the record type and lets rows for different
  // records share one table.
  std::string (*write)(std::string_view);
  std::string_view input;
  std::string_view output;
};

// Needs no state of its own; it exists to tie the test to its rows.
class RunRecordForms : public ::testing::TestWithParam<Written> {};

TEST_P(RunRecordForms, ReadThenWritten) { EXPECT_EQ(GetParam().write(GetParam().input), GetParam().output); }

// Rows show three rules. A missing optional is written as null: a card with just an id gets three
// nulls. The array form fills fields in declared order, so `["CARD.ZAP",3,1,null]` sets the id,
// floor 3 and upgrade level 1. An unknown key is dropped: `ancient_choices` is not
// `ancient_choice`, so that list stays empty. Untyped values keep their content, but their keys
// are sorted and the last duplicate wins, so `"a":2,"a":3` leaves 3. Cases are named by index, so
// a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    AllRecords, RunRecordForms,
    ::testing::Values(
        Written{"deck card with only its id", rewritten<DeckCard>, R"({"id":"CARD.BASH"})",
                R"({"id":"CARD.BASH","floor_added_to_deck":null,"current_upgrade_level":null,"enchantment":null})"},
        Written{"card ref in array form, enchantment null", rewritten<CardRef>, R"(["CARD.ZAP",3,1,null])",
                R"({"id":"CARD.ZAP","floor_added_to_deck":3,"current_upgrade_level":1,"enchantment":null})"},
        Written{"enchantment with a negative amount", rewritten<Enchantment>, R"({"amount":-1})",
                R"({"id":"","amount":-1})"},
        Written{"relic", rewritten<PlayerRelic>, R"(["RELIC.AKABEKO"])",
                R"({"id":"RELIC.AKABEKO","floor_added_to_deck":null})"},
        Written{"card choice with only its card", rewritten<CardChoice>, R"({"card":{"id":"CARD.ANGER"}})",
                R"({"card":{"id":"CARD.ANGER","floor_added_to_deck":null,"current_upgrade_level":null,)"
                R"("enchantment":null},"was_picked":false})"},
        Written{"relic choice in array form", rewritten<RelicChoice>, R"(["RELIC.AKABEKO"])",
                R"({"choice":"RELIC.AKABEKO","was_picked":false})"},
        Written{"potion choice", rewritten<PotionChoice>, R"({"was_picked":true,"choice":"POTION.FIRE_POTION"})",
                R"({"choice":"POTION.FIRE_POTION","was_picked":true})"},
        Written{"event choice keeps variables, keys in byte order", rewritten<EventChoice>,
                R"({"variables":{"z":1,"a":[2.5,"\u0001"]},"title":{"table":"events","key":"K"}})",
                R"({"title":{"key":"K","table":"events"},"variables":{"a":[2.5,"\u0001"],"z":1}})"},
        Written{"event choice with null variables", rewritten<EventChoice>, R"({"title":null,"variables":null})",
                R"({"title":null,"variables":null})"},
        Written{"ancient choice keeps its capitals", rewritten<AncientChoice>,
                R"({"TextKey":"LEAD_PAPERWEIGHT","was_chosen":true})",
                R"({"TextKey":"LEAD_PAPERWEIGHT","title":null,"was_chosen":true})"},
        Written{"ancient choice: other capitals are another key", rewritten<AncientChoice>,
                R"({"textkey":"X","textKey":{"deep":[1]}})", R"({"TextKey":"","title":null,"was_chosen":false})"},
        Written{"badge", rewritten<Badge>, "{}", R"({"id":"","rarity":""})"},
        Written{"room without model id", rewritten<Room>, R"({"room_type":"shop"})",
                R"({"model_id":null,"monster_ids":[],"room_type":"shop","turns_taken":0})"},
        Written{"map point in short array form", rewritten<MapPoint>, R"(["monster"])",
                R"({"map_point_type":"monster","player_stats":[],"rooms":[]})"},
        Written{"player stats: twelve figures, ten lists, singular ancient_choice", rewritten<PlayerStats>,
                R"({"ancient_choices":[{"TextKey":"X"}],"player_id":76561198012345678,"damage_taken":-3})",
                R"({"player_id":76561198012345678,"current_hp":0,"max_hp":0,"current_gold":0,"damage_taken":-3,)"
                R"("hp_healed":0,"gold_gained":0,"gold_spent":0,"gold_lost":0,"gold_stolen":0,"max_hp_gained":0,)"
                R"("max_hp_lost":0,"card_choices":[],"cards_gained":[],"relic_choices":[],"ancient_choice":[],)"
                R"("event_choices":[],"rest_site_choices":[],"potion_choices":[],"potion_used":[],)"
                R"("upgraded_cards":[],"cards_removed":[]})"},
        Written{"untyped potions: keys sorted, the last duplicate wins", rewritten<Player>,
                R"({"potions":[{"b":1,"a":2,"a":3}]})",
                R"({"badges":[],"character":"","deck":[],"id":0,"max_potion_slot_count":0,)"
                R"("potions":[{"a":3,"b":1}],"relics":[]})"}),
    [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

TEST(RunRecords, RunResultIsWrittenAsItsName) {
  RunFile run;
  // With both flags false, the result is a loss.
  EXPECT_EQ(json::write_compact(run_result(run)), R"("loss")");
  run.was_abandoned = true;
  EXPECT_EQ(json::write_compact(run_result(run)), R"("abandon")");
  // was_abandoned is still true here, so this shows that a win takes precedence over it.
  run.win = true;
  EXPECT_EQ(json::write_compact(run_result(run)), R"("win")");
}

// An input that must fail and the error expected for it, with the position already cut off by
// message_of.
struct Refused {
  std::string_view text;
  std::string_view message;
};

class RunFileRefusals : public ::testing::TestWithParam<Refused> {};

// If a text were accepted by mistake, message_of would give "(read)", which matches no row, so the
// test fails then too.
TEST_P(RunFileRefusals, NameTheFieldAndItsWidth) { EXPECT_EQ(message_of(GetParam().text), GetParam().message); }

// The wording tells the causes apart. An integer outside the field's range is an invalid value:
// 2147483648 is 2^31, one too many for i32, and 4294967296 is 2^32, one too many for u32. Beyond
// 64 bits the number has become floating point, so 2^64 is an invalid type. A required field that
// is absent is a missing field in an object but an invalid length in an array. The long array row
// has seventeen elements for sixteen fields, so the last is trailing. A repeated declared field is
// an error, unlike a repeated key in an untyped value.
INSTANTIATE_TEST_SUITE_P(
    AllRecords, RunFileRefusals,
    ::testing::Values(
        Refused{"5", "invalid type: integer `5`, expected struct RunFile"},
        Refused{"[[],0,\"\",\"\",\"\",\"\",[],[],\"\",[],0,0,\"\",0,false,false,1]", "trailing characters"},
        Refused{"\xEF\xBB\xBF{}", "expected value"},
        Refused{"{} {}", "trailing characters"},
        Refused{R"({"ascension":2147483648})", "invalid value: integer `2147483648`, expected i32"},
        Refused{R"({"schema_version":4294967296})", "invalid value: integer `4294967296`, expected u32"},
        Refused{R"({"schema_version":-1})", "invalid value: integer `-1`, expected u32"},
        Refused{R"({"schema_version":2.0})", "invalid type: floating point `2.0`, expected u32"},
        Refused{R"({"run_time":-1})", "invalid value: integer `-1`, expected u64"},
        Refused{R"({"start_time":18446744073709551616})",
                "invalid type: floating point `1.8446744073709552e19`, expected u64"},
        Refused{R"({"win":null})", "invalid type: null, expected a boolean"},
        Refused{R"({"win":"true"})", "invalid type: string \"true\", expected a boolean"},
        Refused{R"({"seed":null})", "invalid type: null, expected a string"},
        Refused{R"({"seed":"a","x":{},"seed":"a"})", "duplicate field `seed`"},
        Refused{R"({"acts":"ACT.HIVE"})", "invalid type: string \"ACT.HIVE\", expected a sequence"},
        Refused{R"({"players":[5]})", "invalid type: integer `5`, expected struct Player"},
        Refused{R"({"players":[{"max_potion_slot_count":-1}]})", "invalid value: integer `-1`, expected u32"},
        Refused{R"({"players":[{"deck":[{"floor_added_to_deck":1}]}]})", "missing field `id`"},
        Refused{R"({"players":[{"deck":[[]]}]})", "invalid length 0, expected struct DeckCard with 4 elements"},
        Refused{R"({"players":[{"deck":[{"id":"C","floor_added_to_deck":-1}]}]})",
                "invalid value: integer `-1`, expected u32"},
        Refused{R"({"players":[{"deck":[{"id":"C","enchantment":nul}]}]})", "expected ident"},
        Refused{R"({"players":[{"deck":[{"id":"C","enchantment":{"amount":2147483648}}]}]})",
                "invalid value: integer `2147483648`, expected i32"},
        Refused{R"({"players":[{"relics":[{}]}]})", "missing field `id`"},
        Refused{R"({"players":[{"relics":[[]]}]})", "invalid length 0, expected struct PlayerRelic with 2 elements"},
        Refused{R"({"players":[{"badges":[true]}]})", "invalid type: boolean `true`, expected struct Badge"},
        Refused{R"({"map_point_history":[{}]})", "invalid type: map, expected a sequence"},
        Refused{R"({"map_point_history":[[{"rooms":[5]}]]})", "invalid type: integer `5`, expected struct Room"},
        Refused{R"({"map_point_history":[[{"rooms":5}]]})", "invalid type: integer `5`, expected a sequence"},
        Refused{R"({"map_point_history":[[{"rooms":[{"room_type":null}]}]]})",
                "invalid type: null, expected a string"},
        Refused{R"({"map_point_history":[[{"rooms":[{"model_id":null,"model_id":"E"}]}]]})",
                "duplicate field `model_id`"},
        Refused{R"({"map_point_history":[[{"rooms":[{"turns_taken":4294967296}]}]]})",
                "invalid value: integer `4294967296`, expected u32"},
        Refused{R"({"map_point_history":[[{"rooms":[{"turns_taken":2.0}]}]]})",
                "invalid type: floating point `2.0`, expected u32"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"player_id":-1}]}]]})",
                "invalid value: integer `-1`, expected u64"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"current_gold":2147483648}]}]]})",
                "invalid value: integer `2147483648`, expected i32"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"card_choices":[{}]}]}]]})", "missing field `card`"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"card_choices":[[]]}]}]]})",
                "invalid length 0, expected struct CardChoice with 2 elements"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"card_choices":[{"card":{},"was_picked":1}]}]}]]})",
                "missing field `id`"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"card_choices":[{"card":{"id":"C"},"was_picked":1}]}]}]]})",
                "invalid type: integer `1`, expected a boolean"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"cards_gained":[[]]}]}]]})",
                "invalid length 0, expected struct CardRef with 4 elements"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"relic_choices":[[]]}]}]]})",
                "invalid length 0, expected struct RelicChoice with 2 elements"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"potion_choices":[{"was_picked":true}]}]}]]})",
                "missing field `choice`"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"potion_choices":[[]]}]}]]})",
                "invalid length 0, expected struct PotionChoice with 2 elements"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"event_choices":[{"title":5}]}]}]]})",
                "invalid type: integer `5`, expected struct LocalizedText"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"ancient_choice":[{"TextKey":1}]}]}]]})",
                "invalid type: integer `1`, expected a string"},
        Refused{R"({"map_point_history":[[{"player_stats":[{"ancient_choice":{}}]}]]})",
                "invalid type: map, expected a sequence"}),
    [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

TEST(RunRecords, UnknownKeysOfLaterGameBuildsAreSkippedAtEveryLevel) {
  // The known fields alone; the longer text below must carry the same values for them, or the
  // comparison fails for the wrong reason.
  constexpr std::string_view plain =
      R"({"players":[{"id":7,"deck":[{"id":"CARD.BASH"}],"relics":[{"id":"RELIC.A"}]}],)"
      R"("map_point_history":[[{"player_stats":[{"player_id":7,"max_hp":80}],"rooms":[{"room_type":"monster"}]}]]})";
  // Unknown keys stand before, between and after known ones, so skipping must stop exactly at the
  // end of each value. The string "}" checks that a brace inside quotes does not close the object,
  // and the nested arrays at the end check that depth is followed.
  constexpr std::string_view extended =
      R"({"is_custom_game":false,"players":[{"id":7,"new":{"a":[[{"b":null}]]},)"
      R"("deck":[{"id":"CARD.BASH","props":{"ints":[{"name":"X","value":1}]}}],"relics":[{"id":"RELIC.A","props":{}}]}],)"
      R"("map_point_history":[[{"player_stats":[{"player_id":7,"is_affected_by_fur_coat":true,"stolen_loot":[1,2.5e3],)"
      R"("max_hp":80,"cards_transformed":[{"original_card":{"id":"C"}}]}],"rooms":[{"room_type":"monster","x":"}"}]}]],)"
      R"("zzz":[[[[[[[[[[]]]]]]]]]]})";
  auto a = parse_run_file(plain);
  auto b = parse_run_file(extended);
  // Both reads must succeed before the results are dereferenced.
  ASSERT_TRUE(a) << a.error();
  ASSERT_TRUE(b) << b.error();
  // Equality covers the whole record, so an unknown key that leaked into a known field would show.
  EXPECT_EQ(*a, *b);
  // Two results that both lost their content would also be equal; these spot checks rule that out.
  EXPECT_EQ(b->players.at(0).deck.at(0).id, "CARD.BASH");
  // In the longer text max_hp follows two unknown keys, so it arrives only if both were skipped
  // cleanly.
  EXPECT_EQ(b->map_point_history.at(0).at(0).player_stats.at(0).max_hp, 80);
}

TEST(RunRecords, SeventeenDigitIdsAndNegativeFiguresRead) {
  // Negative values go to signed fields such as the ascension and the damage, while ids are
  // unsigned and use the full 64 bits.
  auto run = parse_run_file(
      R"({"ascension":-5,"players":[{"id":76561198012345679}],)"
      R"("map_point_history":[[{"player_stats":[{"player_id":18446744073709551615,"damage_taken":-3}]}]]})");
  // The checks below use at(), which throws on a missing element, but the run itself must be there
  // first.
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(run->ascension, -5);
  EXPECT_EQ(run->players.at(0).id, 76561198012345679u);  // odd: not representable as a double
  // This is 2^64 - 1, the largest id that fits; the next number is refused, as the start_time row
  // above shows for the same width.
  EXPECT_EQ(run->map_point_history.at(0).at(0).player_stats.at(0).player_id, 18446744073709551615u);
  EXPECT_EQ(run->map_point_history.at(0).at(0).player_stats.at(0).damage_taken, -3);
}

TEST(RunRecords, NestingStopsAtTheReadersLimitInsideRecords) {
  // RunFile, modifiers and one untyped array make three levels before the padding.
  auto nested = [](int extra) {
    // The brackets are balanced whatever the count, so depth is the one thing that can make the
    // text fail.
    return R"({"modifiers":[)" + std::string(static_cast<std::size_t>(extra), '[') +
           std::string(static_cast<std::size_t>(extra), ']') + "]}";
  };
  // The outer object, the modifiers list and 125 arrays make 127 open levels, the deepest that is
  // read.
  EXPECT_EQ(message_of(nested(125)), "(read)");
  // One more array makes 128 levels and is refused with an error, although these levels lie in an
  // untyped value. Changing the reader's limit moves both numbers together.
  EXPECT_EQ(message_of(nested(126)), "recursion limit exceeded");
}

}  // namespace
}  // namespace zorv::runfile
