#pragma once

#include "vesk/talenttrees/talenttrees_model.h"
#include "vesk/vesk_public/vesk_public.h"

namespace vesk {

// One talent on the canvas.
class TalentNode : public Sprite {
 public:
  TalentNode(Xui& xui, const Talent& conf, Callback onDelete);

  void show(TalentState state, bool isSelected);
  // The shown cross takes every touch that begins on it, also where it juts out of the talent.
  bool crossTakes(Vec2 point) const {
    return deleteBtn_.isEnable() && deleteBtn_.containsWorldPoint(point);
  }

 private:
  Xui& xui_;
  const Talent& conf_;
  Sprite& halo_;
  Sprite& icon_;
  Sprite& padlock_;
  Sprite& arrow_;
  Text& lab_;
  MyBtnClass& deleteBtn_;
};

// The line from a talent to one of its children.
class TalentLine : public Scale9Sprite {
 public:
  TalentLine(Xui& xui, Vec2 from, Vec2 to);

  void showLineBlue(bool isBlue) { lineBlue_.setVisible(isBlue); }
  void lineBlueAction();  // the blue spreads from the middle

 private:
  Node& lineBlue_;
};

}  // namespace vesk
