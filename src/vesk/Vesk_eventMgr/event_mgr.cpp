/*
 * Keeps a list of keyed handlers for each event and calls them from a snapshot, looking each key
 * up again before its turn. That is what lets a handler register, replace or remove handlers while
 * an event is being delivered.
 */
#include "vesk/Vesk_eventMgr/event_mgr.h"

#include <algorithm>

namespace vesk {

void Vesk_EventMgr::store(Vesk_Events event, std::string_view key, Call call) {
  auto& entries = entriesOf(event);
  auto entry = std::ranges::find(entries, key, &Entry::key);
  if (entry == entries.end()) entry = entries.insert(entry, {std::string(key)});
  // A new object, not an assignment into the old one, which may be running at this moment. A
  // replaced handler keeps its key's place.
  entry->call = std::make_shared<Call>(std::move(call));
}

void Vesk_EventMgr::dispatch(Vesk_Events event, const void* payload) {
  const auto& entries = entriesOf(event);
  std::vector turns(entries);
  if (isReversed_) std::ranges::reverse(turns);
  for (const Entry& turn : turns) {
    // A replaced handler runs in its new form. A key first added during this delivery isn't in
    // `turns` and waits for the next one.
    const auto entry = std::ranges::find(entries, turn.key, &Entry::key);
    if (entry == entries.end()) continue;
    const auto call = entry->call;  // outlives its own removal
    (*call)(payload);
  }
}

void Vesk_EventMgr::unregister(Vesk_Events event, std::string_view key) {
  std::erase_if(entriesOf(event), [&](const Entry& entry) { return entry.key == key; });
}

void Vesk_EventMgr::unregisterByKey(std::string_view key) {
  for (std::size_t event = 0; event < handler_.size(); ++event) {
    unregister(static_cast<Vesk_Events>(event), key);
  }
}

std::size_t Vesk_EventMgr::handlerCount() const {
  std::size_t count = 0;
  for (const auto& entries : handler_) count += entries.size();
  return count;
}

}  // namespace vesk
