/*
 * Turns player records and place data into JSON text and back, carrying along keys it does not
 * understand. A read parses the text, fills the struct field by field, then encodes that struct
 * and compares the result with what was stored: a key that the encoder would not write goes into
 * `unknownKeys`, and a later encode puts it back. Reader and encoder therefore depend on each
 * other, and a change to one needs the matching change to the other.
 */
#include "vesk/playerdata/player_record.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vesk {
namespace {

using Json = nlohmann::json;

// The game's own records nest 4 deep. Copying, comparing and writing a record recurse once a level,
// so a file nested without end would overflow the stack: 64 leaves other writers room to spare.
constexpr int kMaxDepth = 64;

// The outermost bracket arrives with depth 0, so level 64 opens at depth 63 and passes, while
// level 65 opens at 64 and throws. The check runs during the parse, before any recursive walk of
// the result.
Json parseBounded(std::string_view text) {
  return Json::parse(text, [](int depth, Json::parse_event_t event, const Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxDepth) {
      throw std::runtime_error("JSON nested more than " + std::to_string(kMaxDepth) + " deep");
    }
    return true;
  });
}

constexpr std::pair<const char*, std::optional<int> WizardProgress::*> kGuideSteps[] = {
    {"city", &WizardProgress::city},     {"basic", &WizardProgress::basic},
    {"armyui", &WizardProgress::armyui}, {"captain", &WizardProgress::captain},
    {"castle", &WizardProgress::castle}, {"make", &WizardProgress::make}};

[[noreturn]] void expected(const char* what, const Json& value) {
  throw std::runtime_error(std::string("expected ") + what + " but found " + value.dump());
}

// Other writers cannot tell an empty record from an empty list, so either stands for both.
bool isNothing(const Json& value) {
  return value.empty();
}

const Json& asRecord(const Json& value) {
  if (!value.is_object() && !isNothing(value)) expected("a record", value);
  return value;
}

// Null when the key is missing.
const Json& field(const Json& record, const char* key) {
  // Static because the caller gets a reference. Null passes `asRecord`, so lookups can be chained
  // through missing levels: `field(field(stored, "hero"), "member")` on {} gives null.
  static const Json missing;
  const auto found = asRecord(record).find(key);
  return found == record.end() ? missing : *found;
}

// Accepts a number or a string that holds one, and rounds down: "12.7" gives 12 and -0.5 gives -1.
// Null, which also stands for a missing key, gives nullopt; anything else throws.
template <class Whole>
std::optional<Whole> readNumber(const Json& value) {
  if (value.is_null()) return std::nullopt;
  const Json number =
      value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : value;
  if (!number.is_number()) expected("a number", value);
  const double whole = std::floor(number.get<double>());
  // Casting a double that does not fit is undefined, so the range is checked first. For a 32-bit
  // int the limit is 2147483648, which a double holds exactly; the test is symmetric, so
  // -2147483648 is refused as well.
  if (std::abs(whole) >= static_cast<double>(std::numeric_limits<Whole>::max()) + 1) {
    expected("a smaller number", value);
  }
  return static_cast<Whole>(whole);
}

std::optional<int> readInt(const Json& record, const char* key) {
  return readNumber<int>(field(record, key));
}

std::optional<UnixTime> readTime(const Json& record, const char* key) {
  return readNumber<UnixTime>(field(record, key));
}

// Anything except null and false counts: the 1 that `encodeWizard` writes is set, and so is 0.
bool isSet(const Json& value) {
  return !value.is_null() && value != false;
}

template <class Value>
void putIfSet(Json& record, const char* key, const std::optional<Value>& value) {
  if (value) record[key] = *value;
}

// Whatever `stored` has beyond `known`, which is what we would write for it.
void findUnknown(const Json& stored, const Json& known, const Json::json_pointer& at,
                 UnknownKeys& unknown) {
  // Lists are not searched, which is why each `UnitStack` collects the unknown keys of its own
  // entry. Scalars under a known key are not compared either: a stack's `num` stored as "5" is
  // written back as 5.
  if (!stored.is_object() || !known.is_object()) return;
  for (const auto& [key, value] : stored.items()) {
    if (known.contains(key)) {
      findUnknown(value, known[key], at / key, unknown);
    } else {
      // The whole subtree is kept under its topmost unknown key: {"wizard": {"x": {"y": 1}}} gives
      // "/wizard/x" with the text {"y":1}.
      unknown[(at / key).to_string()] = value.dump();
    }
  }
}

