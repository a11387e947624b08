#pragma once

#include <filesystem>

#include "platform/config.h"
#include "platform/share_menu.h"
#include "vesk/city/random_event_model.h"
#include "vesk/vesk_public/context.h"

namespace vesk {

// What outlasts an opening of the hub: the visitors, the sound switches and sharing.
class City : Context {
 public:
  City(const Context& context, HonorModel& honors, ShareKeys shareKeys,
       const std::filesystem::path& dataFolder);

  // Builds the hub. With a sortie unfinished it opens that map instead, and gives nothing.
  Handle<> createUI();
  // Visitors come for as long as the node that this adds to `parent` is there.
  Node& randomTime(Node& parent);
  void randomeventsUI(const EventOffer& offer);

  // With a value these store it first; then the volume follows the stored switch.
  void setMusic(std::optional<bool> on = {});
  void setSound(std::optional<bool> on = {});
  bool getMusic() const;
  bool getSound() const;

  void share();
  std::unique_ptr<ShareMenu> shareMenu;  // without one, sharing does nothing

 private:
  void shareCallBack(std::string_view code);
  void screenshot();
  void collectGarbage();

  RandomEventModel events_;
  Handle<> eventDialog_;
  ShareKeys shareKeys_;
  std::filesystem::path sharePicture_;
  int collectgarbageCount_ = 0;
};

}  // namespace vesk
