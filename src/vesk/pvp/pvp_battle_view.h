#pragma once

namespace vesk {

class Node;
struct ArenaTeam;
struct Context;

// Two armies against each other, on top of `parent`, which covers the screen. It changes nothing in
// the save. When the screen has gone it fires `PVPBattle`, once.
void EnterPvpBattle(const Context& context, Node& parent, const ArenaTeam& own,
                    const ArenaTeam& rival);

}  // namespace vesk
