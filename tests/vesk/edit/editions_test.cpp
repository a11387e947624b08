/*
 * Parses the JSON data of both editions and compares what each one provides. Texts are flattened
 * to a map from a place, such as words/CurTeam, to its count of %s, and the two maps must be
 * equal. The same strict parse runs over the shared rules, where only its report of repeated keys
 * matters.
 */
#include <gmock/gmock.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/files.h"

namespace vesk {
namespace {

using Json = nlohmann::json;

std::filesystem::path dataFolder() {
  return shippedAssetsFolder() / "src/data";
}

// A parser keeps the last of two equal keys and says nothing.
Json parseWithUniqueKeys(const std::filesystem::path& file) {
  // One set of keys per open object, innermost last, so the same key may recur in sibling or
  // nested objects but not within one.
  std::vector<std::set<std::string>> open;
  return Json::parse(readFile(file).value(), [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open.emplace_back();
    if (event == Json::parse_event_t::object_end) open.pop_back();
    if (event == Json::parse_event_t::key && !open.back().insert(parsed).second) {
      ADD_FAILURE() << file << " holds " << parsed << " twice";
    }
    // Returning true keeps the value, so the callback only watches the parse.
    return true;
  });
}

// Where the edition has a text, and how many placeholders each has.
std::map<std::string, int> placeholdersOf(const std::string& edition) {
  std::map<std::string, int> counts;
  for (const auto& file : std::filesystem::directory_iterator(dataFolder() / "text" / edition)) {
    const Json values = parseWithUniqueKeys(file).flatten();
    for (const auto& [pointer, value] : values.items()) {
      const std::string place = file.path().stem().string() + pointer;
      if (value.is_number()) {
        EXPECT_EQ(place, "commanderConf/Robertson/tmpSkillType/blood") << "a rule among the texts";
      }
      if (!value.is_string()) continue;
      const auto& text = value.get_ref<const std::string&>();
      // Creates the entry even for a text without placeholders; its count of 0 is what lets a text
      // absent from one edition show up.
      int& count = counts[place];
      for (auto at = text.find("%s"); at != text.npos; at = text.find("%s", at + 1)) ++count;
    }
  }
  return counts;
}

TEST(Editions, HoldTheSameTextsWithTheSamePlaceholders) {
  const auto english = placeholdersOf("en");
  const auto chinese = placeholdersOf("zh");
  std::vector<std::pair<std::string, int>> different;
  // Both maps iterate in key order, as the algorithm requires. A text with one %s in English and
  // two in Chinese is listed twice, once with each count.
  std::ranges::set_symmetric_difference(english, chinese, std::back_inserter(different));
  EXPECT_THAT(different, testing::IsEmpty());

  auto filledIn = english;
  std::erase_if(filledIn,
                [](const auto& e) { return !e.second || !e.first.starts_with("words/"); });
  const std::map<std::string, int> expected{
      {"words/CurTeam", 1},         {"words/LvUpDesc", 1},   {"words/NeedMineral", 1},
      {"words/SCVIn", 2},           {"words/SCVOut", 2},     {"words/TechnologyDesc", 2},
      {"words/jinengbaojiDesc", 1}, {"words/shixueDesc", 1}, {"words/talenttreesNotEnough", 1},
      {"words/wulibaojiDesc", 1}};
  EXPECT_THAT(filledIn, testing::IsSupersetOf(expected));
}

TEST(Editions, ShareRulesWithNoKeyWrittenTwice) {
  for (const auto& file : std::filesystem::directory_iterator(dataFolder() / "rules")) {
    parseWithUniqueKeys(file);
  }
}

}  // namespace
}  // namespace vesk
