/*
 * Runs the game against a server in memory and follows a player from start to entry. Control
 * passes from the account server, which gives a key, to the logic server, which gives a player id,
 * then to the nickname screen and the save file. Tests bend a stage by replacing a reply, taking a
 * server down, hanging up or preparing the save, and then read screen texts, connection counts and
 * stored data. The driver advances the time, so the expected counts depend on the seconds spent.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/text.h"
#include "engine/edit_box.h"
#include "support/prepared_saves.h"
#include "support/save_sql.h"
#include "support/scripted_channel.h"
#include "support/stage.h"
#include "support/test_tables.h"
#include "vesk/login/nick_name_lib_model.h"
#include "vesk/vesk/online.h"

namespace vesk::test {
namespace {

using server::Session;
using testing::Contains;
using testing::HasSubstr;

const Words& words() {
  return tables().words;
}

EditBox& nicknameBox(Driver& driver) {
  // The cast to a reference throws if the node is no edit box, so the test fails there.
  return dynamic_cast<EditBox&>(driver.byKey("nickname"));
}

// Puts another reply in place of the one to a request of that kind.
void answerWith(Driver& driver, int protocol, int sub, const Session::Answer& instead) {
  // Captured by value, because the server keeps the function after this call ends. It holds until
  // it is replaced or cleared, and a second call drops the first one's reply.
  driver.server().tamper = [=](const Message& request, Session::Answer& answer) {
    if (request.protocol == protocol && request.sub == sub) answer = instead;
  };
}

void begin(Driver& driver) {
  driver.game().Vesk_Main();
  driver.advance(0.2);
}

TEST(Login, ANewPlayerChoosesANicknameOnceAndCredentialsStayOutOfSight) {
  Driver driver({.language = Language::Chinese});
  const Words& words = tables(Edition::Chinese).words;
  begin(driver);
  EXPECT_THAT(driver.sounds().music, Contains("city_bg"));
  const std::string& device = driver.options().deviceId;
  EXPECT_EQ(driver.server().requests.at(0).record, (Record{{"logintype", 2},
                                                           {"savekey", 1},
                                                           {"uniquecode", device},
                                                           {"accounttype", 2},
                                                           {"hduc", device},
                                                           {"hdtp", 1}}));
  // The key from the account server lies in protected storage and is the credential of the second
  // request, which carries no device id.
  const std::string key = driver.secrets->secrets.at("last_login_key");
  EXPECT_EQ(driver.server().requests.at(1).record, (Record{{"key", key}, {"version", "1"}}));

  const auto names = loadNickNameLib(driver.game().paths, Edition::Chinese);
  const std::string first = nicknameBox(driver).text();
  driver.tapText(words.ChangeOne);
  EXPECT_NE(nicknameBox(driver).text(), first);
  EXPECT_THAT(names, Contains(nicknameBox(driver).text()));

  nicknameBox(driver).setText("");
  driver.tapText(words.StartTheJourney);
  EXPECT_TRUE(driver.findKey("toast"));
  // An empty name is refused on the spot: still two requests, so nothing went to the server.
  EXPECT_EQ(driver.server().requests.size(), 2u);

  driver.tapKey("nickname");
  driver.type(std::string(33, 'x'));
  driver.tapText(words.StartTheJourney);
  driver.advance(0.1);
  EXPECT_THAT(names, Contains(nicknameBox(driver).text())) << "too long, so it is asked again";

  nicknameBox(driver).setText(" 星 ");
  driver.tapText(words.StartTheJourney);
  driver.advance(0.1);
  ASSERT_TRUE(driver.hasEntered());
  EXPECT_EQ(driver.server().requests.back().record.text("accountname"), " 星 ") << "as typed";
  EXPECT_EQ(driver.client().info.get_PlayerInfo_NickName(), "星") << "as the server keeps it";
  EXPECT_EQ(driver.game().playerData.dbPath(), driver.saveFile());
  EXPECT_FALSE(driver.game().veskPublic.isLoadingShown());

  // A second store on the same folder reads what really reached the disk.
  const FileSettingsStore settings(driver.folder.path(), driver.log);
  EXPECT_EQ(settings.get<std::int64_t>("last_login_type"), 2);
  EXPECT_FALSE(settings.get("is_hnsdk_login", true));
  EXPECT_FALSE(driver.log.has(key) || driver.log.has(device));
  for (const auto& file : std::filesystem::directory_iterator(driver.folder.path())) {
    EXPECT_THAT(readFile(file).value_or(""), testing::Not(HasSubstr(key))) << file;
  }

  driver.reopen();
  begin(driver);
  EXPECT_TRUE(driver.hasEntered());
}

TEST(Login, KeepsTryingEachSecondUntilBothServersAreUp) {
  Driver driver;
  MemoryServer& server = driver.server();
  server.isAccountUp = server.isLogicUp = false;
  begin(driver);
  driver.advance(3);
  // begin took 0.2 s, so 3.2 s have passed, with attempts at about 0, 1, 2 and 3 seconds.
  EXPECT_EQ(server.accountConnects, 4);

  server.isAccountUp = true;
  answerWith(driver, 0, C_AS_LOGIN_X, std::nullopt);  // killed under the login
  driver.advance(1);
  server.tamper = {};
  driver.advance(3.2);
  // The fifth attempt connects but gets no answer, and the sixth succeeds at about 5 seconds. From
  // there the logic server is tried at about 5, 6 and 7 seconds, which makes 3.
  EXPECT_EQ(server.accountConnects, 6);
  EXPECT_EQ(server.logicConnects, 3);
  EXPECT_TRUE(driver.showsText(words().BeingLogged));
  const std::string named = fillIn(words().ServerUnreachable, "memory:9004");
  EXPECT_TRUE(driver.showsText(named));

  server.isLogicUp = true;
  driver.advance(3);
  EXPECT_EQ(server.logicConnects, 4);
  EXPECT_TRUE(driver.findKey("nickname"));

  // Once the nickname screen is up, a dropped connection must neither close it nor cover it with
  // the notice.
  server.isLogicUp = false;
  server.hangUp();
  driver.advance(4);
  EXPECT_TRUE(driver.findKey("nickname"));
  EXPECT_FALSE(driver.showsText(named)) << "over the nickname screen";
}

TEST(Login, EachAttemptAsksToWaitInTheEditionsOwnWords) {
  for (const auto& [language, wait] :
       {std::pair(Language::English, "Please wait..."), {Language::Chinese, "请稍等..."}}) {
    Driver driver({.language = language});
    driver.server().isAccountUp = false;
    begin(driver);
    // Polled because the overlay may come and go between attempts; the text is sought only within
    // it.
    EXPECT_TRUE(driver.advanceUntil(
        [&] {
          Node* overlay = driver.findKey("loading");
          return overlay && driver.findText(wait, overlay);
        },
        3));
  }
}

TEST(Login, ARefusedAccountIsToldWhyAndGoesNoFurther) {
  const std::pair<emLogin, std::string> cases[] = {
      {emLogin_NoAccount, words().NoAccount}, {emLogin_PswError, words().PswError},
      {emLogin_Forbid, words().Login_Forbid}, {emLogin_Reg_Max, words().Login_Reg_Max},
      {emLogin_Wait, words().Login_Wait},     {emLogin_KeyError, ""}};
  Driver driver;
  for (const auto& [code, tip] : cases) {
    answerWith(driver, 0, C_AS_LOGIN_X, {{{0, AS_C_LOGIN_X, {{"code", code}}}}});
    begin(driver);
    driver.advance(3);
    // A code without a tip leaves the screen bare; the others show the tip and the offer to retry.
    const auto shown =
        tip.empty() ? std::vector<std::string>{} : std::vector{tip, words().TapToRetry};
    EXPECT_EQ(driver.texts(), shown);
  }
  answerWith(driver, 0, C_AS_LOGIN_X, {{{0, 5, {}}, {0, AS_C_SERVER_STOP_X, {}}}});
  begin(driver);
  EXPECT_TRUE(driver.log.has("没有处理字符串"));
  EXPECT_TRUE(driver.showsText(words().BeingLogged));
  driver.server().hangUp();
  driver.advance(3);
  EXPECT_TRUE(driver.texts().empty());
  // One connection for each of the six codes and one for the stop message makes 7: neither a
  // refusal nor a stop is retried by itself, unlike a server that is down.
  EXPECT_EQ(driver.server().accountConnects, std::ssize(cases) + 1);
  EXPECT_EQ(driver.server().logicConnects, 0);
  EXPECT_TRUE(driver.secrets->secrets.empty());
}

TEST(Login, ARefusedVersionIsShown) {
  Driver driver;
  answerWith(driver, 1, C_LS_LOGIN_LS_X, {{{1, LS_C_LOGIN_LS_X, {{"code", emLoginLS_Version}}}}});
  begin(driver);
  EXPECT_EQ(driver.texts(), std::vector{words().VersionRefused});
}

TEST(Login, AnIdThatIsNoPositiveNumberNamesNoFileAndStartsNoSpin) {
  Driver driver;
  // "57" is refused for being text, though it reads as a valid number.
  for (const Record::Value& id : std::vector<Record::Value>{"../x", "57", 0, -1}) {
    answerWith(driver, 1, C_LS_LOGIN_LS_X,
               {{{1, LS_C_LOGIN_LS_X, {{"code", emLoginLS_Success}, {"playerid", id}}}}});
    driver.server().logicConnects = 0;
    begin(driver);
    driver.advance(2.5);
    // 2.7 s with attempts at about 0, 1 and 2 seconds make 3. A success reply with a bad id is
    // thus retried once a second, not in a tight loop.
    EXPECT_EQ(driver.server().logicConnects, 3);
    EXPECT_TRUE(driver.game().playerData.dbPath().empty());
  }
}

TEST(Login, ALostConnectionComesBackAtOnceWithoutEnteringAgain) {
  Driver driver;
  driver.logIn([](PlayerData& save) { saveWizardStep(save, WizardStep::Finished); });
  Game& game = driver.game();
  EXPECT_FALSE(game.sys.isTutorialLocked());
  // Set only after the first entry, so it fires if the reconnection loads the save again.
  game.playerData.onLoaded = [] { ADD_FAILURE() << "entered again"; };
  // A marker on the client: the 101 read later shows that the server's data came anew over the
  // reconnection.
  driver.client().info.set_PlayerInfo_Rank(7);

  game.online->serverConnect.sdk_Active_CloseConnect();  // nothing on a desktop
  driver.advance(0.1);
  EXPECT_EQ(driver.server().logicConnects, 1);

  driver.server().hangUp();
  // 0.1 s is far below the second between failed attempts, so this reconnection does not wait its
  // turn.
  driver.advance(0.1);
  EXPECT_EQ(driver.client().info.get_PlayerInfo_Rank(), 101);
  EXPECT_EQ(driver.server().accountConnects, 1);
}

TEST(Login, AnAccountSdksTokenGoesOnlyToProtectedStorage) {
  Driver driver;
  driver.logIn();
  driver.game().online->bridge.onHNSDK_UserCode("0", "app", "user-code", "7", "the-token");
  EXPECT_EQ(driver.secrets->secrets.at("last_login_hnsdk_token"), "the-token");
  // Read back from disk: the user code is an ordinary setting, the token is not.
  const FileSettingsStore settings(driver.folder.path(), driver.log);
  EXPECT_EQ(settings.get<std::string>("last_login_hnsdk_usercode"), "user-code");
  EXPECT_TRUE(settings.get("is_hnsdk_login", false));
  EXPECT_THAT(*readFile(driver.folder / "settings.json"), testing::Not(HasSubstr("the-token")));
}

TEST(Login, AStagedGameReachesTheArenaOnItsOwnSave) {
  Stage stage;
  stage.connect();
  EXPECT_EQ(stage.client().info.get_PlayerInfo_NickName(), "Tester");
  EXPECT_EQ(stage.playerData().dbPath().filename(), "playerData.db");
  EXPECT_TRUE(stage.texts().empty());
}

TEST(Login, OnlyASaveThatHasNotPassedTheFirstLessonBeginsWithTheCrawl) {
  // Step 1 still begins with the crawl, step 2 does not; with the crawl off, even a save without a
  // step opens the hub.
  const std::tuple<int, bool, bool> cases[] = {
      // stored step (0 for none), the crawl is switched on, the hub opens
      {0, true, false},
      {1, true, false},
      {2, true, true},
      {0, false, true}};
  for (const auto& [step, hasCrawl, opensHub] : cases) {
    SCOPED_TRACE(step);
    Driver driver;
    driver.game().sys.isShowTypeDescription = hasCrawl;
    driver.logIn([step = step](PlayerData& save) {
      // Step 0 stores nothing, which stands for a save without that setting.
      if (step > 0) save.sqliteUpdateSetting(kSettingGuide, true, step);
    });
    EXPECT_EQ(driver.findKey("hub") != nullptr, opensHub);
    driver.frameSeconds = 0.25;
    if (!opensHub) driver.waitForText(words().OpenPower);
  }
}

// Only a missing or empty file starts a new game. Anything else that is not a whole save of this
// game is named on a page that only leads out, in the edition's words, and the file is left byte
// for byte.
TEST(Login, AFileThatIsNoWholeSaveIsReportedAndLeftAlone) {
  // A whole save written by the game itself; several cases below cut it short or change it by SQL,
  // so that the rest of the file stays genuine.
  std::string late;
  {
    Driver maker;
    maker.logIn([](PlayerData& save) { prepareSave(save, Progress::Late); });
    late = readFile(maker.saveFile()).value();
  }
  // late is held by reference and must outlive the cases; change is copied, because its argument
  // may be a temporary.
  const auto lateWith = [&late](const std::string& change) {
    return [&late, change](const std::filesystem::path& file) {
      ASSERT_TRUE(writeFile(file, late));
      SaveSql(file).execute(change);
    };
  };
  const auto bytes = [](const std::string& contents) {
    return
        [contents](const std::filesystem::path& file) { ASSERT_TRUE(writeFile(file, contents)); };
  };
  // The brackets balance, so the JSON is well formed and its depth of 100,000 arrays is what gets
  // refused. Put in place of the last brace, it turns {"a":1} into {"a":1,"deep":[[...]]}.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  const struct {
    std::function<void(const std::filesystem::path&)> make;
    // A pointer to a member, so one case can pick its reason from either edition's words.
    std::string Words::*reason;
    std::string detail;  // what SQLite or the JSON reader said, on a line of its own
  } cases[] = {
      {bytes(std::string(4096, 'x')), &Words::SaveDamaged, "file is not a database"},
      {bytes(late.substr(0, 1)), &Words::SaveDamaged, ""},
      {bytes("x"), &Words::SaveDamaged, ""},
      {bytes(late.substr(0, late.size() - 168)), &Words::SaveDamaged, "*** in database main ***"},
      {[](const auto& file) {  // another program's
         SaveSql(file).execute("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine')");
       },
       &Words::SaveNotOurs, ""},
      {lateWith("DROP TABLE player"), &Words::SaveNotOurs, ""},
      {lateWith("DELETE FROM player"), &Words::SaveNoRecord, ""},
      {lateWith("ALTER TABLE arms RENAME COLUMN num TO count"), &Words::SaveDamaged,
       "no such column: num"},
      {lateWith("UPDATE player SET value = substr(value, 1, length(value) - 1) || ',\"deep\":" +
                deep + "}'"),
       &Words::SaveBadRecord, ""},
      {[](const auto& file) { ASSERT_TRUE(std::filesystem::create_directory(file)); },
       &Words::SaveIsFolder, ""},
      {[](const auto& file) {  // a link into a folder that is gone
         std::filesystem::create_symlink(file.parent_path() / "gone" / "save.db", file);
       },
       &Words::SaveCannotOpen, "No such file or directory"},
  };
  for (const Language language : {Language::English, Language::Chinese}) {
    const Words& words =
        tables(language == Language::Chinese ? Edition::Chinese : Edition::English).words;
    for (std::size_t at = 0; at < std::size(cases); ++at) {
      SCOPED_TRACE(at);
      const auto& [make, reason, detail] = cases[at];
      Driver driver({.language = language});
      const std::filesystem::path file = driver.saveFile();
      make(file);
      const auto before = readFile(file);
      begin(driver);
      // The login itself passes; the failure shows on entry, after this tap.
      driver.tapText(words.StartTheJourney);
      driver.waitForText(words.LoadFailed);
      const std::string page = fillIn(words.LoadFailedDesc, file.string(), words.*reason);
      // Without a detail the whole text must equal the page, so an unexpected extra line fails
      // too.
      if (detail.empty()) {
        EXPECT_EQ(driver.byText(page).text(), page);
      } else {
        EXPECT_TRUE(driver.showsText(page + "\n" + detail));
      }
      EXPECT_EQ(driver.log.takeErrors().size(), 1u);
      EXPECT_TRUE(driver.game().ui.bg.children().empty());
      EXPECT_TRUE(driver.game().ui.wizard.children().empty());
      EXPECT_EQ(readFile(file), before);
      // Equal contents do not tell a folder from a file, so the kind of entry is checked as well.
      EXPECT_EQ(std::filesystem::is_directory(file), reason == &Words::SaveIsFolder);
    }
  }
}

TEST(Login, AChannelGatesEntryRestartsOnLogoutAndEndsTheGame) {
  using Result = UserPlugin::Result;
  // Gives the same "phone" to each Android call; the server then knows the account by that word.
  struct PhoneBridge : NativeBridge {
    std::string GetUUID() override { return ""; }
    std::string GetDomainIP(const std::string&) override { return ""; }
    void OpenWinUrl(const std::string&) override {}
    Answer callAndroid(std::string_view, const AndroidArgument&, AndroidResult) override {
      return "phone";
    }
    Answer callIos(std::string_view, const std::optional<std::string>&) override { return {}; }
  };
  ScriptedChannel channel;
  Driver driver({.platform = Platform::Android,
                 .channelSdk = &channel,
                 .bridge = std::make_shared<PhoneBridge>()});
  Game& game = driver.game();
  begin(driver);
  channel.report(Result::LoginCancel);
  driver.waitForText("Login failed");
  EXPECT_EQ(driver.server().accountConnects, 0);

  channel.report(Result::LoginSuccess);
  driver.waitForKey("nickname");
  driver.tapText(words().StartTheJourney);
  driver.advance(0.1);
  ASSERT_TRUE(driver.hasEntered());
  EXPECT_EQ(game.sys.dbName, std::to_string(driver.server().idOf("phone")) + ".db");
  // Entry gave 20 diamonds, so 15 remain and must still be there after the logout below.
  game.playerData.addItem("diamond", -5, "test");
  const auto calls = channel.takeCalls();
  EXPECT_THAT(calls, Contains(testing::StartsWith("onReward Item_Count=20 Item_Id=diamond")));
  EXPECT_THAT(calls, Contains(testing::StartsWith("onUse Item_Count=-5 Item_Id=diamond")));

  // On Android this drops the connection and a second one follows at once; on a desktop it does
  // nothing.
  game.online->serverConnect.sdk_Active_CloseConnect();
  driver.advance(0.1);
  EXPECT_EQ(driver.server().logicConnects, 2);

  channel.report(Result::LogoutSuccess);
  driver.advance(0.2);
  EXPECT_TRUE(driver.texts().empty());
  EXPECT_THAT(channel.takeCalls(), Contains("login"));
  // Emptied in memory, so the 15 can only come from loading again.
  game.playerData.item.clear();
  channel.report(Result::LoginSuccess);
  driver.advance(0.2);
  EXPECT_EQ(game.playerData.getItemNum("diamond"), 15);

  // A repeated login report in play must not build a second set of screens.
  const std::size_t nodes = driver.nodeCount();
  channel.report(Result::LoginSuccess);  // through the toolbar, in mid-play
  driver.advance(0.2);
  EXPECT_TRUE(driver.hasEntered());
  EXPECT_EQ(driver.nodeCount(), nodes);

  // Back only asks the channel to exit; the game ends when the channel reports it.
  driver.press(Key::Back);
  EXPECT_EQ(channel.takeCalls().back(), "exit");
  EXPECT_FALSE(game.engine.hasEnded());
  channel.report(Result::ExitPage);
  EXPECT_TRUE(game.engine.hasEnded());
}

}  // namespace
}  // namespace vesk::test
