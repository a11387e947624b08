#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/Vesk_eventMgr/events.h"

namespace vesk {

// The event bus. An event has at most one handler a key. The handlers of one event are called in
// no promised order, so none may rely on another having run before it.
class Vesk_EventMgr {
 public:
  // Calls the handlers in the reverse of the order in which their keys were first registered. For
  // tests that prove nothing relies on an order.
  void setReversed(bool isReversed) { isReversed_ = isReversed; }

  // The handler takes the event's payload, or nothing. It replaces the key's earlier one.
  template <Vesk_Events E, class Handler>
  void registerHandler(std::string_view key, Handler handler) {
    store(E, key, [handler = std::move(handler)](const void* payload) mutable {
      if constexpr (std::is_invocable_v<Handler&>) {
        handler();
      } else {
        handler(*static_cast<const PayloadOf<E>*>(payload));
      }
    });
  }

  // Handlers may fire events and remove handlers; one removed before its turn is not called.
  template <Vesk_Events E>
  void fire(const PayloadOf<E>& payload = {}) {
    dispatch(E, &payload);
  }

  void unregister(Vesk_Events event, std::string_view key);
  void unregisterByKey(std::string_view key);
  void clean() { handler_ = {}; }

  std::size_t handlerCount() const;

 private:
  using Call = std::function<void(const void*)>;
  struct Entry {
    std::string key;
    std::shared_ptr<Call> call;
  };

  void store(Vesk_Events event, std::string_view key, Call call);
  void dispatch(Vesk_Events event, const void* payload);
  std::vector<Entry>& entriesOf(Vesk_Events event) {
    return handler_[static_cast<std::size_t>(event)];
  }

  std::array<std::vector<Entry>, static_cast<std::size_t>(Vesk_Events::End) + 1> handler_;
  bool isReversed_ = false;
};

}  // namespace vesk
