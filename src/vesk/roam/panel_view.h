#pragma once

#include <optional>

#include "vesk/edit/ids.h"
#include "vesk/vesk_public/context.h"
#include "vesk/xui/buttons.h"

namespace vesk {

class FogModel;
class SortieModel;

// What lies over the map: its name and figures, the troops, the two buttons and the warning.
class MapPanel : Context {
 public:
  MapPanel(const Context& context, Node& parent, SortieModel& sortie, const FogModel& fog,
           Callback onItemBank, Callback onTransfer);

  void calcMap();

  Node& topNode;
  MyBtnClass* transferBtn = nullptr;

 private:
  void addWarning();
  void addHeader();
  MyBtnClass& addButton(int row, std::string_view icon, std::string caption, Callback cb);
  void pulseWhenBagChanged();
  void listTroops();
  void transferLabNum(Count devices);
  void warnWhenWeak();

  SortieModel& sortie_;
  const FogModel& fog_;
  Node* warnBg_ = nullptr;
  Node* warnLabels_ = nullptr;
  Text* labtanshuodu_ = nullptr;
  Text* labwanchengdu_ = nullptr;
  MyBtnClass* itemBankBtn_ = nullptr;
  Handle<> memberLabsNode_;
  Handle<> deviceCount_;
  std::optional<ItemCounts> itemTb_;  // the bag at the last refresh
  bool isWarn_ = false;
};

}  // namespace vesk
