#pragma once

#include "vesk/vesk_public/vesk_public.h"

namespace vesk {

struct CommanderConf;

// How the tavern and the fortress show a commander.

inline constexpr float kCommanderRowHeight = 100;

std::string abilityLine(const Words& words, const CommanderConf& commander);

// Name, squad size, grade, ability and an info button; `haveNode` is the check mark.
ListRow& addCommanderRow(const Context& context, RowList& list, const CommanderConf& commander,
                         float abilityWidth, std::function<void(ListRow&)> onTap);

struct CommanderDialog {
  std::string confirmText;
  Callback onConfirm;  // the dialog closes afterwards
  bool showShare = false;
  ItemCounts price{};
};
void addCommanderDialog(const Context& context, Node& parent, const CommanderConf& commander,
                        CommanderDialog options);

}  // namespace vesk
