/*
 * Checks in which order the handlers of an event run, and what a running handler may do to the
 * bus. Handlers append to one string, which thus records who ran and when.
 */
#include "vesk/Vesk_eventMgr/event_mgr.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using enum Vesk_Events;

TEST(EventBus, AReplacedHandlerKeepsItsKeysTurn) {
  Vesk_EventMgr bus;
  std::string calls;
  bus.registerHandler<UpdateInfos>("first", [&] { calls += "old "; });
  bus.registerHandler<UpdateInfos>("second", [&](const auto& line) { calls += line.str; });
  bus.registerHandler<UpdateInfos>("first", [&] { calls += "new "; });
  bus.fire<UpdateInfos>({"line"});
  bus.fire<playMapMusic>();
  EXPECT_EQ(calls, "new line");

  calls.clear();
  bus.setReversed(true);
  bus.fire<UpdateInfos>({"line"});
  EXPECT_EQ(calls, "linenew ");
}

TEST(EventBus, HandlersMayFireAndRemoveWhileTheyRun) {
  Vesk_EventMgr bus;
  std::string calls;
  // The captured tail is read after the handler has removed itself, so its captures must outlive
  // the removal.
  bus.registerHandler<UpdateMapInfo>("a", [&, tail = std::string(40, '.')] {
    bus.fire<playMapMusic>();
    bus.unregisterByKey("a");
    bus.unregister(UpdateMapInfo, "b");
    calls += "a" + tail.substr(39);
  });
  bus.registerHandler<playMapMusic>("a", [&] { calls += "nested "; });
  bus.registerHandler<UpdateMapInfo>("b", [&] { calls += "b"; });
  bus.registerHandler<UpdateMapInfo>("c", [&] { calls += "c"; });
  bus.fire<UpdateMapInfo>();
  EXPECT_EQ(calls, "nested a.c");
  // Key "a" is gone from both events and "b" from its one, which leaves "c".
  EXPECT_EQ(bus.handlerCount(), 1u);
}

}  // namespace
}  // namespace vesk
