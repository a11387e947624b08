/*
 * Tests the ranking server mostly through real sockets, either as an object inside the test or as
 * the real program in its own process. A client logs in on the account port with a device's code,
 * receives a key and shows it on the logic port, where ranking, rivals and results are exchanged.
 * The later tests start the program with options or files that it must refuse, and compare the
 * folder before and after.
 */
#include "server/server.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/ipv6.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <sodium.h>
#include <sys/wait.h>

#include <asio/ip/address.hpp>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "base/files.h"
#include "code/server/messages.h"
#include "server/address_group.h"
#include "server/registrations.h"
#include "server/session.h"
#include "server/world.h"
#include "support/hostile_frames.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace vesk::test {
namespace {

using namespace std::chrono_literals;
using server::World;
using testing::ElementsAre;

// The first player to join the server inside the test therefore gets rank 21 and the second 22,
// numbers that the tests below rely on.
constexpr int kRobots = 20;
// A rival's fetch is compared with this text, so the server has to give an upload back exactly as
// it came.
constexpr char kArmy[] = R"({"heros":[{"id":"recruit","num":10}],"captainid":0,)"
                         R"("xingtu":{"gun":{"atk":{"attr1":0.5,"attr2":3}}}})";

// A client on the logic port, with the key that it logs in with. `ask` takes the very next message
// for the reply, so where the server also sends something unasked, a test has to `tell` and
// receive by hand. If no message comes, `value()` throws and the test fails.
struct Player {
  void tell(LogicMessage id, Record record = {}) { socket.send({1, id, std::move(record)}); }
  Record ask(LogicMessage id, Record record = {}) {
    tell(id, std::move(record));
    return socket.receive().value().record;
  }
  // The empty default nickname suits an account that already has a name; for a new account it is
  // refused.
  Record login(const std::string& nickname = "", const std::string& version = GAME_VERSION) {
    return ask(C_LS_LOGIN_LS_X, {{"key", key}, {"version", version}, {"accountname", nickname}});
  }
  Record fetch(int rank) { return ask(C_LS_RANK_PLAYER_X, {{"rank", rank}}); }
  // The reply carries the player's rank whether or not the win counted, so a refused win shows as
  // an unchanged number.
  std::int64_t win(Record beaten) { return *ask(C_LS_WIN_X, std::move(beaten)).integer("rank"); }
  std::vector<int> listedRanks() {
    const Record ranking = ask(C_LS_GET_RANK_X);
    std::vector<int> ranks;
    for (const Record& entry : ranking.list("ranks")) ranks.push_back(*entry.integer("rank"));
    return ranks;
  }

  Socket socket;
  std::string key;
};

// Holds the server inside the test or the real program, and `start` and `run` each drop the other
// kind. `folder` is declared before `server` and so outlives it, and a restart through `start`
// finds the same file again. The real program is not given this folder.
struct ServerTest : testing::Test {
  ServerTest() { start(); }

  void start(std::chrono::milliseconds patience = 10s) { start({.patience = patience}); }
  void start(server::Server::Options options) {
    process.reset();
    // `emplace` would destroy the old server only after its argument, the new `World`, had been
    // built. Without this reset two worlds would have the same file open at once.
    server.reset();
    const std::vector robots(kRobots, server::Robot{"Bolt", {{"recruit", 9}}, 457, 3});
    server.emplace(std::make_unique<World>(folder / World::kFileName, robots), std::move(options));
  }
  void loseTheFile() {
    // The server goes first, so that it has let go of the database before the file is removed.
    server.reset();
    std::filesystem::remove(folder / World::kFileName);
  }
  // The real program instead, with its hundred robots.
  void run(std::vector<std::string> options = {}) {
    server.reset();
    process.emplace(std::move(options));
  }
  // One of the two must be running: without a server the process is dereferenced unchecked.
  const ServerAddress& address() { return server ? server->address() : process->address; }
  Socket account() { return Socket::connect(address().accountPort); }
  Socket logic() { return Socket::connect(address().logicPort); }

  // Uses a connection of its own for the single question and closes it on return, so it takes no
  // lasting place among the address's connections.
  Record guestLogin(const std::string& device) {
    Socket socket = account();
    socket.send({0, C_AS_LOGIN_X, {{"logintype", 2}, {"accounttype", 2}, {"uniquecode", device}}});
    return socket.receive().value().record;
  }
  Player guest(const std::string& device) {
    // A refused login has no key, and `value()` then throws.
    const std::string key = guestLogin(device).text("key").value();
    return {logic(), key};
  }
  bool isServed(Socket& socket) {
    // The device is the same each time, so repeated calls make one account at most and do not use
    // up an address's allowance.
    socket.send({0, C_AS_LOGIN_X, {{"logintype", 2}, {"accounttype", 2}, {"uniquecode", "a"}}});
    return socket.receive().has_value();
  }
  // The device's code is derived from the name. Joining twice under one name therefore reaches the
  // same account, and `guest("device of Ada")` finds Ada again after a restart.
  Player join(const std::string& name) {
    Player player = guest("device of " + name);
    EXPECT_EQ(player.login(name).integer("code"), emLoginLS_Success);
    return player;
  }

