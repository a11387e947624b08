#pragma once

#include <functional>

#include "engine/node.h"

namespace vesk {

struct ArenaTeam;  // battle/sides_model.h
struct Encounter;  // battle/encounter_model.h

// How a screen opens one of another feature. Each opener builds its screen at the centre of
// `ui.bg`; the caller removes its own, or slides to the root that it is given.
class Navigator {
 public:
  using Then = std::function<void()>;

  virtual ~Navigator() = default;

  virtual void openLogin() = 0;
  virtual void openCrawl() = 0;
  // Empty when an unfinished sortie opened its map instead.
  virtual Handle<> openCity() = 0;
  virtual Handle<> openBasic() = 0;
  // With `tTypeShop` the market returns there instead of to the hub.
  virtual Handle<> openBlackshop(Then tTypeShop = {}) = 0;
  virtual Handle<> openTechnology() = 0;
  virtual Handle<> openArmy() = 0;
  virtual Handle<> openCaptain() = 0;
  virtual Handle<> openCastle() = 0;
  virtual void openTalenttrees(Then onClosed) = 0;
  virtual void openArena(Then onClosed) = 0;
  virtual void openMap(int mapId) = 0;
  // The battles open on top of `parent`, which covers the screen, and remove themselves. The one
  // against a rival then fires `PVPBattle`.
  virtual void EnterBattle(Node& parent, const Encounter& encounter) = 0;
  virtual void EnterPvpBattle(Node& parent, const ArenaTeam& own, const ArenaTeam& rival) = 0;
  virtual void share() = 0;
};

}  // namespace vesk
