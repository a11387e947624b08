#pragma once

namespace vesk {

class Node;
struct Context;

// The captains' tavern.
Node& openCaptain(const Context& context);

}  // namespace vesk
