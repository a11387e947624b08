/*
 * Draws the open map as stacked layers and keeps the sprites it must change later. The constructor
 * makes the sprites for all cells at once; after that showFog() and showPlace() only switch
 * pictures and visibility. Places are found by their code, and one place may own several sprites.
 * The squad has to be added before an arrow can be shown, because the arrow hangs on it.
 */
#include "vesk/roam/board_view.h"

#include <numbers>

#include "engine/engine.h"
#include "vesk/roam/fog_model.h"
#include "vesk/roam/place_state_model.h"
#include "vesk/xui/xui.h"

namespace vesk {
namespace {

// Marks the fade of a place, so that showPlace() can stop it and isPlaceVisible() can tell that
// the place is on its way out.
constexpr int kFadeTag = 1;
constexpr float kArrowDistance = 80;

// Every cell shows the same ground; a shade of its own keeps that from looking stamped.
Color shadeOf(int cellNumber) {
  // Seeded with the cell's number, so a cell gets the same shade each time the map is drawn.
  const auto level = static_cast<std::uint8_t>(Random(cellNumber).between(240, 255));
  return {level, level, level};
}

}  // namespace

// The layers are stacked as they are added: ground, places, special marks, fog on top. C++
// initialises members in the order of their declaration, so that order, not this list, has to stay
// the same.
Board::Board(const Context& context, Node& parent, const MapRecord& map)
    : Context(context),
      layer(xui.addNode(parent, sys.center, {map.width() * kTile, map.height() * kTile})),
      map_(map),
      m_MapBg(layer.add()),
      m_BuildingLayer(layer.add()),
      m_SpecialLayer(layer.add()),
      m_MapFogLayer(layer.add()) {
  layer.setKey("mapLayer");
  DrawMap();
  addRim();
}

// Cells count from 1 with y going down, while pixels count from 0 with y going up. Cell {1, 1}
// lies half a tile from the left edge and half a tile below the top.
Vec2 Board::GetXYPixPos(Cell cell) const {
  return {(cell.x - 0.5f) * kTile, layer.height() - (cell.y - 0.5f) * kTile};
}

void Board::DrawMap() {
  for (int y = 1; y <= map_.height(); ++y) {
    for (int x = 1; x <= map_.width(); ++x) {
      const Vec2 at = GetXYPixPos({x, y});
      // Tiles are stored row by row. showFog() finds them again by cellNumber() - 1, so the
      // numbering must follow these two loops.
      Tile& tile = tiles_.emplace_back();
      tile.ground = &xui.addSprite(m_MapBg, map_.tile, at);
      tile.ground->setColor(shadeOf(map_.cellNumber({x, y})));
      tile.fog = &xui.addSprite(m_MapFogLayer, "0.png", at);
      if (const PortRecord* port = map_.portAt({x, y})) {
        tile.place = &xui.addNode(m_BuildingLayer, at);
        Sprite& sprite = xui.addSprite(*tile.place, kBlankPlace);
        sprite.setKey("place " + port->id);
        // A place that covers several cells gets one sprite in each, which is why the methods
        // below loop over spritesOf().
        m_PortSprites[port->id].push_back(&sprite);
      }
    }
  }
}

// Four strips rather than a 9-slice, whose empty middle would be drawn over the whole map.
void Board::addRim() {
  // Top, right, bottom, left: side i is turned by i * 90 degrees, so the strip on the right, i =
  // 1, is turned by 90. The corners follow the same turn, starting at the top left.
  const Vec2 middle = layer.size().center();
  const std::pair<Vec2, float> sides[] = {{{middle.x, layer.height()}, layer.width()},
                                          {{layer.width(), middle.y}, layer.height()},
                                          {{middle.x, 0}, layer.width()},
                                          {{0, middle.y}, layer.height()}};
  const Vec2 corners[] = {{0, layer.height()}, middle * 2, {layer.width(), 0}, {}};
  for (int i = 0; i < 4; ++i) {
    Sprite& strip = xui.addSprite(layer, "map_rim.png", sides[i].first, ap::centerBottom);
    // The length is set along the strip's own, unturned width, so the strips on the left and right
    // take the height of the map.
    strip.setSize({sides[i].second, strip.height()});
    Sprite& corner = xui.addSprite(layer, "map_rim_corner.png", corners[i], ap::rightBottom);
    for (Sprite* part : {&strip, &corner}) part->setRotation(90.f * static_cast<float>(i));
  }
}

void Board::showFog(const FogModel& fog) {
  for (int y = 1; y <= map_.height(); ++y) {
    for (int x = 1; x <= map_.width(); ++x) {
      Tile& tile = tiles_[map_.cellNumber({x, y}) - 1];
      const int sum = fog.sum({x, y});
      // Stores the new sum and compares the old one in a single step, so cells whose fog has not
      // changed cost nothing more.
      if (std::exchange(tile.RESFLAG, sum) == sum) continue;
      tile.fog->setVisible(sum != FogModel::kClear);
      if (sum != FogModel::kClear) tile.fog->setFrame(xui.frame(std::to_string(sum) + ".png"));
      // Nothing shows through a dark cell, so nothing is drawn under it.
      tile.ground->setVisible(sum != 0);
      // Hides the node that holds the sprite and not the sprite, whose own visibility belongs to
      // showPlace() and fadeAway().
      if (tile.place) tile.place->setVisible(sum != 0);
    }
  }
}

// A code without sprites on this map gives an empty span, so the loops of the callers do nothing.
std::span<Sprite* const> Board::spritesOf(const Id& code) const {
  const auto found = m_PortSprites.find(code);
  return found == m_PortSprites.end() ? std::span<Sprite* const>() : found->second;
}

void Board::showPlace(const PortRecord& port, const PortState& state) {
  for (Sprite* sprite : spritesOf(port.id)) {
    if (sprite->frame().name != state.portPic) sprite->setFrame(xui.frame(state.portPic));
    // A fade still running would go on to hide the place just shown, and one cut short or finished
    // leaves the opacity reduced; hence both are reset.
    sprite->stopAction(kFadeTag);
    sprite->setOpacity(255);
    sprite->setVisible(state.isDrawn());
  }
}

// The sprites of a place are switched together, so the first one speaks for them all. A place that
// is fading already counts as gone.
bool Board::isPlaceVisible(const Id& code) const {
  const auto sprites = spritesOf(code);
  return !sprites.empty() && sprites.front()->isVisible() && !sprites.front()->hasAction(kFadeTag);
}

void Board::fadeAway(const Id& code) {
  for (Sprite* sprite : spritesOf(code)) {
    sprite->setVisible(true);
    // Drops an earlier fade, so that two never run on one sprite.
    sprite->stopAction(kFadeTag);
    sprite->runAction(act::sequence({act::fadeOut(kFadeTime), act::hide()}), kFadeTag);
  }
}

void Board::addFire(const Id& code) {
  for (Sprite* sprite : spritesOf(code)) {
    ParticleSystem& fire =
        xui.addParticle(*sprite, "map_fire", sprite->size().center() - Vec2{0, 10});
    fire.setKey("fire");
    fire.setScale(0.6);
    fire.setRemovesWhenFinished(true);
  }
}

void Board::starAction() {
  for (Sprite* start : spritesOf("S")) {
    const Vec2 middle = start->size().center();
    // After a wait of 4 seconds the mark shows twice for 0.4 seconds with 0.4 between. A round
    // takes 5.2 seconds and ends hidden, so later waits pass with the mark out of sight.
    xui.addSprite(*start, "start_1.png", middle)
        .runAction(act::repeatForever(
            act::sequence({act::delay(4), act::show(), act::delay(0.4), act::hide(),
                           act::delay(0.4), act::show(), act::delay(0.4), act::hide()})));
    sparkle(xui.addSprite(*start, "start_2.png", middle), middle);
  }
}

// Calls itself at the end of each round instead of repeating one action, because each round needs
// a new delay, 0.5 to 3 seconds, and a new spot. The move happens while the spark is faded out.
// `around` stays the same, so the spark never drifts further than 8 from it on either axis.
void Board::sparkle(Sprite& spark, Vec2 around) {
  Random& chance = engine.decorRandom();
  const Vec2 next = around + Vec2{chance.between(-8, 8), chance.between(-8, 8)};
  spark.runAction(act::sequence({act::delay(chance.between(5, 30) / 10.0), act::fadeOut(0.2),
                                 act::delay(0.2), act::place(next), act::fadeIn(0.2),
                                 act::call([this, &spark, around] { sparkle(spark, around); })}));
}

Node& Board::addSquad(Cell cell) {
  // Placed in the layer of the places, so the fog is drawn over the squad.
  m_HeroSprite = &xui.addNode(m_BuildingLayer, GetXYPixPos(cell));
  m_HeroSprite->setKey("squad");
  xui.addSprite(*m_HeroSprite, "cursor1.png");
  xui.addSprite(*m_HeroSprite, "cursor2.png").runAction(act::repeatForever(act::rotateBy(2, 360)));
  return *m_HeroSprite;
}

void Board::arrowAction(Cell direction) {
  arrowSpr_.remove();
  // `direction` counts in cells, with y down, so y is negated. A step up, {0, -1}, becomes {0, 1}
  // and an angle of 0; a step right, {1, 0}, gives 90 degrees.
  const Vec2 heading{direction.x, -direction.y};
  Sprite& arrow = xui.addSprite(*m_HeroSprite, "arrow.png", heading * kArrowDistance);
  arrow.setRotation(std::atan2(heading.x, heading.y) * 180 / std::numbers::pi_v<float>);
  arrow.setOpacity(0);
  arrow.runAction(act::sequence({act::fadeIn(0.2), act::fadeOut(0.2), act::removeSelf()}));
  arrowSpr_ = arrow;
}

void Board::showTarget(Cell cell) {
  wizard_tag_.remove();
  // Goes into the fog layer after the fog's own sprites, so the target also shows on cells still
  // covered.
  wizard_tag_ = xui.addSprite(m_MapFogLayer, "wizard_target.png", GetXYPixPos(cell));
  wizard_tag_->runAction(act::repeatForever(act::sequence({act::fadeIn(0.5), act::fadeOut(0.5)})));
}

void Board::addSwirl(Node& parent) {
  ParticleSystem& swirl = xui.addParticle(parent, "chuansongmen", parent.size().center());
  swirl.setKey("swirl");
  swirl.setScale(0.13);
}

void Board::addReturnMarks(std::optional<Cell> returnPoint) {
  // Removed even when no return point is given, so an empty argument takes the portal away.
  portal_.remove();
  if (returnPoint) {
    portal_ = xui.addSprite(m_SpecialLayer, "chuansongbg.png", GetXYPixPos(*returnPoint));
    addSwirl(*portal_);
  }
  for (const auto& [code, sprites] : m_PortSprites) {
    if (map_.port.at(code).type != PortType::ToTransfer) continue;
    for (Sprite* sprite : sprites) {
      // Clears the swirl of an earlier call, which would otherwise pile up. Anything else hung on
      // the sprite goes too, such as a fire.
      sprite->removeAllChildren();
      addSwirl(*sprite);
    }
  }
}

void Board::fadeReturnMarks() {
  portal_.remove();
  for (const auto& [code, sprites] : m_PortSprites) {
    // Places already hidden or fading are passed over, since fadeAway() would make them visible
    // again and start the fade afresh.
    if (map_.port.at(code).type != PortType::ToTransfer || !isPlaceVisible(code)) continue;
    fadeAway(code);
    for (const Sprite* sprite : sprites) {
      for (const auto& swirl : sprite->children()) {
        // The swirl waits as long as the fade takes and then goes, so it is no longer on the
        // sprite if the place is shown again later.
        swirl->runAction(act::sequence({act::delay(kFadeTime), act::removeSelf()}));
      }
    }
  }
}

}  // namespace vesk
