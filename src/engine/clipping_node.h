#pragma once

#include "engine/backend.h"
#include "engine/node.h"

namespace vesk {

// Shows its children only where the stencil has pixels, or only where it has none. For a plain
// rectangle Node::setClipsToBounds is much cheaper.
class ClippingNode : public Node {
 public:
  explicit ClippingNode(StencilMode mode = {}) : mode_(mode) {}

  // What is added to this node gives the shape, in the clipping node's coordinates.
  Node& stencil();

 private:
  void drawTree(Drawing& drawing, const Transform& world, Color inherited) override;

  StencilMode mode_;
  Handle<> stencil_;
};

}  // namespace vesk
