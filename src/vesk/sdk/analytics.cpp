/*
 * Turns game events into named reports with text parameters and hands them to the channel's
 * plugin. The item and level methods go through report(), which drops what cannot be sent, while
 * the session methods call the plugin directly. A null `plugin_` is the one switch that turns
 * everything off.
 */
#include "vesk/sdk/analytics.h"

namespace vesk {
namespace {

using Parameters = AnalyticsPlugin::Parameters;

Parameters itemChange(const std::string& id, const std::string& type, std::int64_t count,
                      const std::string& reason) {
  // The count is sent as text like the other values, so 5 becomes "5".
  return {{"Item_Id", id},
          {"Item_Type", type},
          {"Item_Count", std::to_string(count)},
          {"Use_Reason", reason}};
}

}  // namespace

// On a desktop a plugin that was passed in is discarded here, so the later checks need to test
// only the pointer.
AnalyticsSDK::AnalyticsSDK(AnalyticsPlugin* plugin, Platform platform)
    : plugin_(isDesktop(platform) ? nullptr : plugin) {
  if (plugin_) plugin_->captureUncaughtErrors();
}

// `function` serves both as the question to supports() and as the name reported, so the two cannot
// differ. `Values` is either a parameter map or a single string.
template <class Values>
void AnalyticsSDK::report(std::string_view function, const Values& values) {
  if (plugin_ && plugin_->supports(function)) plugin_->report(function, values);
}

void AnalyticsSDK::startSession() {
  if (plugin_) plugin_->startSession();
}

void AnalyticsSDK::stopSession() {
  if (plugin_) plugin_->stopSession();
}

void AnalyticsSDK::onUse(const std::string& Item_Id, const std::string& Item_Type,
                         std::int64_t Item_Count, const std::string& Use_Reason) {
  report("onUse", itemChange(Item_Id, Item_Type, Item_Count, Use_Reason));
}

void AnalyticsSDK::onReward(const std::string& Item_Id, const std::string& Item_Type,
                            std::int64_t Item_Count, const std::string& Use_Reason) {
  report("onReward", itemChange(Item_Id, Item_Type, Item_Count, Use_Reason));
}

// The map number is part of the id because different maps can use the same place code.
std::string AnalyticsSDK::levelId(int map, const std::string& place) {
  return "[map" + std::to_string(map) + "]" + place;
}

void AnalyticsSDK::startLevel(const std::string& Level_Id, int Seq_Num) {
  report("startLevel", Parameters{{"Level_Id", Level_Id}, {"Seq_Num", std::to_string(Seq_Num)}});
}

// Sends the bare id instead of a parameter map, so report() is instantiated for a string here.
void AnalyticsSDK::finishLevel(const std::string& Level_Id) {
  report("finishLevel", Level_Id);
}

void AnalyticsSDK::failLevel(const std::string& Level_Id, const std::string& Fail_Reason) {
  report("failLevel", Parameters{{"Level_Id", Level_Id}, {"Fail_Reason", Fail_Reason}});
}

}  // namespace vesk
