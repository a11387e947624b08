#pragma once

namespace vesk {

class City;
struct Context;

// The switches for music and effects, over the hub.
void settingUI(const Context& context, City& city);

}  // namespace vesk
