/*
 * Builds event pages that end in a single closing button. Result and Item have outcome_ apply the
 * gains while the page is being built, so the page reports what has already happened and the
 * button merely moves on through goOn(event). The story page differs: its refill waits until the
 * button is pressed.
 */
#include <fmt/core.h>

#include "vesk/event/event_controller.h"

// What the squad finds without a fight: a yield, supplies, items and stories.
namespace vesk {
namespace {

void addFinds(Page& page, std::vector<Page::Entry> entries) {
  if (entries.empty()) return;
  // Up to three finds keep the full width, four or more share two columns. The count is taken here
  // because the next line moves the entries away.
  const int columns = entries.size() > 3 ? 2 : 1;
  page.addPanel({.entries = std::move(entries), .columns = columns});
}

void addLoot(Page& page, const Words& words, const std::vector<Loot>& loot) {
  std::vector<Page::Entry> entries;
  entries.reserve(loot.size());
  for (const Loot& found : loot) {
    // Loot::bonus is not shown. It is 0 for both callers, since they collect without bonus shares.
    // The colour sets apart the items that a defeat would take.
    entries.push_back({words.join(found.item->name, std::to_string(found.amount)),
                       found.item->isDrop ? colors::titlemini : colors::special});
  }
  addFinds(page, std::move(entries));
}

}  // namespace

void EventUI::Result(const EventRecord& event) {
  Page& page = init("result", event.name, event.desc);
  const PortRecord& port = chain.port();
  if (port.isMine()) addLoot(page, words, outcome_.workMine(port, event.item));
  if (port.type == PortType::Supplystationplace) {
    std::vector<Page::Entry> gains;
    for (const UnitStack& stack : outcome_.resupply(port, random)) {
      // A stack whose id has no row in the table is left off the page, though its soldiers have
      // been added.
      const UnitType* unit = tables.arms.find(stack.id);
      if (unit) gains.push_back({words.join(unit->name, std::to_string(stack.num)), colors::green});
    }
    addFinds(page, std::move(gains));
  }
  page.addLastButton(words.Exit, goOn(event));
}

void EventUI::Item(const EventRecord& event) {
  Page& page = init("item", event.name, event.desc);
  const std::vector<Loot> loot = outcome_.collect(event.item);
  noteRewards(loot);
  addLoot(page, words, loot);
  page.addLastButton(words.Confirm, goOn(event));
}

void EventUI::showStory(const EventRecord& event) {
  Page& page = init("story", Backdrop::None);
  Node& sheet = veskPublic.addStoryPage(&page.root);
  page.addTitle(event.name.empty() ? chain.port().name : event.name);
  const Rect room = page.room();
  Text& text = veskPublic.addStoryText(sheet, event.desc, room.maxY() - 20);
  Xui::playLabel(text.fit(Page::kPanelWidth, room.size.height - 20),
                 [this] { engine.scheduler().setTimeScale(1); });
  // The refill and the step onward share this action. refillSquad opens one of its own, which
  // nests inside it.
  page.addLastButton(words.Confirm, [this, next = goOn(event)] {
    const SaveAction action(playerData);
    outcome_.refillSquad();
    veskPublic.showLvUpBox(words.FillUpArms);
    next();
  });
}

}  // namespace vesk