  TempFolder folder;
  std::optional<server::Server> server;
  std::optional<ServerProcess> process;
};

TEST_F(ServerTest, AFirstLoginNeedsTheVersionAndASoundNickname) {
  EXPECT_EQ(guestLogin(""), (Record{{"code", emLogin_NoUniqueCode}}));
  Player ada = guest("a");
  EXPECT_EQ(ada.login("Ada", "2"), (Record{{"code", emLoginLS_Version}}));
  // Empty, one character too long, and three control characters, the last of them outside ASCII.
  for (const std::string& bad : {std::string(), std::string(33, 'a'), std::string("a\nb"),
                                 std::string("\x7f"), std::string("\u0085")}) {
    EXPECT_EQ(ada.login(bad), (Record{{"code", emLoginLS_AccountName}})) << bad;
  }
  // Five ASCII characters and 27 Chinese ones make 32 characters but 5 + 27 * 3 = 86 bytes, so the
  // limit of 32 counts characters. The quote and the dashes would break an SQL statement that was
  // put together as text.
  std::string longest = "');--";
  for (int i = 0; i < 27; ++i) longest += "星";
  const Record record = ada.login(longest);
  EXPECT_EQ(record.text("nickname"), longest);
  EXPECT_EQ(record.integer("rank"), kRobots + 1);
  // The name is settled by the first successful login; a later one is ignored and the same record
  // comes back.
  EXPECT_EQ(ada.login("Renamed"), record);
}

TEST_F(ServerTest, AKeyOutlivesARestartAndAnIdTheFile) {
  Player before = guest("secret-device");
  const Record record = before.login("Ada");
  // Each login on the account port issues another key, and the older one stays valid: it is used
  // again after the restart below.
  EXPECT_NE(guest("secret-device").key, before.key);
  // Saves are named after it, so the rule may never change.
  EXPECT_EQ(record.integer("playerid"), 47522230308988);

  start();
  EXPECT_EQ((Player{logic(), before.key}.login()), record);
  for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
    // Neither the key nor the device's code may be found as plain text in any file of the folder.
    const std::string bytes = readFile(file).value();
    EXPECT_EQ(bytes.find(before.key), bytes.npos);
    EXPECT_EQ(bytes.find("secret-device"), bytes.npos);
  }

  loseTheFile();
  start();
  // With an empty database the device gets the same id as before, so the id follows from the
  // device's code and not from the order of arrival.
  EXPECT_EQ(guest("secret-device").login("Ada"), record);

  loseTheFile();
  start();
  const std::int64_t id = *record.integer("playerid");
  // Another account now sits at the id that the device would get. The login must step to the next
  // free number instead of failing or taking over that account.
  sql::Database(folder / World::kFileName).execute("INSERT INTO accounts VALUES (?, 'x')", {id});
  EXPECT_EQ(guest("secret-device").login("Ada").integer("playerid"), id + 1);
}

TEST_F(ServerTest, AWinCountsOnceAndOnlyAgainstTheRivalLastFetched) {
  Player ada = join("Ada");
  EXPECT_THAT(ada.listedRanks(), ElementsAre(1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21));
  // No rival has been fetched yet, so the claim changes nothing and the rank stays 21.
  EXPECT_EQ(ada.win({{"robotid", 16}}), 21);

  const Record robot = ada.fetch(16);
  EXPECT_EQ(robot.integer("robotid"), 16);
  EXPECT_EQ(robot.integer("fighting"), 457);
  EXPECT_EQ(robot.text("armsid1"), "recruit");
  EXPECT_EQ(robot.integer("no1"), 9);
  EXPECT_EQ(robot.text("armsid6"), "");
  // The rival fetched last is robot 16, so a win over robot 1 is not believed.
  EXPECT_EQ(ada.win({{"robotid", 1}}), 21);

  ada.fetch(16);
  EXPECT_EQ(ada.win({{"robotid", 16}}), 16);
  // The first claim used up the fetched rival, so telling it again has no effect.
  EXPECT_EQ(ada.win({{"robotid", 16}}), 16);
  EXPECT_THAT(ada.listedRanks(),
              ElementsAre(1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21));

  // The win swapped the two places: the robot keeps its id 16 but now stands at rank 21. An id
  // names the robot, not its rank.
  EXPECT_EQ(ada.fetch(21).integer("robotid"), 16);
  EXPECT_EQ(ada.win({{"robotid", 16}}), 16);  // over a worse rank
  ada.fetch(11);
  // The loss ends the fight with robot 11, so the win claimed afterwards comes too late and the
  // rank stays 16.
  ada.tell(C_LS_FAILD_X);
  ada.tell(C_LS_FAILD_X);
  EXPECT_EQ(ada.win({{"robotid", 11}}), 16);
  // Six wins and two losses have been claimed by now, yet the count is 3, so at least five of the
  // claims left it alone.
  EXPECT_EQ(ada.login().integer("zhandoucishu"), 3);

  start();
  EXPECT_EQ(guest("device of Ada").login().integer("rank"), 16);
}

// From far down the top five are out of reach, and so is any rank that the ranking did not list.
TEST_F(ServerTest, AWinCountsOnlyOverARivalThatTheRankingOffered) {
  run();
  Player ada = join("Ada");
  EXPECT_THAT(ada.listedRanks(), ElementsAre(1, 2, 3, 4, 5, 96, 97, 98, 99, 100, 101));
  // Ranks 1 and 5 are listed but out of reach, and 95 lies just beyond the list, which goes on
  // from 96. All three may be fetched and looked at, but a win over them does not count.
  for (const int rank : {1, 5, 95}) {
    EXPECT_EQ(ada.fetch(rank).integer("robotid"), rank);
    EXPECT_EQ(ada.win({{"robotid", rank}}), 101) << rank;
  }
  ada.fetch(96);
  // This fetch takes the place of the one before it, so the claim against robot 96 no longer
  // matches the rival last fetched.
  ada.fetch(1);  // only to look
  EXPECT_EQ(ada.win({{"robotid", 96}}), 101);

  ada.fetch(96);
  EXPECT_EQ(ada.win({{"robotid", 96}}), 96);
  EXPECT_EQ(ada.win({{"robotid", 96}}), 96);

  // A game that has reconnected is held to the ranking that it would be offered.
  Player again{logic(), ada.key};
  again.login();
  again.fetch(5);
  EXPECT_EQ(again.win({{"robotid", 5}}), 96);
  // From rank 96 the five places above are 91 to 95, so 91 is within reach although this
  // connection never asked for the ranking.
  again.fetch(91);
  EXPECT_EQ(again.win({{"robotid", 91}}), 91);
  EXPECT_EQ(again.login().integer("zhandoucishu"), 2);
}

