/*
 * Draws a node's children through a mask made of another subtree. The mask is an ordinary child
 * whose own drawing is empty, so the content pass passes over it, while the stencil pass visits
 * its children directly.
 */
#include "engine/clipping_node.h"

#include "engine/canvas.h"

namespace vesk {
namespace {

// A child like any other, so that its actions run, but not drawn with the content.
class Stencil : public Node {
  void drawTree(Drawing&, const Transform&, Color) override {}
};

void cover(const Node& node, const Transform& world, std::optional<Rect>& box) {
  // A node without a size adds nothing itself, but its children still count.
  if (const Rect own{{}, node.size()}; !own.empty()) {
    box = world.apply(own).united(box.value_or(world.apply(own)));
  }
  for (const auto& child : node.children()) cover(*child, world * child->toParent(), box);
}

}  // namespace

Node& ClippingNode::stencil() {
  if (!stencil_) stencil_ = add<Stencil>();
  return *stencil_;
}

void ClippingNode::drawTree(Drawing& drawing, const Transform& world, Color inherited) {
  // Until stencil() is first called, the children show unclipped.
  if (!stencil_) return Node::drawTree(drawing, world, inherited);
  const Transform stencilWorld = world * stencil_->toParent();
  std::optional<Rect> box;
  cover(*stencil_, stencilWorld, box);
  drawing.canvas.stencilled(
      box.value_or(Rect{}), mode_, [&] { Node::drawTree(drawing, world, inherited); },
      [&] {
        for (const auto& shape : stencil_->children()) visit(*shape, drawing, stencilWorld, {});
      });
}

}  // namespace vesk
