#pragma once

namespace vesk {

class Node;
struct Context;

// The game-speed and log buttons above every screen. Only in a debug build.
void debugSpeedAndPrintBtn(const Context& context);
// The button that opens the developer panel over the hub.
void debugUI(const Context& context, Node& hub);

}  // namespace vesk