template <class Record, class Encode>
Record withUnknownKeys(Record record, const Json& stored, Encode encode) {
  UnknownKeys unknown;
  // `record.unknownKeys` is still empty here, but nested records already hold theirs and encode
  // them, so a key kept by `temp` is not recorded again by the player.
  findUnknown(stored, encode(record), Json::json_pointer(), unknown);
  record.unknownKeys = std::move(unknown);
  return record;
}

void putUnknown(Json& record, const UnknownKeys& unknown) {
  for (const auto& [path, text] : unknown) {
    const Json::json_pointer at(path);
    // A key that the encoder has written by now wins over the kept text. When the parent is gone,
    // say a port entry that was removed, its unknown keys go with it instead of bringing it back.
    if (record.contains(at.parent_pointer()) && !record.contains(at))
      record[at] = Json::parse(text);
  }
}

Json encodeStack(const UnitStack& stack) {
  Json entry = {{"id", stack.id}, {"num", stack.num}};
  putUnknown(entry, stack.unknownKeys);
  return entry;
}

UnitStacks readStacks(const Json& list) {
  if (!list.is_array() && !isNothing(list)) expected("a list", list);
  UnitStacks stacks;
  for (const Json& entry : list) {
    const Json& id = field(entry, "id");
    if (!id.is_string()) expected("a unit stack", entry);
    stacks.push_back(withUnknownKeys(
        UnitStack{id.get<std::string>(), readInt(entry, "num").value_or(0)}, entry, encodeStack));
  }
  return stacks;
}

Json encodeStacks(const UnitStacks& stacks) {
  Json list = Json::array();
  for (const UnitStack& stack : stacks) list.push_back(encodeStack(stack));
  return list;
}

Json encodeSortie(const SortieState& temp) {
  Json out = Json::object();
  if (!temp.item.empty()) out["item"] = temp.item;
  if (!temp.unsettled.empty()) out["unsettled"] = temp.unsettled;
  for (const auto& [code, mark] : temp.port) {
    Json& entry = out["port"][code] = Json::object();
    if (mark.CanNotEnter) entry["CanNotEnter"] = true;
    putIfSet(entry, "time", mark.time);
  }
  if (!temp.hero.empty()) out["hero"] = encodeStacks(temp.hero);
  putIfSet(out, "m_MapId", temp.m_MapId);
  putIfSet(out, "m_HeroX", temp.m_HeroX);
  putIfSet(out, "m_HeroY", temp.m_HeroY);
  if (const auto& to = temp.ToTransfer) {
    out["ToTransfer"] = {
        {"m_MapId", to->m_MapId}, {"m_HeroX", to->m_HeroX}, {"m_HeroY", to->m_HeroY}};
  }
  putUnknown(out, temp.unknownKeys);
  return out;
}

SortieState readSortie(const Json& stored) {
  SortieState temp;
  for (const auto& [key, counts] :
       {std::pair("item", &temp.item), {"unsettled", &temp.unsettled}}) {
    for (const auto& [id, count] : asRecord(field(stored, key)).items()) {
      (*counts)[id] = readNumber<Count>(count).value_or(0);
    }
  }
  for (const auto& [code, mark] : asRecord(field(stored, "port")).items()) {
    temp.port[code] = {isSet(field(mark, "CanNotEnter")), readTime(mark, "time")};
  }
  temp.hero = readStacks(field(stored, "hero"));
  temp.m_MapId = readInt(stored, "m_MapId");
  temp.m_HeroX = readInt(stored, "m_HeroX");
  temp.m_HeroY = readInt(stored, "m_HeroY");
  // A missing or empty record means no transfer. A partial one counts, so {"m_MapId": 3} reads as
  // map 3 at 0, 0.
  if (const Json& to = field(stored, "ToTransfer"); !isNothing(asRecord(to))) {
    temp.ToTransfer = {readInt(to, "m_MapId").value_or(0), readInt(to, "m_HeroX").value_or(0),
                       readInt(to, "m_HeroY").value_or(0)};
  }
  return withUnknownKeys(std::move(temp), stored, encodeSortie);
}

