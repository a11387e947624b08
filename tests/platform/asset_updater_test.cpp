/*
 * Runs the real updater against an UpdateSite and checks the events it reports, the requests it
 * makes and the files it leaves in use. The Updater fixture ships a manifest for version 1, and
 * attempt runs one update to its last event while it collects the progress. inUse then reads back
 * what is installed, so a test can compare it with the version it expects. The last test leaves
 * the site aside and checks the manifest that ships with the game against the files beside it.
 */
#include "platform/asset_updater.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "base/files.h"
#include "platform/manifest.h"
#include "support/temp_folder.h"
#include "support/update_site.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Fault = UpdateSite::Fault;
using enum UpdateEvent::Kind;

constexpr const char* kVersionFile = "manifests/version.manifest";
constexpr const char* kManifest = "manifests/project.manifest";

const Files kShipped{{"res/a.png", "a1"}, {"res/b.png", "b1"}, {"src/c.json", "c1"}};
const Files kSecond{{"res/a.png", "a2"}, {"res/b.png", "b1"}, {"src/c.json", "c2"}};
// res/b.png is the same in versions 1 and 2, so it isn't installed and the shipped one stays in
// use.
const Files kSecondChanges{{"res/a.png", "a2"}, {"src/c.json", "c2"}};
const Files kThird{{"res/a.png", "a3"}, {"res/b.png", "b1"}, {"src/c.json", "c3"}};

struct Updater : testing::Test {
  Updater() { ship(1, kShipped); }

  void ship(int version, const Files& files) {
    // Here shipped is the manifest file itself. No assets are written, as the updater compares
    // with what the manifest says.
    ASSERT_TRUE(writeFile(folder / "shipped", manifestOf(version, files, site.address())));
  }
  std::unique_ptr<AssetUpdater> start() {
    auto updater = makeAssetUpdater(folder / "shipped", folder / "upd");
    updater->update();
    return updater;
  }
  // Runs a whole attempt and gives its last event.
  UpdateEvent attempt() {
    progress.clear();
    // Drops earlier requests, so that a test sees those of this attempt alone.
    site.takeRequests();
    // The updater belongs to the loop, so it is destroyed before attempt returns and the files are
    // looked at.
    for (const auto updater = start();; std::this_thread::sleep_for(1ms)) {
      while (const auto event = updater->poll()) {
        // Relies on the order of the enumerators: up to AssetProgress they report progress, beyond
        // it they end the attempt.
        if (event->kind > AssetProgress) return *event;
        progress.emplace_back(event->kind, event->percent);
      }
    }
  }
  void installSecond() {
    site.publish(2, kSecond);
    ASSERT_EQ(attempt().kind, Finished);
  }
  // Also takes the requests that come before the awaited one, so they can't be checked afterwards.
  void awaitRequest(const std::string& path) {
    while (std::ranges::count(site.takeRequests(), path) == 0) std::this_thread::sleep_for(1ms);
  }
  // What the game would find ahead of its shipped files.
  Files inUse() const {
    Files files;
    for (const char* top : {"upd/res", "upd/src"}) {
      // With an error code, a missing folder gives an empty walk instead of an exception, so
      // nothing installed means no files.
      std::error_code absent;
      for (const fs::path& file : fs::recursive_directory_iterator(folder / top, absent)) {
        // The walk gives directories such as res/new too; they must not be counted as files.
        if (auto contents = readFile(file))
          files[file.lexically_relative(folder / "upd")] = *contents;
      }
    }
    return files;
  }

  TempFolder folder;
  UpdateSite site;
  std::vector<std::pair<UpdateEvent::Kind, float>> progress;
};

TEST_F(Updater, FetchesWhatDiffersAndThenOnlyAsksForTheVersion) {
  installSecond();
  EXPECT_EQ(inUse(), kSecondChanges);
  EXPECT_THAT(site.takeRequests(), ElementsAre(kVersionFile, kManifest, "res/a.png", "src/c.json"));
  // Two files to fetch: 0 at the start, then 50 and 100 as each is done.
  EXPECT_EQ(progress, (decltype(progress){{VersionProgress, 100},
                                          {ManifestProgress, 100},
                                          {AssetProgress, 0},
                                          {AssetProgress, 50},
                                          {AssetProgress, 100}}));

  EXPECT_EQ(attempt().kind, AlreadyUpToDate);
  EXPECT_THAT(site.takeRequests(), ElementsAre(kVersionFile));
  // A site without a version file counts as having nothing new, not as an error.
  site.spoil(kVersionFile, Fault::Missing);
  EXPECT_EQ(attempt().kind, AlreadyUpToDate);
  EXPECT_EQ(inUse(), kSecondChanges);
}

