#pragma once

#include "vesk/xui/xui.h"

namespace vesk {

// A scrolling list of rows of one height. Changing the rows keeps the distance from the top.
class RowList : public ScrollView {
 public:
  RowList(Size viewSize, float rowHeight) : ScrollView(viewSize), rowHeight_(rowHeight) {}

  // At the bottom. The row is as wide as the list, and is built with its size first.
  template <class Row = Layer, class... Args>
  Row& addRow(Args&&... args) {
    Row& row = content().add<Row>(Size{width(), rowHeight_}, std::forward<Args>(args)...);
    rows_.push_back(&row);
    stack();
    return row;
  }
  const std::vector<Node*>& rows() const { return rows_; }  // from the top
  // The same rows in another order.
  void arrange(std::vector<Node*> rows);
  void clear();
  void setSpaceBelow(float space);

 private:
  void stack();

  float rowHeight_;
  float spaceBelow_ = 0;
  std::vector<Node*> rows_;
};

// One thing that is asked for, such as "Crystal X5".
struct Cost {
  std::string text;
  bool isEnough = true;
  bool ownLine = false;

  Color color() const { return isEnough ? colors::btn : colors::notEnough; }
};

// Costs side by side, wrapping, with those that want a line of their own below. The block stands
// at the left of the node's rectangle, centred in its height, and shrinks to fit.
class CostLine : public Layer {
 public:
  CostLine(Size size, Xui& xui) : Layer(size), xui_(xui) {}

  void upd(std::vector<Cost> costs);

 private:
  Xui& xui_;
};

// The row of the base's lists; VeskPublic::addListRow makes one.
class ListRow : public Layer {
 public:
  ListRow(Size size, Xui& xui, const ButtonFrames& frames, std::function<void(ListRow&)> onTap);

  // The complete mark in place of the costs, and the button disabled.
  void setComplete(bool complete);
  bool isComplete() const { return haveNode.isVisible(); }
  // The badge on the button's corner, with a number (0 hides it) or a picture.
  void setLevel(int level);
  void setBadge(std::string_view frame);

  MyBtnClass& leftBtn;
  CostLine& costNode;
  Sprite& haveNode;
  Sprite& lvNode;

 private:
  Xui& xui_;
};

}  // namespace vesk