TEST_F(ServerTest, PlayersFightEachOthersUploads) {
  Player ada = join("Ada"), bo = join("Bo");
  EXPECT_EQ(bo.fetch(21).text("value"), "");
  ada.tell(C_LS_UPDATE_INFO_X, {{"zhanli", 900}, {"value", kArmy}});
  // The upload has no reply. Waiting for the ranking on the same connection makes sure that the
  // server has handled the upload before Bo asks for it on another.
  ada.listedRanks();

  const Record rival = bo.fetch(21);
  EXPECT_EQ(rival.text("value"), kArmy);
  EXPECT_EQ(rival.integer("zhanli"), 900);
  EXPECT_EQ(bo.win({{"playerid", *rival.integer("playerid")}}), 21);

  // The news of the lost rank arrives ahead of the ranking, and `ask` would take it for the reply,
  // so both messages are received one by one.
  ada.tell(C_LS_GET_RANK_X);
  EXPECT_EQ(ada.socket.receive(), (Message{1, LS_C_SET_RANK_X, {{"rank", 22}}}));
  EXPECT_EQ(ada.socket.receive()->record.list("ranks").back(),
            (Record{{"rank", 22}, {"nickname", "Ada"}, {"zhanli", 900}}));
}

TEST_F(ServerTest, ServesNothingButALoginBeforeALogin) {
  Player nameless = guest("a");
  // The key is good, but a new account without a nickname is refused. That leaves the connection
  // open for another try and still not logged in, so the request for the ranking closes it.
  nameless.login();
  nameless.tell(C_LS_GET_RANK_X);
  EXPECT_TRUE(nameless.socket.isHungUp());

  // A request before any login, the account server's login sent to the logic port, and a login
  // with a key that was never issued.
  for (const Message& message : {Message{1, C_LS_GET_RANK_X}, Message{0, C_AS_LOGIN_X},
                                 Message{1, C_LS_LOGIN_LS_X, {{"key", "0"}, {"version", "1"}}}}) {
    Socket socket = logic();
    socket.send(message);
    EXPECT_TRUE(socket.isHungUp()) << message.sub;
  }
}