TEST_F(Updater, ALaterUpdateKeepsWhatItCanAndDropsTheRest) {
  installSecond();
  // This version fails on src/c.json, so nothing of it may remain later, res/abandoned.png
  // included.
  site.publish(3, {{"res/abandoned.png", "x"}, {"src/c.json", "c3"}});
  site.spoil("src/c.json", Fault::Missing);
  ASSERT_EQ(attempt().kind, AssetFailed);

  site.publish(4, {{"res/a.png", "a2"}, {"res/new/d.mp3", ""}, {"src/c.json", "c1"}});
  EXPECT_EQ(attempt().kind, Finished);
  // One download is enough for version 4: a2 is there from version 2, and c1 is what the game
  // shipped with. The empty d.mp3 is still a file to fetch.
  EXPECT_THAT(site.takeRequests(), ElementsAre(kVersionFile, kManifest, "res/new/d.mp3"));
  EXPECT_EQ(inUse(), (Files{{"res/a.png", "a2"}, {"res/new/d.mp3", ""}}));
}

TEST_F(Updater, TakesPlainHttpOnlyFromThisMachine) {
  site.publish(2, kSecond);
  // The last colon is the one before the port, not the one after http.
  const std::string port = site.address().substr(site.address().rfind(':'));
  const auto shipFrom = [&](const std::string& host) {
    ASSERT_TRUE(writeFile(folder / "shipped", manifestOf(1, kShipped, "http://" + host + port)));
  };
  // Host names ignore case, and 127.1 is a short form of 127.0.0.1.
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1"}) {
    shipFrom(host);
    // Once one host has brought version 2, the next finds nothing newer; the request below shows
    // that it was asked all the same.
    EXPECT_THAT(attempt().kind, testing::AnyOf(Finished, AlreadyUpToDate)) << host;
    EXPECT_THAT(site.takeRequests(), testing::Contains(kVersionFile)) << host;
  }
  // These only look local: two go on after the local name, and before an @ stands a user name, not
  // the host.
  for (const char* host : {"vesk.invalid", "127.0.0.1.vesk.invalid", "localhost.vesk.invalid",
                           "127.0.0.1@vesk.invalid"}) {
    shipFrom(host);
    const UpdateEvent event = attempt();
    EXPECT_EQ(event.kind, ManifestNotDownloaded) << host;
    // The name can't be resolved anyway, so the kind alone wouldn't show that the address was
    // refused for its scheme.
    EXPECT_THAT(event.message, testing::HasSubstr("plain http is taken only from this machine"))
        << host;
  }
}

TEST_F(Updater, AFailedUpdateLeavesTheOldFilesInUse) {
  installSecond();
  // The wrong hash case has the right length of two bytes, so only the hash gives it away; the one
  // too long begins with the right bytes.
  const std::tuple<const char*, std::function<void()>, UpdateEvent::Kind> cases[] = {
      {"no manifest", [&] { site.spoil(kManifest, Fault::Missing); }, ManifestNotDownloaded},
      {"cut manifest", [&] { site.spoil(kManifest, Fault::Cut); }, ManifestNotDownloaded},
      {"web page", [&] { site.serve(kManifest, "<html>"); }, ManifestNotParsed},
      {"no hash",
       [&] { site.serve(kManifest, R"({"version":3,"assets":{"res/a.png":{"size":2}}})"); },
       ManifestNotParsed},
      {"no file", [&] { site.spoil("src/c.json", Fault::Missing); }, AssetFailed},
      {"cut file", [&] { site.spoil("src/c.json", Fault::Cut); }, AssetFailed},
      {"wrong hash", [&] { site.serve("src/c.json", "c?"); }, AssetFailed},
      {"too long", [&] { site.serve("src/c.json", "c3 and more"); }, AssetFailed},
  };
  for (const auto& [name, spoil, error] : cases) {
    SCOPED_TRACE(name);
    // Publishes a whole version 3 first, so each case has its own fault and not the one before.
    site.publish(3, kThird);
    spoil();
    const UpdateEvent event = attempt();
    EXPECT_EQ(event.kind, error);
    EXPECT_EQ(event.assetId, error == AssetFailed ? "src/c.json" : "");
    // Version 3 changes res/a.png as well, so a2 here shows that a half-fetched update isn't mixed
    // into the old one.
    EXPECT_EQ(inUse(), kSecondChanges);
  }
}

