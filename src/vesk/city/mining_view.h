/*
 * Declares the call that opens the mining screen and returns its root.
 */
#pragma once

namespace vesk {

class Node;
struct Context;

Node& miningUI(const Context& context);

}  // namespace vesk
