#pragma once

#include <vector>

#include "vesk/edit/map_records.h"
#include "vesk/vesk_public/context.h"

namespace vesk {

class FogModel;
class Sprite;
struct PortState;

// The picture of a map: its ground, places, squad marker and fog, on one layer that the camera
// moves. A code may stand on many cells; what is done to a place is done to all of them.
class Board : Context {
 public:
  static constexpr float kTile = 62;
  static constexpr double kFadeTime = 1.5;

  Board(const Context& context, Node& parent, const MapRecord& map);

  Vec2 GetXYPixPos(Cell cell) const;

  void showFog(const FogModel& fog);
  void showPlace(const PortRecord& port, const PortState& state);
  bool isPlaceVisible(const Id& code) const;
  // Shows a place that has just been hidden once more, and lets it fade.
  void fadeAway(const Id& code);
  void addFire(const Id& code);
  void starAction();

  Node& addSquad(Cell cell);
  void arrowAction(Cell direction);
  // The tutorial's blinking marker, above the fog.
  void showTarget(Cell cell);
  // The portal on the return point, and its swirl on the places that lead there.
  void addReturnMarks(std::optional<Cell> returnPoint);
  void fadeReturnMarks();

  Node& layer;

 private:
  struct Tile {
    Sprite* ground = nullptr;
    Node* place = nullptr;  // holds the place's sprite
    Sprite* fog = nullptr;
    int RESFLAG = -1;  // the fog state that is shown
  };

  void addRim();
  void DrawMap();
  void addSwirl(Node& parent);
  void sparkle(Sprite& spark, Vec2 around);
  std::span<Sprite* const> spritesOf(const Id& code) const;

  const MapRecord& map_;
  Node& m_MapBg;
  Node& m_BuildingLayer;
  Node& m_SpecialLayer;
  Node& m_MapFogLayer;
  std::vector<Tile> tiles_;  // in row order
  IdMap<std::vector<Sprite*>> m_PortSprites;
  Node* m_HeroSprite = nullptr;
  Handle<> arrowSpr_;
  Handle<> wizard_tag_;
  Handle<> portal_;
};

}  // namespace vesk