TEST_F(Updater, CodeAndPathsThatLeaveTheFolderAreRefusedBeforeAnyDownload) {
  for (const std::string path :
       {"../out.png", "res/../../out.png", "/tmp/out.png", "res/..\\\\..\\\\out.png", "res//a.png",
        "res/%2e%2e/out.png", "out.json", "src/game.so", "src/start.sh"}) {
    // The harmless res/a.png isn't fetched either: one bad path refuses the whole update.
    site.publish(2, {{"res/a.png", "a2"}, {path, "x"}});
    EXPECT_EQ(attempt().kind, AssetFailed) << path;
    EXPECT_THAT(site.takeRequests(), ElementsAre(kVersionFile, kManifest)) << path;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "only the manifest";
}

TEST_F(Updater, AKilledGameKeepsItsOldFilesAndGoesOnWhereItWas) {
  installSecond();
  site.publish(3, kThird);
  site.spoil("src/c.json", Fault::Silent);
  // Installing version 2 has asked for src/c.json already; left in the list, that request would
  // end the wait below at once.
  site.takeRequests();
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    // Kept in a variable, so that it goes on working while the child sleeps. The child leaves by
    // _exit, which skips the destructors of its copies of the fixture and the test runner.
    const auto updater = start();
    ::_exit(::sleep(60));
  }
  // By now the killed attempt has got past res/a.png and hangs on the silent file.
  awaitRequest("src/c.json");
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
  EXPECT_EQ(inUse(), kSecondChanges);

  site.spoil("src/c.json", Fault::None);
  EXPECT_EQ(attempt().kind, Finished);
  // res/a.png isn't asked for again, so what was fetched before the kill has been kept.
  EXPECT_THAT(site.takeRequests(), ElementsAre(kVersionFile, kManifest, "src/c.json"));
  EXPECT_EQ(inUse(), (Files{{"res/a.png", "a3"}, {"src/c.json", "c3"}}));
}

TEST_F(Updater, NewerShippedFilesEndAnOldUpdate) {
  installSecond();
  // The shipped files are now newer than the installed version 2, which would hide them if it
  // stayed.
  ship(3, kThird);
  EXPECT_EQ(attempt().kind, AlreadyUpToDate);
  EXPECT_THAT(inUse(), IsEmpty());
}

TEST_F(Updater, ADamagedUpdateIsFetchedAgain) {
  installSecond();
  // The version still matches the site's, so only a look at the files themselves can show that one
  // is gone.
  fs::remove(folder / "upd/src/c.json");
  EXPECT_EQ(attempt().kind, Finished);
  EXPECT_EQ(inUse(), kSecondChanges);
}

TEST_F(Updater, ASilentServerDoesNotHoldUpClosingTheGame) {
  site.publish(2, kSecond);
  site.spoil(kVersionFile, Fault::Silent);
  auto updater = start();
  awaitRequest(kVersionFile);
  const auto before = std::chrono::steady_clock::now();
  // Destroyed in the middle of a request that gets no answer; waiting for one would take too long
  // for the check below.
  updater.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
  EXPECT_THAT(site.takeRequests(), IsEmpty());
}

TEST_F(Updater, WithoutAnAddressNothingIsNewAtOnce) {
  installSecond();
  ASSERT_TRUE(writeFile(folder / "shipped", manifestOf(1, kShipped)));
  // Polled straight after update, with no waiting: value throws if the event isn't there yet.
  EXPECT_EQ(start()->poll().value().kind, AlreadyUpToDate);
  // The installed version 2 goes too, though the shipped manifest is only version 1.
  EXPECT_THAT(inUse(), IsEmpty());
}

TEST_F(Updater, NeedsALocalManifest) {
  fs::remove(folder / "shipped");
  EXPECT_FALSE(start()->isLocalManifestLoaded());
  EXPECT_EQ(attempt().kind, NoLocalManifest);
}

TEST(ShippedManifest, ListsEveryBakedFileAndAnUpdateCouldCarryEach) {
  const fs::path assets = shippedAssetsFolder();
  const auto manifest = Manifest::parse(readFile(assets / kManifest).value_or(""));
  ASSERT_TRUE(manifest);
  // The updater asks for the version file first, so it has to agree with the full manifest.
  EXPECT_EQ(Manifest::parseVersion(readFile(assets / kVersionFile).value_or("")),
            manifest->version);
  EXPECT_TRUE(manifest->assets.contains("res/txzhjW1.ttf"));
  for (const fs::path& file : fs::recursive_directory_iterator(assets)) {
    const std::string path = file.lexically_relative(assets);
    // The manifests describe the assets and aren't listed among them.
    if (fs::is_directory(file) || path.starts_with("manifests/")) continue;
    EXPECT_TRUE(isUpdatablePath(path)) << path;
    // contains comes first, because at throws for a path that isn't listed.
    EXPECT_TRUE(manifest->assets.contains(path) &&
                manifest->assets.at(path).matches(*readFile(file)))
        << path;
  }
}

}  // namespace
}  // namespace vesk::test
