#pragma once

#include <functional>

namespace vesk {

struct Client;
struct Context;

// The ranking, and from it the rivals and the fights. The back button closes it and calls `cb`.
void openArena(const Context& context, Client& client, std::function<void()> cb);

}  // namespace vesk