// `WizardProgress` has no `unknownKeys`: what it does not know is found and put back by the player
// record, under paths that start with "/wizard".
Json encodeWizard(const WizardProgress& wizard) {
  Json out = Json::object();
  if (wizard.isEnd) out["isEnd"] = true;
  for (const auto& [key, step] : kGuideSteps) {
    if (wizard.*step) out[key]["id"] = *(wizard.*step);
  }
  if (wizard.castleStep1Fini) out["castleStep1Fini"] = 1;
  if (wizard.transferBtn) out["transferBtn"]["num"] = *wizard.transferBtn;
  return out;
}

WizardProgress readWizard(const Json& stored) {
  WizardProgress wizard;
  wizard.isEnd = isSet(field(stored, "isEnd"));
  for (const auto& [key, step] : kGuideSteps) wizard.*step = readInt(field(stored, key), "id");
  wizard.castleStep1Fini = isSet(field(stored, "castleStep1Fini"));
  wizard.transferBtn = readInt(field(stored, "transferBtn"), "num");
  return wizard;
}

Json encodeIdentity(const PlayerRecord& record) {
  return {{"id", record.id}, {"mapid", record.mapid}, {"name", record.name}};
}

Json encodePlayer(const PlayerRecord& record) {
  Json out = encodeIdentity(record);
  out["hero"]["member"] = encodeStacks(record.hero.member);
  out["temp"] = encodeSortie(record.temp);
  Json& seen = out["blink_port"] = Json::object();
  for (const std::string& key : record.blink_port) seen[key] = true;
  out["wizard"] = encodeWizard(record.wizard);
  if (record.arena) out["arena"] = {{"times", record.arena->times}, {"time", record.arena->time}};
  if (record.blackshop) out["blackshop"] = true;
  putIfSet(out, "shareTime", record.shareTime);
  putUnknown(out, record.unknownKeys);
  return out;
}

Json encodePlace(const PlaceData& data) {
  Json out = data.bought;
  putIfSet(out, "isClose", data.isClose);
  putUnknown(out, data.unknownKeys);
  return out;
}

}  // namespace

// The kept text is JSON, so its quotes belong to it. Reading {"Other": "Other"} gives an equal
// value, since a string is no count and lands in `unknownKeys`.
PlaceData PlaceData::placeholder() {
  return {{}, {}, {{"/Other", R"("Other")"}}};
}

std::string firstPlayerJson() {
  return encodeIdentity({}).dump();
}

std::string toJson(const PlayerRecord& record) {
  return encodePlayer(record).dump();
}

std::string toJson(const PlaceData& data) {
  return encodePlace(data).dump();
}

PlayerRecord playerRecordFromJson(std::string_view text) {
  const Json stored = parseBounded(text);
  // `asRecord` would let null pass as an empty record and yield a default player; {} and [] are
  // still accepted that way.
  if (stored.is_null()) expected("a record", stored);
  PlayerRecord record;
  record.id = readInt(stored, "id").value_or(record.id);
  if (const Json& name = field(stored, "name"); name.is_string()) record.name = name;
  record.mapid = readInt(stored, "mapid").value_or(0);
  record.hero.member = readStacks(field(field(stored, "hero"), "member"));
  record.temp = readSortie(field(stored, "temp"));
  for (const auto& [key, seen] : asRecord(field(stored, "blink_port")).items()) {
    // A false entry is not added but kept as an unknown key under "/blink_port"; once the same key
    // is inserted, the encoded true wins.
    if (isSet(seen)) record.blink_port.insert(key);
  }
  record.wizard = readWizard(field(stored, "wizard"));
  if (const Json& arena = field(stored, "arena"); !arena.is_null()) {
    record.arena = {readInt(arena, "times").value_or(0), readTime(arena, "time").value_or(0)};
  }
  record.blackshop = isSet(field(stored, "blackshop"));
  record.shareTime = readTime(stored, "shareTime");
  return withUnknownKeys(std::move(record), stored, encodePlayer);
}

PlaceData placeDataFromJson(std::string_view text) {
  const Json stored = parseBounded(text);
  PlaceData data;
  // Item ids share the top level with "isClose". Only real JSON numbers are taken as counts: a "3"
  // in quotes stays an unknown key and is written back as it came.
  for (const auto& [key, value] : asRecord(stored).items()) {
    if (key == "isClose") {
      data.isClose = isSet(value);
    } else if (value.is_number()) {
      data.bought[key] = *readNumber<Count>(value);
    }
  }
  return withUnknownKeys(std::move(data), stored, encodePlace);
}

}  // namespace vesk
