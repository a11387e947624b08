/*
 * Answers the messages of one connection one at a time: handle checks the protocol, picks a method
 * by the message's sub, and passes back what it returns. On the account protocol the only thing to
 * be had is a login key. On the logic protocol login must first turn a key into player_. Then
 * ranking settles whom the player may challenge, fetchRival remembers one of them, and win or
 * defeat uses that rival up.
 */
#include "server/session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "base/text.h"
#include "server/validation.h"
#include "vesk/arena/rival_model.h"

namespace vesk::server {
namespace {

constexpr std::size_t kMaxDeviceId = 256;
constexpr std::int64_t kMaxPower = std::int64_t{1} << 53;

const Session::Answer kHangUp;
// Holds an empty list, so the connection stays open; without in_place it would be empty itself and
// equal kHangUp.
const Session::Answer kNoReply{std::in_place};

Session::Answer reply(AccountMessage id, Record record) {
  return std::vector{Message{emLogic_AccountServer, id, std::move(record)}};
}

Session::Answer reply(LogicMessage id, Record record) {
  return std::vector{Message{emLogic_LoginLS, id, std::move(record)}};
}

Record robotForm(const Entrant& entrant, const Robot& robot) {
  // Robots have negative ids on the ladder and positive ones on the wire: entrant -3 is sent as
  // robotid 3.
  Record record{
      {"robotid", -entrant.id}, {"fighting", entrant.power}, {"zhandoucishu", entrant.fights}};
  for (std::size_t slot = 0; slot < Robot::kSlots; ++slot) {
    // Every slot is sent, a missing stack as a default one. Slot 0 becomes armsid1 and no1.
    const UnitStack stack = slot < robot.stacks.size() ? robot.stacks[slot] : UnitStack{};
    record.set("armsid" + std::to_string(slot + 1), stack.id);
    record.set("no" + std::to_string(slot + 1), stack.num);
  }
  return record;
}

// The ranks of a ranking that a player of this rank may challenge, by the game's own rule.
std::vector<std::int64_t> challengeable(const std::vector<Entrant>& listed, std::int64_t rank) {
  Ranking ranking;
  for (const Entrant& entrant : listed) ranking.push_back({entrant.rank, {}, entrant.power});
  std::vector<std::int64_t> ranks;
  for (const RankEntry& entry : challengeList(ranking, rank)) ranks.push_back(entry.rank);
  return ranks;
}

// Whole days since the epoch in UTC: second 86399 is still day 0, second 86400 is day 1.
std::int64_t today() {
  const auto now = std::chrono::system_clock::now();
  return std::chrono::floor<std::chrono::days>(now).time_since_epoch().count();
}

}  // namespace

Session::Answer Session::handle(const Message& message) {
  if (message.protocol != protocol_) return kHangUp;
  if (protocol_ == emLogic_AccountServer) {
    // Only a success sets hasIssuedKey_, so a refused guest may try again, while a second request
    // after a key hangs up.
    return message.sub == C_AS_LOGIN_X && !hasIssuedKey_ ? guestLogin(message.record) : kHangUp;
  }
  if (message.sub == C_LS_LOGIN_LS_X) return login(message.record);
  // The methods below dereference player_ unchecked and rely on this line. Login stands before it,
  // so a player may log in again at any time.
  if (!player_) return kHangUp;
  switch (message.sub) {
    case C_LS_UPDATE_INFO_X:
      return upload(message.record);
    case C_LS_GET_RANK_X:
      return ranking();
    case C_LS_RANK_PLAYER_X:
      return fetchRival(message.record);
    case C_LS_WIN_X:
      return win(message.record);
    case C_LS_FAILD_X:
      return defeat();
    default:
      return kHangUp;
  }
}

Session::Answer Session::guestLogin(const Record& request) {
  if (request.integer("logintype") != emLoginType_UniqueCode ||
      request.integer(Def_Player_AccountType) != emAccountType_Fast) {
    return reply(AS_C_LOGIN_X, {{"code", emLogin_NoAccount}});
  }
  const std::string device = request.text(Def_Player_UniqueCode).value_or("");
  if (device.empty() || device.size() > kMaxDeviceId) {
    return reply(AS_C_LOGIN_X, {{"code", emLogin_NoUniqueCode}});
  }
  // The order matters: a device that already has an account never reaches admit, so only new ones
  // are put to it.
  if (registrations_ && !world_.accounts().has(device) &&
      !registrations_->admit(address_, today())) {
    return reply(AS_C_LOGIN_X, {{"code", emLogin_Reg_Max}});
  }
  hasIssuedKey_ = true;
  return reply(AS_C_LOGIN_X,
               {{"code", emLogin_Success}, {"key", world_.accounts().issueKey(device)}});
}

Session::Answer Session::login(const Record& request) {
  const auto id = world_.accounts().ownerOf(request.text("key").value_or(""));
  if (!id) return kHangUp;
  // Set before the version and the nickname are judged, so a peer with a good key counts as known
  // even when the login is refused.
  isKnown_ = true;
  // Cleared before the checks below, so a repeated login that fails leaves nobody logged in, and
  // no rival or ranking passes to another player.
  player_.reset();
  rival_.reset();
  challengeable_.reset();
  if (request.text("version") != GAME_VERSION) {
    return reply(LS_C_LOGIN_LS_X, {{"code", emLoginLS_Version}});
  }
  // The nickname sent matters only on the first login; afterwards the stored one stays.
  if (!world_.ladder().find(*id)) {
    // The ladder would show blanks at either end as none: " Ada" is kept as "Ada". Trimming
    // would drop ill-formed bytes unseen, so they are refused first.
    const std::string sent = request.text("accountname").value_or("");
    const std::string nickname = isValidUtf8(sent) ? trimBlanks(sent) : "";
    if (!isValidNickname(nickname)) {
      return reply(LS_C_LOGIN_LS_X, {{"code", emLoginLS_AccountName}});
    }
    world_.ladder().enter({.id = *id, .nickname = nickname});
  }
  // Read back even for a newcomer, since enter was given no rank and the reply needs one.
  const Entrant self = world_.ladder().find(*id).value();
  player_ = id;
  toldRank_ = self.rank;
  return reply(LS_C_LOGIN_LS_X, {{"code", emLoginLS_Success},
                                 {"playerid", self.id},
                                 {"nickname", self.nickname},
                                 {"rank", self.rank},
                                 {"zhandoucishu", self.fights}});
}

Session::Answer Session::upload(const Record& request) {
  // A missing power becomes -1 and is refused like any other negative one; 0 is allowed.
  const std::int64_t power = request.integer("zhanli").value_or(-1);
  const std::string army = request.text("value").value_or("");
  if (power < 0 || power > kMaxPower || !isValidArmy(army)) return kHangUp;
  world_.ladder().storeArmy(*player_, power, army);
  return kNoReply;
}

Session::Answer Session::ranking() {
  const std::int64_t rank = ownRank();
  const std::vector<Entrant> listed = world_.ladder().around(rank);
  // Kept so that later fetches are judged by the list the player saw, even if the ranks have moved
  // since.
  challengeable_ = challengeable(listed, rank);
  Record::List ranks;
  for (const Entrant& entrant : listed) {
    ranks.push_back(
        {{"rank", entrant.rank}, {"nickname", entrant.nickname}, {"zhanli", entrant.power}});
  }
  Answer answer = reply(LS_C_GET_RANK_X, {{"ranks", std::move(ranks)}});
  // Someone has taken the player's rank. Untold, the game would offer them themselves as a rival.
  if (rank != toldRank_) answer->insert(answer->begin(), tellRank(rank));
  return answer;
}

Session::Answer Session::fetchRival(const Record& request) {
  const std::int64_t rank = request.integer("rank").value_or(0);
  const auto rival = world_.ladder().at(rank);
  if (!rival) return kHangUp;
  // The verdict is stored with the rival, so a later ranking does not change it. A rank out of
  // reach is still answered, but a win there will not count. Each fetch replaces the rival before.
  rival_ = {rival->id, isChallengeable(rank)};
  if (rival->isRobot()) {
    return reply(LS_C_RANK_PLAYER_X, robotForm(*rival, world_.robot(-rival->id)));
  }
  return reply(LS_C_RANK_PLAYER_X, {{"playerid", rival->id},
                                    {"value", world_.ladder().armyOf(rival->id)},
                                    {"zhanli", rival->power},
                                    {"zhandoucishu", rival->fights}});
}

// A win that does not count is answered too: the game waits for its rank, and an honest one gets
// here when it has reconnected during the fight.
Session::Answer Session::win(const Record& request) {
  // Taken out at once, so a win sent twice for one fetch is recorded at most once.
  const auto rival = std::exchange(rival_, std::nullopt);
  if (rival && rival->isChallengeable &&
      request.integer(rival->id < 0 ? "robotid" : "playerid") == std::abs(rival->id)) {
    world_.ladder().recordFight(*player_, rival->id, true);
  }
  // Looked up after the fight is recorded, so the reply carries its outcome.
  return std::vector{tellRank(ownRank())};
}

Session::Answer Session::defeat() {
  // Unlike a win, a loss is recorded against any fetched rival, challengeable or not.
  if (const auto rival = std::exchange(rival_, std::nullopt)) {
    world_.ladder().recordFight(*player_, rival->id, false);
  }
  return kNoReply;
}

// Making the message already counts as telling, so whoever calls this must send it.
Message Session::tellRank(std::int64_t rank) {
  toldRank_ = rank;
  return {emLogic_LoginLS, LS_C_SET_RANK_X, {{"rank", rank}}};
}

// Asked of the ladder each time, as other players' fights can move this player.
std::int64_t Session::ownRank() {
  return world_.ladder().find(*player_).value().rank;
}

// Before any ranking on this connection, as after a reconnect, by the one it would be offered now.
bool Session::isChallengeable(std::int64_t rank) {
  const std::int64_t own = ownRank();
  const auto ranks =
      challengeable_ ? *challengeable_ : challengeable(world_.ladder().around(own), own);
  return std::ranges::find(ranks, rank) != ranks.end();
}

}  // namespace vesk::server