TEST_F(ServerTest, DropsHostilePeersWithoutHarmToOthers) {
  auto cases = hostileFrames();
  const auto add = [&](const char* name, int sub, Record record) {
    cases.emplace_back(name, *wire::encode({1, sub, std::move(record)}));
  };
  // Builds the army as raw text, so that a case can hold JSON which a `Record` could not express,
  // such as a key given twice. Apart from the one flaw the army is meant to be in order.
  const auto addArmy = [&](const char* name, const std::string& heros, const std::string& xingtu) {
    add(name, C_LS_UPDATE_INFO_X,
        {{"zhanli", 1},
         {"value", R"({"captainid":"a","heros":)" + heros + R"(,"xingtu":)" + xingtu + "}"}});
  };
  const std::string stack = R"({"id":"a","num":1})", three = stack + "," + stack + "," + stack;
  add("an unknown message", 99, {});
  add("a rank that nobody has", C_LS_RANK_PLAYER_X, {{"rank", 999}});
  add("a negative power", C_LS_UPDATE_INFO_X, {{"zhanli", -1}, {"value", kArmy}});
  add("an army that is no JSON", C_LS_UPDATE_INFO_X, {{"zhanli", 1}, {"value", "{"}});
  // Blanks are allowed between JSON's parts, so this army reads as an empty one and only its
  // length is at fault.
  addArmy("a long army", "[]" + std::string(20'000, ' '), "{}");
  addArmy("seven stacks", "[" + three + "," + three + "," + stack + "]", "{}");
  addArmy("a negative count", R"([{"id":"a","num":-1}])", "{}");
  addArmy("an endless count", R"([{"id":"a","num":1e300}])", "{}");
  addArmy("half a troop", R"([{"id":"a","num":0.5}])", "{}");
  addArmy("a trace of a troop", R"([{"id":"a","num":1e-300}])", "{}");
  addArmy("deep talents", "[]", std::string(5'000, '[') + std::string(5'000, ']'));
  // A parser that keeps the last of two equal keys would see a harmless 1 and accept it, while the
  // stored text still held 2000000 for whoever reads it next.
  addArmy("a count given twice", R"([{"id":"recruit","num":2000000,"num":1}])", "{}");
  addArmy("a talent given twice", "[]", R"({"gun":{"atk":{"attr1":5e9,"attr1":0,"attr2":3}}})");
  // The same trick with a whole list: seven stacks come first, and the empty list after them would
  // hide them from a check on the last value.
  add("stacks given twice", C_LS_UPDATE_INFO_X,
      {{"zhanli", 1},
       {"value", R"({"captainid":"a","heros":[)" + three + "," + three + "," + stack +
                     R"(],"xingtu":{},"heros":[]})"}});

  Player bystander = join("Ada");
  for (const auto& [name, bytes] : cases) {
    // The same name means the same account in each round, so Mallory stays at rank 22 and no round
    // adds a player.
    Player hostile = join("Mallory");
    hostile.socket.write(bytes);
    EXPECT_TRUE(hostile.socket.isHungUp()) << name;
    Socket stranger = account();
    stranger.write(bytes);
    EXPECT_TRUE(stranger.isHungUp()) << name;
  }
  // Asked on the connection that was open all along: it still works, and none of the uploads above
  // was kept.
  EXPECT_EQ(bystander.fetch(22).text("value"), "");
}

TEST_F(ServerTest, DropsSlowPeersButWaitsForAPlayerWhoThinks) {
  start(500ms);
  Player thinker = guest("a");
  // Refused for want of a nickname, which puts this connection in the state of a player who is
  // still choosing one.
  thinker.login();
  Socket idleAccount = account(), idleLogic = logic();
  Player stalled = join("Stalled");
  // Five bytes begin a frame that never ends. Having logged in does not excuse it from the time
  // limit.
  stalled.socket.write(framed("{}").substr(0, 5));

  Player deaf = join("Deaf");
  std::string requests;
  for (int i = 0; i < 1000; ++i) requests += *wire::encode({1, C_LS_GET_RANK_X});
  // Nothing reads the replies, so they pile up until the server hangs up and a write fails.
  while (deaf.socket.write(requests)) {
  }
  // EAGAIN would mean that the write merely found no room in time while the connection was still
  // up.
  EXPECT_NE(errno, EAGAIN) << "still connected";

  EXPECT_TRUE(idleAccount.isHungUp() && idleLogic.isHungUp() && stalled.socket.isHungUp());
  // Sent after the others have been dropped for their silence, on a connection that was open
  // before theirs.
  EXPECT_EQ(thinker.login("Ada").integer("code"), emLoginLS_Success);
}

TEST_F(ServerTest, ANicknameMustShowAndReadAsItIsWritten) {
  // One account for "a", five for the trimmed names and fifteen for the names at the end make 21,
  // all from one address.
  run({"--accounts-per-address=30"});  // a device for each name that is taken
  Player ada = guest("a");
  // Characters that do not show, turn the reading order, look blank or have nothing to combine
  // with. Tag characters are refused after a letter and in a flag without its closing U+E007F,
  // whereas the complete flag further down is accepted.
  for (const char* hidden : {"\u200b",
                             "Ada\u202e\u202dniM",
                             "   ",
                             "\u3164",
                             "A\u200bda",
                             "\u200dAda",
                             "Ada\u2066",
                             "\ufe0f\u00a0",
                             "Ada\u00ad",
                             "A\u206eda",
                             "Ada\ufff9Mim\ufffb",
                             "Ada\U0001d173",
                             "\u180b",
                             "\u180f",
                             "\u17b5\u17b4",
                             "\ufff0",
                             "\u0301",
                             " \u0301",
                             "Ada\u17b4",
                             "\u2800",
                             "\u200c\u200d",
                             "A\U000e0067\U000e007f",
                             "🏴\U000e0067\U000e0062",
                             "Ada\ufe0f\ufe0f",
                             "❤\ufe0f\ufe0f\u200d🔥"}) {
    // The same connection asks each time, so a refusal neither closes it nor settles a name.
    EXPECT_EQ(ada.login(hidden), (Record{{"code", emLoginLS_AccountName}})) << hidden;
  }
  int device = 0;
  for (const auto& [sent, kept] : std::initializer_list<std::pair<const char*, const char*>>{
           {" Ada", "Ada"},
           {"Ada ", "Ada"},
           {"\u3000星际", "星际"},
           {"Ada\u00a0", "Ada"},
           {"\u2800Ada Lovelace\u2800", "Ada Lovelace"}}) {
    // Each case needs a new device, because an account that has a name would answer with that one.
    EXPECT_EQ(guest(fmt::format("trimmed {}", ++device)).login(sent).text("nickname"), kept)
        << sent;
  }
  // Three letters and 29 selectors are 32 characters and so within the length limit; the refusal
  // must be for the selectors themselves.
  std::string selectors = "Ada";
  for (int i = 0; i < 29; ++i) selectors += "\ufe0f";
  EXPECT_EQ(ada.login(selectors), (Record{{"code", emLoginLS_AccountName}}));
  std::string chinese;
  for (int i = 0; i < 32; ++i) chinese += "星";
  // Invisible joiners and selectors are accepted where they belong: inside an emoji or a Persian
  // word. The 32 Chinese characters are the longest name allowed, and "Ada" was already given to
  // other accounts above, so names need not be unique.
  for (const std::string& name :
       {std::string(R"(O'Brien"; DROP TABLE ladder;--)"), std::string("🙂"),
        std::string("👩\u200d👩\u200d👧"), std::string("❤\ufe0f\u200d🔥"), chinese,
        std::string("Ada Lovelace"), std::string("Ada"), std::string("Zoë"),
        std::string("Zoe\u0308"), std::string("星际"), std::string("🇫🇷"),
        std::string("مهر\u200cناز"),
        std::string("🏴\U000e0067\U000e0062\U000e0073\U000e0063"
                    "\U000e0074\U000e007f"),
        std::string("1\ufe0f\u20e3"), std::string("👍🏽")}) {
    EXPECT_EQ(guest("device of " + name).login(name).text("nickname"), name);
  }
}

// The wire's JSON would not carry them, but a session is not to rely on it: a name that lost its
// ill-formed bytes in the trimming would be taken.
TEST(Session, RefusesANicknameOfIllFormedBytes) {
  World world(World::kInMemory, {});
  // Two sessions on one world play the two ports: the key that the account session issues is known
  // to the logic session.
  server::Session account(world, emLogic_AccountServer);
  const Record issued =
      account
          .handle({0, C_AS_LOGIN_X, {{"logintype", 2}, {"accounttype", 2}, {"uniquecode", "a"}}})
          ->front()
          .record;
  // A byte that UTF-8 never uses, two sequences cut short, and an encoded surrogate. The third
  // literal is split because the letters of "Ada" are hexadecimal digits and would otherwise be
  // read as part of the escape.
  for (const char* sent : {"Ada\xff", " Ada\xc3",
                           "\xe2\x80"
                           "Ada",
                           "Ada\xed\xa0\x80"}) {
    server::Session logic(world, emLogic_LoginLS);
    const auto answer = logic.handle({1,
                                      C_LS_LOGIN_LS_X,
                                      {{"key", *issued.text("key")},
                                       {"version", GAME_VERSION},
                                       {"accountname", std::string(sent)}}});
    EXPECT_EQ(answer->front().record.integer("code"), emLoginLS_AccountName) << sent;
  }
}

TEST_F(ServerTest, ClosesIdleConnectionsAndCrowdsFromOneAddress) {
  // The busy player speaks five times within each timeout, so a loaded machine does not close it.
  run({"--idle-timeout=2", "--connections-per-address=3"});
  Player idle = join("Idle"), busy = join("Busy");
  // Six pauses of 400 ms make 2.4 s, longer than the timeout of 2 s, so the idle player is dropped
  // while the busy one goes on. Rank 102 follows from a hundred robots and Idle before him.
  for (int i = 0; i < 6; ++i) {
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(busy.listedRanks().back(), 102);
  }
  EXPECT_TRUE(idle.socket.isHungUp());

  std::vector<Socket> crowd;
  // With the busy player these two make three, the most for one address. Connections to both ports
  // count together, so the next is closed.
  crowd.push_back(logic());
  crowd.push_back(account());
  Socket oneTooMany = account();
  EXPECT_TRUE(oneTooMany.isHungUp());
  EXPECT_TRUE(isServed(crowd.back()));
  EXPECT_EQ(busy.listedRanks().back(), 102);

  crowd.clear();
  std::this_thread::sleep_for(100ms);  // for the server to see them go
  Socket next = account();
  EXPECT_TRUE(isServed(next));
}

// What a peer has only announced costs the server nothing, and a reply that has gone out no more.
TEST_F(ServerTest, HoldsNoMoreMemoryThanPeersHaveSent) {
  // In a build with the address checker, its quarantine would keep every buffer that the server
  // gives back.
  const char* checks = std::getenv("ASAN_OPTIONS");
  // Set before `run`, because the program takes over the environment at its start. The new setting
  // goes after any that were there, since the last one given wins.
  setenv("ASAN_OPTIONS",
         (checks ? checks + std::string(":") : "").append("quarantine_size_mb=0").c_str(), 1);
  run();
  constexpr int kAddresses = 8, kEach = 50, kPeers = kAddresses * kEach;
  // Each accepted connection is an open file of the server's, so their number tells when all have
  // been accepted. It gives up after about five seconds and leaves the verdict to the caller.
  const auto awaitFiles = [&](std::ptrdiff_t count) {
    for (int i = 0; i < 500 && process->openFiles() < count; ++i) {
      std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(200ms);  // for the server to read what they sent
  };
  const std::ptrdiff_t files = process->openFiles();
  const double before = process->residentKibibytes();
  std::vector<Socket> announcers;
  for (int n = 1; n <= kAddresses; ++n) {
    // The peers are spread over several loopback addresses because the server limits the
    // connections from one address.
    const std::string from = "127.0.6." + std::to_string(n);
    for (int i = 0; i < kEach; ++i) {
      announcers.push_back(Socket::connect(address().accountPort, from.c_str()));
      // Only a frame's length, with none of the body that it announces. The explicit count of 4 is
      // needed because the literal starts with a zero byte, where a plain C string would end.
      announcers.back().write(std::string("\0\1\0\0", 4));
    }
  }
  awaitFiles(files + kPeers);
  // Below 16 KiB for each of 400 peers, 6400 KiB in all.
  EXPECT_LT(process->residentKibibytes() - before, kPeers * 16);

  Player player = join("Ada");
  const Message large{1, C_LS_GET_RANK_X, {{"padding", std::string(65'000, ' ')}}};
  ASSERT_GT(wire::encode(large)->size(), 65'000u);
  // A new starting point: the announcers are still connected, and their memory must not count
  // against the players.
  const double afterAnnouncers = process->residentKibibytes();
  std::vector<Player> players;
  for (int i = 0; i < 100; ++i) {
    const std::string from = "127.0.7." + std::to_string(i / 50 + 1);
    players.push_back({Socket::connect(address().logicPort, from.c_str()), player.key});
    EXPECT_EQ(players.back().login().integer("code"), emLoginLS_Success);
    players.back().socket.send(large);
    EXPECT_TRUE(players.back().socket.receive());
  }
  // Each player sent over 65,000 bytes, so buffers kept after the reply would come to about 6,350
  // KiB. The limit is 1,600.
  EXPECT_LT(process->residentKibibytes() - afterAnnouncers, 100 * 16);
}

TEST_F(ServerTest, ClosesOneConnectionBeyondItsMost) {
  run({"--max-connections=4"});
  std::vector<Socket> crowd;
  // Each comes from another address, so only the limit on the total can refuse the fifth. That one
  // tries the logic port, which shows that the limit spans both ports.
  for (const char* from : {"127.0.7.1", "127.0.7.2", "127.0.7.3", "127.0.7.4"}) {
    crowd.push_back(Socket::connect(address().accountPort, from));
    EXPECT_TRUE(isServed(crowd.back()));
  }
  Socket oneTooMany = Socket::connect(address().logicPort, "127.0.7.5");
  EXPECT_TRUE(oneTooMany.isHungUp());
  crowd.pop_back();
  std::this_thread::sleep_for(100ms);  // for the server to see it go
  Socket next = account();
  EXPECT_TRUE(isServed(next));
}

// A network of the process's own while this lives, whose loopback also has these IPv6 addresses.
// Only root may make one.
class OwnNetwork {
 public:
  explicit OwnNetwork(std::initializer_list<const char*> addresses)
      : home_(open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)) {
    // On failure `isMade_` stays false, the thread stays in its old network and the caller is to
    // skip the test.
    if (home_ < 0 || unshare(CLONE_NEWNET) != 0) return;
    isMade_ = true;
    const int control = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    // A new network's loopback is down. The flags are read first so that setting IFF_UP keeps the
    // others.
    EXPECT_EQ(ioctl(control, SIOCGIFFLAGS, &loopback), 0);
    loopback.ifr_flags |= IFF_UP;
    EXPECT_EQ(ioctl(control, SIOCSIFFLAGS, &loopback), 0);
    for (const char* address : addresses) {
      // A prefix of 128 bits gives the interface this one address and no range around it.
      in6_ifreq request{.ifr6_prefixlen = 128,
                        .ifr6_ifindex = static_cast<int>(if_nametoindex("lo"))};
      EXPECT_EQ(inet_pton(AF_INET6, address, &request.ifr6_addr), 1);
      EXPECT_EQ(ioctl(control, SIOCSIFADDR, &request), 0) << address;
    }
    close(control);
  }
  ~OwnNetwork() {
    // The file opened at the start still refers to the old network and is the way back, so it is
    // closed only after the switch.
    if (isMade_) setns(home_, CLONE_NEWNET);
    if (home_ >= 0) close(home_);
  }
  bool isMade() const { return isMade_; }

 private:
  int home_;
  bool isMade_ = false;
};

TEST_F(ServerTest, CountsAnIPv6HostByItsSlash64AndAnIPv4OneByItsAddress) {
  // Must come before `start`: a socket belongs to the network in which it was made, and the server
  // from the fixture's constructor listens in the old one.
  const OwnNetwork network({"2001:db8::1", "2001:db8::2", "2001:db8:0:1::1"});
  if (!network.isMade()) GTEST_SKIP() << "only root may make a network of its own";
  start({.listen = {"::", 0, 0}, .connectionsPerAddress = 2});
  // Three from one /64 and one from another; then IPv4 peers, which a server that listens on both
  // kinds sees in IPv6's form.
  const std::pair<const char*, bool> peers[] = {
      {"2001:db8::1", true},     {"2001:db8::2", true}, {"2001:db8::1", false},
      {"2001:db8:0:1::1", true}, {"127.0.0.1", true},   {"127.0.0.1", true},
      {"127.0.0.2", true},       {"127.0.0.1", false},
  };
  std::vector<Socket> crowd;
  for (const auto& [from, served] : peers) {
    const bool isV6 = std::string_view(from).find(':') != std::string_view::npos;
    crowd.push_back(Socket::connect(address().accountPort, from, isV6 ? "::1" : "127.0.0.1"));
    EXPECT_EQ(isServed(crowd.back()), served) << from << " as peer " << crowd.size();
  }
}

TEST(AddressGroup, CountsIPv4ByItsAddressAndIPv6ByItsSlash64) {
  // An IPv6 address keeps its first 64 bits, so ::1 becomes "::". An IPv4 address in IPv6's form
  // is turned back first; otherwise all such peers would fall into the one group "::".
  const std::pair<const char*, const char*> cases[] = {
      {"127.0.6.1", "127.0.6.1"},
      {"203.0.113.9", "203.0.113.9"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::"},
      {"2001:db8:1:2::1", "2001:db8:1:2::"},
      {"2001:db8:1:3::1", "2001:db8:1:3::"},
      {"::1", "::"},
      {"::ffff:203.0.113.9", "203.0.113.9"},
  };
  for (const auto& [address, group] : cases) {
    EXPECT_EQ(server::addressGroup(asio::ip::make_address(address)).to_string(), group) << address;
  }
}

// The real program, stopped after `seconds` if it starts after all: its exit status and what it
// said.
std::pair<int, std::string> runServer(const std::string& options, int seconds = 10,
                                      const std::string& as = "",
                                      const std::filesystem::path& in = ".") {
  // `as` is put directly before the program and so must end in a space; it can name a command that
  // runs the program under other conditions. Errors are merged into the output, so tests can look
  // for either in one text.
  const std::string command =
      "cd '" + in.string() + "' && timeout -s INT " + std::to_string(seconds) + " " + as +
      (shippedAssetsFolder().parent_path() / "bin/vesk-server").string() + " " + options + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string output;
  for (char line[512]; std::fgets(line, sizeof line, pipe);) output += line;
  // This is the raw status from `pclose`, which `serve` turns into an exit code. When the time
  // runs out, `timeout` itself ends with 124, whatever the program returned.
  return {pclose(pipe), output};
}

// The names in a folder, with the bytes of each file, or where each link leads. Not SQLite's
// index of a log, which any reader writes in.
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> found;
  std::error_code error;
  // With an error code instead of an exception, a folder that cannot be opened counts as empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().string().ends_with("-shm")) continue;
    std::string& seen = found[entry.path().filename().string()];
    // Asked first, because `is_regular_file` follows links and would describe the target instead.
    if (entry.is_symlink()) {
      seen = "a link to " + std::filesystem::read_symlink(entry).string();
    } else if (entry.is_regular_file()) {
      const std::string bytes = readFile(entry).value_or("");
      // The digest stands for the bytes, so that a failed comparison prints a short line instead
      // of a whole database.
      std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
      crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size());
      seen = fmt::format("{} B, sha256 {:02x}", bytes.size(), fmt::join(digest, ""));
    } else {
      seen = "no file";
    }
  }
  return found;
}

// What the program says of options that it cannot take, and that it then does not start, nor make
// anything in its folder, nor where `--data-dir` points, nor where it runs. DIR is the folder of
// the case, which holds a file and two links that lead nowhere.
TEST(ServerOptions, AreRefusedInWordsThatSayWhy) {
  // Holds two ports for as long as the test runs, so that the last two cases find theirs in use.
  const ServerProcess running;
  const std::string taken = std::to_string(running.address.accountPort);
  const std::string counts = "takes a whole number from 1 to 2147483647, not ";
  // Each pair is the options as the shell gets them and a part of the message they must bring. The
  // quotes keep a leading blank or an empty value intact on its way through the shell.
  const std::pair<std::string, std::string> cases[] = {
      {"--idle-timeout=0", "--idle-timeout: " + counts + "\"0\""},
      {"--idle-timeout=0x0", "--idle-timeout: " + counts + "\"0x0\""},
      {"--idle-timeout=soon", "--idle-timeout: " + counts + "\"soon\""},
      {"--idle-timeout=' 5'", "--idle-timeout: " + counts + "\" 5\""},
      {"--max-connections=0x0", "--max-connections: " + counts + "\"0x0\""},
      {"--max-connections=99999999999", "--max-connections: " + counts + "\"99999999999\""},
      {"--connections-per-address=0x0", "--connections-per-address: " + counts + "\"0x0\""},
      {"--accounts-per-address=-1",
       "--accounts-per-address: takes a whole number from 0 to 2147483647, not \"-1\""},
      {"--accounts-per-address=-0x1", "from 0 to 2147483647, not \"-0x1\""},
      {"--account-port=99999",
       "--account-port: takes a whole number from 0 to 65535, not \"99999\""},
      {"--account-port ''", "--account-port: takes a whole number from 0 to 65535, not \"\""},
      {"--logic-port=+9004", "--logic-port: takes a whole number from 0 to 65535, not \"+9004\""},
      {"--listen=localhost", "--listen: takes a numeric address, such as 127.0.0.1, ::1"},
      {"--account-port=9100 --logic-port=9100", "--account-port and --logic-port must differ"},
      {"--account-port=09100 --logic-port=9100", "--account-port and --logic-port must differ"},
      {"--data-dir ''", "--data-dir: expected a folder"},
      {"--data-dir=DIR/notes", "--data-dir: DIR/notes is not a folder"},
      {"--data-dir=DIR/notes/arena", "--data-dir: DIR/notes is not a folder"},
      {"--data-dir=DIR/arena/x", "--data-dir: DIR/arena is a link to DIR/gone, which is not there"},
      {"--data-dir=DIR/loop/arena",
       "--data-dir: DIR/loop is a link to DIR/loop, which leads round a loop of links"},
      {"--account-port=" + taken + " --logic-port=0",
       "the account port " + taken + ": Address already in use"},
      {"--account-port=0 --logic-port=" + taken,
       "the logic port " + taken + ": Address already in use"},
  };
  const auto fill = [](std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("DIR")) != text.npos;) text.replace(at, 3, folder);
    return text;
  };
  for (const auto& [options, said] : cases) {
    const TempFolder folder;
    const std::string dir = folder.path().string();
    ASSERT_TRUE(writeFile(folder / "notes", "not a folder"));
    // The first link's target is never made, and the second points at itself. Each leads to its
    // own message when the data folder lies below it.
    std::filesystem::create_symlink(folder / "gone", folder / "arena");
    std::filesystem::create_symlink(folder / "loop", folder / "loop");
    const auto before = contents(folder.path());
    // Options that do not name a folder get one that does not exist yet. If the program made it
    // before refusing, the comparison below would show "served" as new.
    const std::string given =
        options.starts_with("--data-dir") ? "" : "--data-dir=" + dir + "/served ";
    const auto [status, output] = runServer(given + fill(options, dir), 10, "", folder.path());
    EXPECT_NE(status, 0) << options;
    EXPECT_THAT(output, testing::HasSubstr(fill(said, dir)));
    // Room for the sentence and the folder's name, but not for a page of help after it.
    EXPECT_LT(output.size(), 200u + dir.size()) << output;
    // That a port is taken shows only when the program tries to listen, and by then it may have
    // made its folder.
    if (said.find("in use") == std::string::npos) {
      EXPECT_EQ(contents(folder.path()), before) << options;
    }
  }
}

TEST(ServerOptions, AFewOpenFilesAllowSoManyConnections) {
  const TempFolder folder;
  // `prlimit` sets the soft and the hard limit alike, so the program cannot raise its own. Of the
  // 65 files one is left for a connection. The program does start here, so it is stopped after two
  // seconds.
  const auto [status, output] =
      runServer("--data-dir=" + folder.path().string() + " --account-port=0 --logic-port=0", 2,
                "prlimit --nofile=65:65 ");
  EXPECT_THAT(output, testing::HasSubstr("The system allows 65 open files, so at most 1 "
                                         "connection\nListening on"));
}

// Runs the program on the folder until it stops by itself or has listened for a while.
std::pair<int, std::string> serve(const std::filesystem::path& folder, int seconds = 5) {
  const auto [status, output] =
      runServer("--data-dir=" + folder.string() + " --account-port=0 --logic-port=0", seconds);
  // An exit code, or -1 if a signal ended the command.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Nothing is written, moved or deleted before the file is judged: neither vesk-server nor the
// game's own changes a byte of it or of what lies beside it.
TEST(ServerFile, ThatItCannotUseIsLeftAsItIs) {
  // SQLite's default page size, used below to find the start of a page in the file.
  constexpr std::size_t kPage = 4096;
  // Forty rows of 900 bytes are 36,000 bytes, so the table fills more than the five pages that the
  // damaged cases need. An existing file keeps its journal mode, which lets a case choose WAL
  // beforehand.
  const auto makeDatabase = [](const std::filesystem::path& file, const char* table) {
    sql::Database database(file);
    database.execute(std::string("CREATE TABLE ") + table + " (text BLOB)");
    for (int i = 0; i < 40; ++i) {
      database.execute(std::string("INSERT INTO ") + table + " VALUES (randomblob(900))");
    }
  };
  const std::pair<std::function<void(const std::filesystem::path&)>, std::string> cases[] = {
      {[](const std::filesystem::path& file) {
         // The log and the journal beside it are as much a part of the case: opening the file with
         // SQLite could replay or delete them.
         ASSERT_TRUE(writeFile(file, "x"));
         ASSERT_TRUE(writeFile(file.string() + "-wal", "what a kill left in the log"));
         ASSERT_TRUE(writeFile(file.string() + "-journal", "what a kill left in the journal"));
       },
       "the file is damaged: it is not empty but has no page (1 B)"},
      {[](const std::filesystem::path& file) { ASSERT_TRUE(writeFile(file, "a line of text\n")); },
       "file is not a database"},
      // In a rollback journal's mode, which SQLite would mark in the header as it changed.
      {[&](const std::filesystem::path& file) {
         makeDatabase(file, "ladder");
         std::string bytes = readFile(file).value();
         ASSERT_GT(bytes.size(), 5 * kPage);
         // Byte 16384 is the first of the fifth page and tells its kind. The header on the first
         // page stays whole, so the file still opens as a database and the damage shows only when
         // its pages are checked.
         bytes[4 * kPage] = '\x55';  // no kind of page
         ASSERT_TRUE(writeFile(file, bytes));
       },
       "the file is damaged: "},
      // In WAL mode, with what a kill left in the log: closing would fold it in.
      {[&](const std::filesystem::path& file) {
         {
           // The mode is written into the file, so it still holds when `makeDatabase` opens the
           // file again.
           sql::Database database(file);
           database.execute("PRAGMA journal_mode = WAL");
         }
         makeDatabase(file, "ladder");
         std::string bytes = readFile(file).value();
         bytes[4 * kPage] = '\x55';
         ASSERT_TRUE(writeFile(file, bytes));
         sql::Database killed(file);
         // Without this, closing would move the log into the file and delete it. Now the new table
         // exists only in the log, as after a kill.
         killed.setFoldsLogOnClose(false);
         killed.execute("CREATE TABLE armies (army TEXT)");
       },
       "the file is damaged: "},
      {[&](const std::filesystem::path& file) { makeDatabase(file, "notes"); },
       "it is no file of this server: it holds the table notes, which the server never made"},
      // In WAL mode and closed as it should be: reading it makes a log and its index beside it.
      {[&](const std::filesystem::path& file) {
         {
           sql::Database database(file);
           database.execute("PRAGMA journal_mode = WAL");
         }
         makeDatabase(file, "notes");
       },
       "it is no file of this server: it holds the table notes, which the server never made"},
      {[](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
       "server.sqlite is a folder"},
  };
  for (const auto& [make, said] : cases) {
    const TempFolder folder;
    make(folder / World::kFileName);
    // Taken after `make`, so it includes the logs and journals that the case left there.
    const auto before = contents(folder.path());
    const auto [status, output] = serve(folder.path());
    EXPECT_EQ(status, 1) << said;
    EXPECT_THAT(output, testing::HasSubstr("Cannot serve " + folder.path().string() +
                                           " on 127.0.0.1: " + said));
    EXPECT_EQ(contents(folder.path()), before) << said;

    // The game's own then serves from memory.
    const auto own = server::startOwnServer(folder.path(), {}, Log());
    EXPECT_FALSE(own->isKept()) << said;
    EXPECT_EQ(contents(folder.path()), before) << said;
  }

  // What the server makes, and an empty file, are its own.
  for (const bool isEmpty : {false, true}) {
    const TempFolder folder;
    if (isEmpty) {
      ASSERT_TRUE(writeFile(folder / World::kFileName, ""));
    }
    EXPECT_THAT(serve(folder.path(), 1).second, testing::HasSubstr("Listening on"));
    EXPECT_TRUE(server::startOwnServer(folder.path(), {}, Log())->isKept());
    EXPECT_THAT(serve(folder.path(), 1).second, testing::HasSubstr("Listening on"));
  }
}

// Two servers on one file would each hand out the ranks that they alone know.
TEST(ServerFile, IsServedByOneServerAtATime) {
  const std::string held = ": another server already serves this folder";
  ServerProcess first;
  const std::filesystem::path& folder = first.folder();
  const auto [status, output] = serve(folder);
  EXPECT_EQ(status, 1);
  EXPECT_THAT(output,
              testing::HasSubstr("Cannot serve " + folder.string() + " on 127.0.0.1" + held));
  EXPECT_THAT(output, testing::Not(testing::HasSubstr("Listening")));
  EXPECT_FALSE(server::startOwnServer(folder, {}, Log())->isKept());

  // The system lets go of it when its holder dies.
  first.stop(SIGKILL);
  auto own = server::startOwnServer(folder, {}, Log());
  ASSERT_TRUE(own->isKept());
  EXPECT_THAT(serve(folder).second, testing::HasSubstr(held));
  // The game's own server has to let go first, or the last start would be refused like the one
  // above.
  own.reset();
  EXPECT_THAT(serve(folder, 1).second, testing::HasSubstr("Listening on"));
}

// Of which SQLite would say only that it cannot open its file.
TEST(ServerFile, AFolderThatCantBeWrittenInIsNamed) {
  const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  const std::string program = (shippedAssetsFolder().parent_path() / "bin/vesk-server").string();
  // Root may write anywhere, so the program must run as another user. That user also has to be
  // able to reach and run it, which `test -x` finds out.
  if (geteuid() != 0 || std::system((nobody + "test -x " + program).c_str()) != 0) {
    GTEST_SKIP() << "it takes root, and a program that others may run, to run it as another user";
  }
  using std::filesystem::perms;
  const TempFolder folder;
  const auto arena = folder / "arena";
  std::filesystem::create_directory(arena);
  // The outer folder is opened too, since the other user has to pass through it to reach the
  // arena. Both can be read and entered, but only their owner may write in them.
  for (const auto& path : {folder.path(), arena}) {
    std::filesystem::permissions(path, perms::owner_all | perms::group_read | perms::group_exec |
                                           perms::others_read | perms::others_exec);
  }
  const auto [status, output] = runServer("--data-dir=" + arena.string(), 5, nobody);
  EXPECT_NE(status, 0);
  EXPECT_THAT(output, testing::HasSubstr(": cannot write in the folder: Permission denied"));
  EXPECT_TRUE(std::filesystem::is_empty(arena));
}

TEST(ServerOptions, AnIPv6AddressIsToldAsTheGameTakesIt) {
  const TempFolder folder;
  const auto [status, output] = runServer(
      "--data-dir=" + folder.path().string() + " --listen=::1 --account-port=0 --logic-port=0", 2);
  // A machine without IPv6 cannot listen on ::1, which says nothing about how the address is told.
  if (output.find("Cannot serve") != std::string::npos) GTEST_SKIP() << "no IPv6: " << output;
  // The brackets keep the address's own colons apart from those before the two ports.
  EXPECT_THAT(output, testing::ContainsRegex("Listening on \\[::1\\]:[0-9]+:[0-9]+"));
}

TEST_F(ServerTest, AnAddressMakesSoManyAccountsADayAndLogsInToThemEver) {
  run({"--accounts-per-address=2"});
  EXPECT_EQ(guestLogin("a").integer("code"), emLogin_Success);
  EXPECT_EQ(guestLogin("b").integer("code"), emLogin_Success);
  // The third new device is refused, but the two known ones can still log in below: only new
  // accounts are counted.
  EXPECT_EQ(guestLogin("c"), (Record{{"code", emLogin_Reg_Max}}));
  EXPECT_EQ(guest("a").login("Ada").integer("code"), emLoginLS_Success);
  EXPECT_EQ(guestLogin("b").integer("code"), emLogin_Success);

  // Tested directly, because the day is an argument here and need not pass. With a limit of one, a
  // second account on day 7 is refused, while another address or day 8 starts from nothing.
  server::Registrations registrations(1);
  EXPECT_TRUE(registrations.admit("10.0.0.1", 7));
  EXPECT_FALSE(registrations.admit("10.0.0.1", 7));
  EXPECT_TRUE(registrations.admit("10.0.0.2", 7));
  EXPECT_TRUE(registrations.admit("10.0.0.1", 8));
}

}  // namespace
}  // namespace vesk::test
