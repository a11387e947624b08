/*
 * Builds the pages around a battle: the prompt, the victory, the defeat and the time door. The
 * prompt leads to `fight`; a victory page opens when the chain reaches its `wingetitem` record, a
 * defeat page straight from the lost battle. From a defeat the player ends the sortie, ends it and
 * goes to the shop, or pays at the time door and returns to the map with the sortie still running.
 * These ways out change the data under a `SaveAction` and take the pages down in `whenKept`, so a
 * refused change leaves them open.
 */
#include <fmt/core.h>

#include <utility>

#include "vesk/event/event_controller.h"
#include "vesk/sdk/analytics.h"

// The screens before and after a battle.
namespace vesk {
namespace {

constexpr Color kLossColor{255, 150, 140};

std::vector<Page::Entry> entriesOf(const Words& words, const std::vector<Loot>& loot) {
  std::vector<Page::Entry> entries;
  for (const auto& [item, amount, bonus] : loot) {
    // An amount of 3 with a bonus of 1 reads "Coins X3 (+1)" in English; the bonus is shown beside
    // the amount, not added to it.
    std::string text = words.join(item->name, fmt::format("X{}", amount));
    if (bonus > 0) text = words.join(text, fmt::format("(+{})", bonus));
    entries.push_back({std::move(text), item->isDrop ? colors::titlemini : colors::special});
  }
  return entries;
}

Page::Entry fallen(const std::string& name, int count) {
  return {name, colors::titlemini, fmt::format("-{}", count), kLossColor};
}

// Gives what stops the sound; leaving the page does too.
Callback playWhileShown(const Context& context, Page& page, std::string_view sound) {
  // The sound starts here, as the capture is initialised, and the callback keeps its id to stop
  // this one effect.
  Callback stop = [&audio = context.engine.audio(), id = context.sounds.play(sound)] {
    audio.stopEffect(id);
  };
  page.root.onExit(stop);
  return stop;
}

}  // namespace

void EventUI::EnterBattle(const EventRecord& event) {
  // `drawVariant` also stores the index that `fight` reads, so the text shown and the monster
  // fought belong together.
  Page& page = init("battlePrompt", event.name, chain.drawVariant(event, random));
  page.addMainButton(words.Battle, [this, &event] {
    screen_.remove();
    bus.fire<Vesk_Events::wizardClose>();
    fight(event);
  });
  page.addLastButton(words.Exit, [this] { giveUp(); });
}

void EventUI::WinGetItem(const EventRecord& event) {
  // Taking the losses empties them, so a second victory page in the same chain shows only what was
  // lost since the first. `nowBattleMonsters` is not emptied and lists the enemies since the
  // entry.
  const Victory victory = outcome_.win(event.item, std::exchange(chain.losses, {}));
  noteRewards(victory.loot);
  Page::Panel losses{.heading = words.BattleDamage, .columns = 3, .whenEmpty = words.NoDead};
  for (const UnitStack& stack : victory.losses) {
    // `at` throws for a unit that the tables lack; so does the monster lookup below.
    losses.entries.push_back(fallen(tables.arms.at(stack.id).name, stack.num));
  }
  Page::Panel enemies{.heading = words.DestroyTheEnemy, .columns = 2, .mostRows = 2};
  for (const Id& id : chain.nowBattleMonsters) {
    const MonsterRecord& monster = sortie_.map().monster.at(id);
    enemies.entries.push_back(fallen(monster.name, monster.num));
  }

  Page& page = init("victory");
  page.addBanner("battle_bg_title.png", words.Victory, colors::title);
  page.addPanel({.heading = words.GetItems,
                 .entries = entriesOf(words, victory.loot),
                 .whenEmpty = words.NoItem});
  page.addPanel(losses);
  page.addPanel(enemies);
  page.addLastButton(words.Confirm, goOn(event));
  playWhileShown(*this, page, "mdead");
}

// `noteBattle` has settled the chain by now, so its rewards are no longer pending. The loot listed
// here is only at stake: this page takes nothing until a button ends the sortie.
void EventUI::battleFail() {
  Page& page = init("defeat");
  page.addBanner("fail_title.png", words.Fail1, kLossColor);
  page.addPanel({.heading = words.LossMaterial,
                 .entries = entriesOf(words, outcome_.lootAtStake()),
                 .columns = 3,
                 .whenEmpty = words.NoItem,
                 .frame = "fail_bg.png"});
  page.addPicture("fail_ad.png");
  page.addText(words.Fail2, colors::title, 26);
  page.addText(words.Fail3, colors::titlemini, 20);
  page.addText(words.Fail4, colors::titlemini, 18);

  const Callback stopSound = playWhileShown(*this, page, "idead");
  page.addSmallButton(-1, words.Exit, [this] {
    const SaveAction action(playerData);
    // Here the loot is lost: the sortie ends keeping only what cannot be dropped. The shop button
    // below passes no such limit.
    sortie_.end(SortieModel::Keep::UndroppableOnly);
    playerData.whenKept([this] { CloseMap(false); });
  });
  page.addSmallButton(0, words.Buy, [this] {
    const SaveAction action(playerData);
    sortie_.end();
    playerData.whenKept([this] {
      CloseMap(true);
      navigator.openBlackshop();
    });
  });
  page.addSmallButton(1, words.TimeDoor, [this, stopSound] {
    // The defeat page stays open under the door, so its exit would not stop the sound yet.
    stopSound();
    TimeDoorUI();
  });

  if (outcome_.needsMiningHint()) veskPublic.showRobot(words.MineralScheduler);
  analytics_.failLevel(levelId(), std::to_string(sortie_.map().MapId));
}

void EventUI::TimeDoorUI() {
  // Opened without `init`, so `screen_` still names the defeat page. Leaving the door therefore
  // uncovers the defeat with its three choices.
  Page& page = Screen::open<Page>(*this, ui.bg, "timeDoor", Backdrop::Box);
  page.addTitle(words.TimeDoor);
  Node& door = page.addPicture("time_door.png");
  xui.addSprite(door, "time_door_swirl.png", door.size().center())
      .runAction(act::repeatForever(act::rotateBy(8, -360)));
  page.addText(words.TimeDoorDesc);

  Node& plate = page.addPicture("event_price.png");
  const std::string& diamond = tables.itemConf.at("diamond").name;
  Text& price =
      xui.addLabel(plate, words.join(diamond, fmt::format("x{}", OutcomeModel::kTimeDoorDiamonds)),
                   colors::desc, 24, plate.size().center());
  // Run once now and again on each `UpdateInfos`, so the price turns from red when the diamonds
  // suffice. The listener is tied to the page, whose label it refers to.
  const auto recolor = [this, &price] {
    price.setColor(outcome_.canPayTimeDoor() ? colors::desc : colors::red);
  };
  recolor();
  listen<Vesk_Events::UpdateInfos>(page.root, recolor);

  // An undone payment leaves the door and the defeat open, to pay again.
  page.addMainButton(words.GetInto, [this, &page] {
    const SaveAction action(playerData);
    const Verdict paid = outcome_.enterTimeDoor();
    // A refused payment returns before the chain or the pages are touched, and only its tip is
    // shown.
    if (!paid) return veskPublic.showTips(paid.tip);
    veskPublic.showLvUpBox(words.FillUpArms);
    // The defeat has settled the chain already; this second call keeps the troops as they stand
    // after the payment. The fallen are not counted twice, as the first call emptied
    // `unkeptLosses`.
    chain.settle();
    playerData.whenKept([this, &page] {
      // The door is removed by hand, and `backToMap` then removes the defeat page through
      // `screen_`.
      page.root.removeFromParent();
      backToMap();
    });
  });
  page.addLastButton(words.Exit, [&page] { page.root.removeFromParent(); });
}

}  // namespace vesk
