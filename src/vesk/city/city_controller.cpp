/*
 * Opens the hub and keeps what has to outlast one opening. createUI puts the warehouse capacity in
 * force, goes to an unfinished map or to the hub, and then makes sure that the share picture is on
 * disk. The hub calls back into City: randomTime asks events_ once a second for a visitor, and
 * share ends in shareCallBack, which gives the reward. Purchases and rewards run inside a
 * SaveAction.
 */
#include "vesk/city/city_controller.h"

#include <fstream>
#include <string_view>

#include "base/log.h"
#include "base/memory.h"
#include "vesk/city/hub_view.h"
#include "vesk/city/mining_model.h"
#include "vesk/city/random_event_view.h"
#include "vesk/city/share_model.h"
#include "vesk/vesk_public/screen.h"

namespace vesk {
namespace {

// A PNG from its signature to its end: a full disk or a kill can leave an empty file, or a part.
bool isWholePng(const std::filesystem::path& file) {
  constexpr std::string_view kStart = "\x89PNG\r\n\x1a\n";
  constexpr std::string_view kEnd = "IEND\xae\x42\x60\x82";  // the last chunk, and its checksum
  std::ifstream in(file, std::ios::binary);
  std::string start(kStart.size(), '\0'), end(kEnd.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  // A missing file or one under eight bytes has already failed the first read. The stream then
  // stays failed through the seek and the second read, so testing `in` once at the end is enough.
  in.seekg(-static_cast<std::streamoff>(end.size()), std::ios::end);
  in.read(end.data(), static_cast<std::streamsize>(end.size()));
  return in && start == kStart && end == kEnd;
}

}  // namespace

City::City(const Context& context, HonorModel& honors, ShareKeys shareKeys,
           const std::filesystem::path& dataFolder)
    : Context(context),
      events_(playerData, honors, random),
      shareKeys_(std::move(shareKeys)),
      sharePicture_(dataFolder / "sharePic.png") {}

Handle<> City::createUI() {
  // Has to come before the hub is built, because the hub's mining dot compares the stock with this
  // capacity.
  MiningModel(playerData, sys).initSYS();
  collectGarbage();
  Handle<> hub;
  if (const std::optional<int> unfinished = playerData.player.temp.m_MapId) {
    navigator.openMap(*unfinished);
  } else {
    hub = openHub(*this, *this);
  }
  // An unset step becomes 0, a set one stays. It is done after openHub, so the build of the hub
  // can still find it unset.
  std::optional<int>& oldGuide = playerData.player.wizard.city;
  oldGuide = oldGuide.value_or(0);
  if (!isWholePng(sharePicture_)) screenshot();
  return hub;
}

void City::collectGarbage() {
  // Goes on at openings 6, 11, 16 and so on: each leaves the remainder 1, and the first opening is
  // left out by the second test.
  if (++collectgarbageCount_ % 5 != 1 || collectgarbageCount_ == 1) return;
  const std::size_t before = residentKilobytes();
  releaseFreedMemory();
  log.print("memory in use: {} KB, then {} KB", before, residentKilobytes());
}

Node& City::randomTime(Node& parent) {
  events_.startTimer();
  Node& timer = parent.add();
  timer.runAction(act::repeatForever(act::after(1, [this] {
    // fires() is asked first, so also while a dialog is open; a hit then brings no second visitor.
    if (!events_.fires() || eventDialog_) return;
    if (auto offer = events_.getRandomevents()) randomeventsUI(*offer);
  })));
  if (auto gift = events_.takeGift()) randomeventsUI(*gift);
  return timer;
}

void City::randomeventsUI(const EventOffer& offer) {
  eventDialog_ = openRandomEvent(*this, offer, [this, offer](const ItemCounts& price) {
    SaveAction action(playerData);  // its news waits for it
    const Verdict result = events_.buyRandomevents(offer, price);
    result ? updateInfos(result.tip) : veskPublic.showTips(result.tip);
  });
}

void City::setMusic(std::optional<bool> on) {
  if (on) playerData.sqliteUpdateSetting(kSettingMusic, *on);
  engine.audio().setMusicVolume(getMusic() ? 1 : 0);
}

void City::setSound(std::optional<bool> on) {
  if (on) playerData.sqliteUpdateSetting(kSettingSound, *on);
  engine.audio().setEffectsVolume(getSound() ? 1 : 0);
}

bool City::getMusic() const {
  return playerData.isSwitchOn(kSettingMusic);
}

bool City::getSound() const {
  return playerData.isSwitchOn(kSettingSound);
}

void City::share() {
  if (!shareMenu) return;
  shareMenu->showShareMenu(shareConfig(words, shareKeys_),
                           [this](std::string_view code) { shareCallBack(code); });
}

// A cancel stays silent, and a code other than success shows the failure tip. After a success,
// takeShareReward decides whether there is a reward or just a line that tells the player to come
// back.
void City::shareCallBack(std::string_view code) {
  if (code == kShareCancelled) return;
  if (code != kShareDone) return veskPublic.showTips(words.ShareFail);
  SaveAction action(playerData);
  if (!takeShareReward(playerData)) return updateInfos(words.ShareNextDay);
  const std::string reward =
      words.join(tables.itemConf.at("diamond").name, fmt::format("+{}", kShareReward));
  veskPublic.showTips(reward);
  updateInfos(words.ShareGet + "：" + reward);
}

void City::screenshot() {
  const SpriteFrame* frame = engine.frames().loadPicture("vesk/pic/sharePic.png");
  if (!frame) return log.error("the share picture is missing");
  const auto page = std::make_shared<Node>();
  Sprite& picture = page->add<Sprite>(*frame);
  picture.setAnchor(ap::leftBottom);
  picture.setScale(0.5f);
  // Measured after the scale: a picture of 640 by 960 gives a page of 320 by 480.
  page->setSize(picture.boundingBox().size);
  std::error_code ignored;  // one that may not be read may not be written either
  std::filesystem::remove(sharePicture_, ignored);
  // A failed render is just logged. The next createUI finds no whole picture and tries again.
  if (!engine.renderToPng(*page, sharePicture_)) log.print("the share picture was not saved");
}

}  // namespace vesk
