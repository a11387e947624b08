/*
 * Turns server replies into ranking lists and arena armies, and an army back into JSON text.
 * Reading is lenient: the parse does not throw, and a missing or mistyped member ends up as null
 * or a default that the readers pass over. A bad troop count is the exception: addStack reports
 * it, and it travels up as an empty optional that voids the whole army. Robots and players both go
 * through addStack, so the same limits hold for both.
 */
#include "vesk/arena/rival_model.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "vesk/edit/tables.h"

namespace vesk {
namespace {

using nlohmann::json;

const json kAbsent;

// The reference points into `object` or at the static null, so the object must outlive it. On a
// value that is no object, such as an array or a discarded parse, find gives end and the result is
// null too.
const json& member(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? kAbsent : *found;
}

// False where the count is none, which makes the whole army unfit to fight.
bool addStack(UnitStacks& heros, const Tables& tables, const Id& id, double num) {
  // Tested before the id and the free slots, so a count of 2.5 voids the army even for an unknown
  // unit or one past kSideSlots.
  if (!isTroopCount(num)) return false;
  if (tables.arms.contains(id) && heros.size() < kSideSlots) {
    heros.push_back({id, static_cast<int>(std::min<double>(num, kMostSoldiers))});
  }
  return true;
}

std::optional<UnitStacks> readStacks(const Tables& tables, const json& list) {
  UnitStacks heros;
  if (!list.is_array()) return heros;
  for (const json& stack : list) {
    const json& id = member(stack, "id");
    const json& num = member(stack, "num");
    // An entry without a string id or a numeric count is skipped and the rest still read; addStack
    // is only asked when both are there.
    if (id.is_string() && num.is_number() &&
        !addStack(heros, tables, id.get<Id>(), num.get<double>())) {
      return std::nullopt;
    }
  }
  return heros;
}

// The battle bounds the values.
TalentTable readTalents(const json& classes) {
  TalentTable xingtu;
  for (const auto& [className, talents] : classes.items()) {
    const auto armsClass = kindNamed<ArmsClass>(className);
    for (const auto& [kindName, entry] : talents.items()) {
      const auto kind = kindNamed<TalentEffectType>(kindName);
      const json& attr1 = member(entry, "attr1");
      const json& attr2 = member(entry, "attr2");
      if (armsClass && kind && attr1.is_number() && attr2.is_number()) {
        xingtu[*armsClass][*kind] = {attr1.get<double>(), attr2.get<double>()};
      }
    }
  }
  return xingtu;
}

}  // namespace

Ranking readRanking(const Record& reply) {
  Ranking ranking;
  for (const Record& entry : reply.list("ranks")) {
    const std::int64_t rank = entry.integer("rank").value_or(0);
    // A missing rank reads as 0 and falls out here as well.
    if (rank < 1) continue;
    ranking.push_back(
        {rank, entry.text("nickname").value_or(""), entry.integer("zhanli").value_or(0)});
  }
  // challengeList searches by rank and relies on this order.
  std::ranges::stable_sort(ranking, {}, &RankEntry::rank);
  return ranking;
}

Ranking challengeList(const Ranking& ranking, std::int64_t ownRank) {
  Ranking list = ranking;
  std::erase_if(list, [&](const RankEntry& entry) { return entry.rank == ownRank; });
  // From far down the top five are out of reach, unless nobody else stands above the player.
  const auto belowTop = std::ranges::upper_bound(list, kTopRanks, {}, &RankEntry::rank);
  // With own rank 11 and others at 1 to 5, 8 and 12, the first five go and 8 and 12 stay. Without
  // the 8, the next below the top is 12, which is not above 11, so the top five stay. At own rank
  // 10 nothing is cut.
  if (ownRank > 2 * kTopRanks && belowTop != list.end() && belowTop->rank < ownRank) {
    list.erase(list.begin(), belowTop);
  }
  return list;
}

std::optional<Rival> readRival(const Tables& tables, const Record& reply) {
  Rival rival;
  rival.zhandoucishu = reply.integer("zhandoucishu").value_or(0);
  // The presence of a playerid decides the kind: a player's army comes as one JSON text, a robot's
  // as numbered fields, armsid1 with no1 and so on.
  if (const auto playerid = reply.integer("playerid")) {
    rival.id = *playerid;
    const auto team = readArenaTeam(tables, reply.text("value").value_or(""));
    if (!team) return std::nullopt;
    rival.team = *team;
    return rival;
  }
  rival.isRobot = true;
  rival.id = reply.integer("robotid").value_or(0);
  for (std::size_t slot = 1; slot <= kSideSlots; ++slot) {
    const auto id = reply.text("armsid" + std::to_string(slot));
    const auto num = reply.integer("no" + std::to_string(slot));
    if (id && num && !addStack(rival.team.heros, tables, *id, static_cast<double>(*num))) {
      return std::nullopt;
    }
  }
  return rival;
}

std::optional<ArenaTeam> readArenaTeam(const Tables& tables, std::string_view text) {
  const json army = json::parse(text, nullptr, false);
  auto heros = readStacks(tables, member(army, "heros"));
  if (!heros) return std::nullopt;
  ArenaTeam team{std::move(*heros), readTalents(member(army, "xingtu")), {}};
  const json& captainid = member(army, "captainid");
  if (captainid.is_string() && tables.commanderConf.contains(captainid.get<Id>())) {
    team.captainid = captainid.get<Id>();
  }
  return team;
}

std::string toJson(const ArenaTeam& team) {
  // The 0 stands for no captain: readArenaTeam accepts only a string there, so it reads back as
  // none. The preset array keeps an empty squad as [] instead of null.
  json army{{"heros", json::array()}, {"xingtu", json::object()}, {"captainid", 0}};
  for (const UnitStack& stack : team.heros) {
    army["heros"].push_back({{"id", stack.id}, {"num", stack.num}});
  }
  for (const auto& [armsClass, talents] : team.xingtu) {
    for (const auto& [kind, entry] : talents) {
      army["xingtu"][nameOf(armsClass)][nameOf(kind)] = {{"attr1", entry.attr1},
                                                         {"attr2", entry.attr2}};
    }
  }
  if (!team.captainid.empty()) army["captainid"] = team.captainid;
  return army.dump();
}

}  // namespace vesk
