/*
 * Makes five layers once, in the constructor; create then empties those same objects and moves
 * them to the given scene in array order.
 */
#include "vesk/xui/shared_layers.h"

namespace vesk {

SharedLayers::SharedLayers(Size screen)
    : layers_([screen] {
        decltype(layers_) layers;
        for (auto& layer : layers) layer = std::make_shared<Layer>(screen);
        return layers;
      }()) {}

void SharedLayers::create(Node& scene) {
  for (const auto& layer : layers_) {
    layer->removeFromParent();
    layer->removeAllChildren();
    scene.addChild(layer);
  }
}

}  // namespace vesk
