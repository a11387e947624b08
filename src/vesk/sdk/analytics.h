#pragma once

#include <cstdint>
#include <string>

#include "platform/channel_sdk.h"

namespace vesk {

// Reports to the store channel's analytics. Without the plugin, or on a desktop, it does nothing,
// and a report that the plugin does not support is left out.
class AnalyticsSDK {
 public:
  AnalyticsSDK() = default;
  AnalyticsSDK(AnalyticsPlugin* plugin, Platform platform);

  void startSession();
  void stopSession();

  void onUse(const std::string& Item_Id, const std::string& Item_Type, std::int64_t Item_Count,
             const std::string& Use_Reason);
  void onReward(const std::string& Item_Id, const std::string& Item_Type, std::int64_t Item_Count,
                const std::string& Use_Reason);

  // A level is the event chain of a place: "[map1]C1".
  static std::string levelId(int map, const std::string& place);
  void startLevel(const std::string& Level_Id, int Seq_Num);
  void finishLevel(const std::string& Level_Id);
  void failLevel(const std::string& Level_Id, const std::string& Fail_Reason);

 private:
  template <class Values>
  void report(std::string_view function, const Values& values);

  AnalyticsPlugin* plugin_ = nullptr;
};

}  // namespace vesk
