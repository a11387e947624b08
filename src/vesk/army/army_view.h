#pragma once

namespace vesk {

class Node;
struct Context;

// The military base.
Node& openArmy(const Context& context);

}  // namespace vesk
