#pragma once

#include "vesk/edit/map_records.h"
#include "vesk/vesk_public/context.h"

namespace vesk {

class Board;
class MapPanel;
class Roam;

// The guide's part on the map: the first sortie on map 1, and the transfer lesson on map 2.
class MapTutorial : Context {
 public:
  MapTutorial(const Context& context, Roam& roam, Board& board, MapPanel& panel)
      : Context(context), roam_(roam), board_(board), panel_(panel) {}

  // At the opening. An interrupted first sortie resumes even if it made no step.
  void begin();
  // Points at the next target.
  void wizard();
  // After an undone action: points again from what memory holds, with the hand that was shown
  // before it.
  void undone(bool isStepUndone);
  // Whether the squad may leave the map; if not, the player is told why.
  bool wizardIsClose();
  void forceDelivery();

 private:
  bool isGuiding() const;
  void pointAt(Cell cell);
  void sayOnce(bool& wasSaid, const std::string& text);
  void showHand(Vec2 offset, const std::string& text);
  // Whether a step that way from the squad's cell can be made and comes nearer the goal.
  bool leadsToward(std::optional<Cell> goal, Cell direction) const;

  Roam& roam_;
  Board& board_;
  MapPanel& panel_;
  int wizardWalk_ = 0;
  Handle<> handwalkNum_;
  Handle<> edgeArrow_;
};

}  // namespace vesk
