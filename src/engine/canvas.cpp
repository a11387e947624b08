/*
 * Records a frame as pieces, their vertices and the marks of stencilled parts, compares it with
 * the frame before and draws only the areas that differ. begin() empties the recording, quad(),
 * fan(), clipped() and stencilled() fill it, and finish() works out the areas and replays the
 * recording once for each, gathering pieces into batches. The two recordings then swap places, so
 * this frame becomes the one that the next is compared with.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vesk {
namespace {

// Past this many areas of change the closest are joined, since each costs a pass over the frame.
constexpr std::size_t kMostAreas = 16;
// How far the comparison of two frames looks ahead for what was added or left out.
constexpr std::size_t kLookAhead = 8;

// To the nearest pixel edge, so that areas that share an edge still share it afterwards, with no
// gap and no overlap: 10.6 to 20.4 becomes 11 to 20.
Rect wholePixels(const Rect& area) {
  return Rect::between({std::round(area.minX()), std::round(area.minY())},
                       {std::round(area.maxX()), std::round(area.maxY())});
}

// Rounds outwards, so that a pixel touched in part counts: 10.6 to 20.4 becomes 10 to 21.
Rect pixelsTouched(const Rect& area) {
  return Rect::between({std::floor(area.minX()), std::floor(area.minY())},
                       {std::ceil(area.maxX()), std::ceil(area.maxY())});
}

float areaOf(const Rect& area) {
  return area.size.width * area.size.height;
}

// What joining two areas adds to drawing them apart, in pixels: a pass of its own costs about as
// much as a square of 64 pixels.
float waste(const Rect& a, const Rect& b) {
  constexpr float kPass = 64 * 64;
  // Two squares of 100 with a gap of 10 between them give 21000 - 20000 - 4096, below 0, and are
  // joined; with a gap of 50 it is 904 and they stay apart.
  return areaOf(a.united(b)) - areaOf(a) - areaOf(b) - kPass;
}

// Two areas become one where that costs no more than drawing them apart; and once there are too
// many, so do the two that waste the least.
void addArea(std::vector<Rect>& areas, Rect area) {
  if (area.empty()) return;
  const auto joins = [&](const Rect& other) { return waste(area, other) <= 0; };
  // Each join makes the area larger, so others that were too far off may now be worth joining: the
  // search starts again until none is.
  for (auto other = std::ranges::find_if(areas, joins); other != areas.end();
       other = std::ranges::find_if(areas, joins)) {
    area = area.united(*other);
    areas.erase(other);
  }
  areas.push_back(area);
  if (areas.size() <= kMostAreas) return;
  std::size_t first = 0, second = 1;
  float least = INFINITY;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      if (const float added = waste(areas[i], areas[j]); added < least) {
        std::tie(first, second, least) = std::tuple(i, j, added);
      }
    }
  }
  const Rect joined = areas[first].united(areas[second]);
  // `second` is the larger index, so it goes first; the other way round it would point one too
  // far.
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(first));
  // Added like a new area, since the joined one may now take in others. The list is down to 15 by
  // then, so this can't go deeper.
  addArea(areas, joined);
}

}  // namespace

void Canvas::begin(const Rect& bounds, float pixelScale) {
  now_.screen = wholePixels(bounds);
  now_.whole = {{}, display_.pixelSize()};
  now_.pixelScale = pixelScale;
  now_.vertices.clear();
  now_.pieces.clear();
  now_.marks.clear();
  clip_ = now_.screen;
  pixelScale_ = pixelScale;
  depth_ = 0;
  wholeCovers_ = 0;
}

void Canvas::quad(Texture* texture, Blend blend, const Transform& world, const Rect& area,
                  const Rect& uv, Color color) {
  if (color.a == 0) return;
  // Without blending, a colour that lets something through would cover it.
  if (blend == Blend::Opaque && color.a != 255) blend = Blend::Normal;
  // The corners go round the rectangle, as fan() needs them.
  const std::array<Vertex, 4> corners{{
      {world.apply(Vec2{area.minX(), area.maxY()}), color, {uv.minX(), uv.minY()}},
      {world.apply(Vec2{area.maxX(), area.maxY()}), color, {uv.maxX(), uv.minY()}},
      {world.apply(Vec2{area.maxX(), area.minY()}), color, {uv.maxX(), uv.maxY()}},
      {world.apply(Vec2{area.minX(), area.minY()}), color, {uv.minX(), uv.maxY()}},
  }};
  // Both diagonals are needed: in a square turned by 45 degrees, one of them alone gives a box
  // without width or height.
  const Rect box = Rect::between(corners[0].position, corners[2].position)
                       .united(Rect::between(corners[1].position, corners[3].position));
  if (!shows(box)) return;
  const bool isSolid =
      (!texture && blend == Blend::Normal && color.a == 255) || blend == Blend::Opaque;
  const bool isUpright = world.b == 0 && world.c == 0;
  // Such a quad hides all that lies under it within the screen, so the pieces before it can go
  // before they cost anything in the comparison or the replay.
  if (isSolid && isUpright && clip_.intersection(wholePixels(box)) == now_.screen) {
    // What was drawn before it lies under it: outside any stencilled part, all of it, else what
    // the part drew so far.
    if (depth_ == 0) {
      now_.marks.clear();
      ++wholeCovers_;
    }
    // Inside a stencilled part the last mark tells where the current run of pieces began. Those
    // before it must stay, as the marks hold indices into them.
    const std::size_t from = now_.marks.empty() ? 0 : now_.marks.back().at;
    if (from < now_.pieces.size()) {
      now_.vertices.resize(now_.pieces[from].first);
      now_.pieces.resize(from);
    }
  }
  const std::size_t count = now_.pieces.size();
  fan(texture, blend, corners);
  // fan() records nothing for a quad that is clipped away, and then the last piece is not this
  // one.
  if (isSolid && isUpright && now_.pieces.size() > count) {
    // Rounded inwards, unlike the bounds: a pixel covered in part still shows what is below it,
    // and replay() leaves out what lies under `covers`.
    const Rect inside = Rect::between({std::ceil(box.minX()), std::ceil(box.minY())},
                                      {std::floor(box.maxX()), std::floor(box.maxY())});
    now_.pieces.back().covers = inside.intersection(clip_);
  }
}

// Takes the corners of a convex shape in order, since add() later cuts it into triangles that all
// share the first corner.
void Canvas::fan(Texture* texture, Blend blend, std::span<const Vertex> vertices) {
  Rect box{vertices.front().position, {}};
  for (const Vertex& vertex : vertices) box = box.united({vertex.position, {}});
  const Rect bounds = pixelsTouched(box).intersection(clip_);
  if (bounds.empty()) return;
  // The stamp is noted now, so that a texture updated later makes its piece differ from the one in
  // the last frame. Stamps start at 1, which leaves 0 for plain colour.
  now_.pieces.push_back({{texture, blend, clip_},
                         texture ? texture->stamp() : 0,
                         now_.vertices.size(),
                         vertices.size(),
                         box,
                         bounds});
  now_.vertices.insert(now_.vertices.end(), vertices.begin(), vertices.end());
}

void Canvas::clipped(const Rect& pixels, const std::function<void()>& content) {
  const Rect outer = clip_;
  // A clip can only narrow the one around it; with nothing left the content isn't even called.
  const Rect inner = outer.intersection(wholePixels(pixels));
  if (inner.empty()) return;
  clip_ = inner;
  content();
  clip_ = outer;
}

void Canvas::stencilled(const Rect& stencilPixels, StencilMode mode,
                        const std::function<void()>& content,
                        const std::function<void()>& stencil) {
  // An inverted stencil shows the content wherever the stencil is not, so the part reaches as far
  // as the current clip. If that leaves no area no mark is made, so marks come in complete sets of
  // three.
  clipped(mode.inverted ? clip_ : stencilPixels, [&] {
    mark(Mark::Kind::Content, mode);
    content();
    mark(Mark::Kind::Stencil);
    stencil();
    mark(Mark::Kind::End, mode);
  });
}

void Canvas::mark(Mark::Kind kind, StencilMode mode) {
  if (kind == Mark::Kind::Content) ++depth_;
  if (kind == Mark::Kind::End) --depth_;
  // A mark stands before the piece with this index, which is the next to be recorded.
  now_.marks.push_back({kind, clip_, mode, now_.pieces.size()});
}

bool Canvas::finish(int age) {
  // An age of 0 means that the earlier picture is lost, so all of it counts as changed.
  std::vector<Rect> changed = age > 0 ? changes() : std::vector{now_.whole};
  drawn_.clear();
  if (changed.empty()) {
    // This frame is still the one to compare with next, but earlier_ holds only frames that were
    // drawn and doesn't move on.
    std::swap(last_, now_);
    return false;
  }
  std::vector<Rect> areas = changed;
  // The picture is older than the changes that are kept, so what it lacks can't be told.
  if (age > static_cast<int>(earlier_.size()) + 1) areas = {now_.whole};
  // A picture of age 3 also lacks the two frames before this one, so earlier_[0] and earlier_[1]
  // are added.
  for (int frame = 0; frame < age - 1 && frame < static_cast<int>(earlier_.size()); ++frame) {
    for (const Rect& area : earlier_[frame]) addArea(areas, area);
  }
  float covered = 0;
  for (const Rect& area : areas) covered += areaOf(area);
  // The areas seldom overlap, so drawing them apart saves pixels until they almost fill the screen.
  if (covered > 0.9f * areaOf(now_.whole)) areas = {now_.whole};
  for (const Rect& area : areas) replay(area);
  drawn_ = std::move(areas);
  std::swap(last_, now_);
  // The oldest entry comes to the front and is overwritten with what this frame itself changed,
  // not with the wider areas that were drawn.
  std::ranges::rotate(earlier_, earlier_.end() - 1);
  earlier_.front() = std::move(changed);
  return true;
}

// The texture is told by its stamp and not by its address, which a new texture may have taken
// over. Equal values with different bytes would only cost a needless redraw.
bool Canvas::same(const Recording& a, const Piece& x, const Recording& b, const Piece& y) {
  return x.stamp == y.stamp && x.look.blend == y.look.blend && x.look.clip == y.look.clip &&
         x.count == y.count &&
         std::memcmp(&a.vertices[x.first], &b.vertices[y.first], x.count * sizeof(Vertex)) == 0;
}

// A pixel that no changed piece touches is drawn by the same pieces in the same order as before,
// so it has not changed.
std::vector<Rect> Canvas::changes() const {
  const std::vector whole{now_.whole};
  if (last_.pixelScale == 0 || last_.screen != now_.screen || last_.whole != now_.whole ||
      last_.pixelScale != now_.pixelScale || last_.marks.size() != now_.marks.size()) {
    return whole;
  }
  for (std::size_t i = 0; i < now_.marks.size(); ++i) {
    if (!last_.marks[i].matches(now_.marks[i])) return whole;
  }
  std::vector<Rect> damage;
  // The marks cut the pieces into one run more than there are marks. Each run is compared with its
  // counterpart, so a piece is never matched with one from another stencilled part.
  for (std::size_t i = 0; i <= now_.marks.size(); ++i) {
    const bool isLast = i == now_.marks.size();
    compare(i == 0 ? 0 : last_.marks[i - 1].at, isLast ? last_.pieces.size() : last_.marks[i].at,
            i == 0 ? 0 : now_.marks[i - 1].at, isLast ? now_.pieces.size() : now_.marks[i].at,
            damage);
  }
  return damage;
}

// Walks both frames' pieces together. Where they part, the nearest pair that agrees again is where
// they go on: what lies before it in either frame has changed.
void Canvas::compare(std::size_t lastFrom, std::size_t lastTo, std::size_t from, std::size_t to,
                     std::vector<Rect>& damage) const {
  const auto isSame = [&](std::size_t i, std::size_t j) {
    return same(last_, last_.pieces[i], now_, now_.pieces[j]);
  };
  const auto changed = [&](std::size_t i, std::size_t iTo, std::size_t j, std::size_t jTo) {
    for (; i < iTo; ++i) addArea(damage, last_.pieces[i].bounds);
    for (; j < jTo; ++j) addArea(damage, now_.pieces[j].bounds);
  };
  std::size_t i = lastFrom, j = from;
  while (i < lastTo && j < to) {
    if (isSame(i, j)) {
      ++i;
      ++j;
      continue;
    }
    // When no pair agrees within reach, one piece of each frame counts as changed and the walk
    // goes on behind them.
    std::size_t skipLast = 1, skipNow = 1;
    for (std::size_t steps = 1; steps <= 2 * kLookAhead; ++steps) {
      const std::size_t most = std::min(steps, kLookAhead);
      // Tries the pairs by how many pieces they skip together, at most 8 in either frame. For 3
      // steps these are 0 and 3, 1 and 2, 2 and 1, 3 and 0.
      for (std::size_t a = steps - most; a <= most; ++a) {
        if (i + a < lastTo && j + steps - a < to && isSame(i + a, j + steps - a)) {
          std::tie(skipLast, skipNow) = std::pair(a, steps - a);
          // Ends the outer loop too.
          steps = 2 * kLookAhead;
          break;
        }
      }
    }
    // Both frames count: where an old piece was, what it hid must show again, and where a new one
    // is, it must be drawn.
    changed(i, i + skipLast, j, j + skipNow);
    i += skipLast;
    j += skipNow;
  }
  changed(i, lastTo, j, to);
}

// The last piece outside any stencilled part that paints over all of the area: what lies below it
// there is never seen.
std::optional<std::size_t> Canvas::lastCovering(const Rect& area) const {
  std::optional<std::size_t> found;
  int depth = 0;
  std::size_t next = 0;
  for (std::size_t p = 0; p < now_.pieces.size(); ++p) {
    // Marks at this index stand before the piece, so they are counted before its depth is judged.
    for (; next < now_.marks.size() && now_.marks[next].at == p; ++next) {
      if (now_.marks[next].kind == Mark::Kind::Content) ++depth;
      if (now_.marks[next].kind == Mark::Kind::End) --depth;
    }
    const Rect& covers = now_.pieces[p].covers;
    if (depth == 0 && !covers.empty() && covers.intersection(area) == area) found = p;
  }
  return found;
}

void Canvas::replay(const Rect& area) {
  const std::optional<std::size_t> cover = lastCovering(area);
  // Blended pieces would otherwise be laid over the old picture.
  if (!cover) display_.clear(area);
  std::vector<Rect> clips{area};  // of the stencilled parts that are open
  int leftOut = 0;                // stencilled parts, nested, that lie outside the area
  std::size_t next = 0;
  // The covering piece lies outside any stencilled part, so the marks up to it belong to parts
  // that are already closed and can be skipped.
  const std::size_t first = cover.value_or(0);
  while (next < now_.marks.size() && now_.marks[next].at <= first && cover) ++next;
  // Goes one past the last piece, for the marks that stand after it.
  for (std::size_t p = first; p <= now_.pieces.size(); ++p) {
    for (; next < now_.marks.size() && now_.marks[next].at == p; ++next) {
      const Mark& mark = now_.marks[next];
      if (mark.kind == Mark::Kind::Content) {
        const Rect inner = mark.area.intersection(area);
        // Parts nested in one that is left out are counted as well, so that each End finds its own
        // Content.
        if (leftOut > 0 || inner.empty()) {
          ++leftOut;
          continue;
        }
        // What has been gathered so far lies below the part and has to reach the frame before the
        // part begins.
        flush(clips.back());
        display_.beginStencilled(inner);
        clips.push_back(inner);
      } else if (leftOut > 0) {
        if (mark.kind == Mark::Kind::End) --leftOut;
      } else if (mark.kind == Mark::Kind::Stencil) {
        flush(clips.back());
        display_.beginStencil();
      } else {
        flush(clips.back());
        display_.endStencilled(mark.mode);
        clips.pop_back();
        display_.setClip(clips.back());
      }
    }
    if (p == now_.pieces.size()) break;
    const Piece& piece = now_.pieces[p];
    if (leftOut == 0 && piece.bounds.intersects(area)) add(piece, area);
  }
  flush(clips.back());
}

void Canvas::add(const Piece& piece, const Rect& area) {
  // The clip is cut to the area, so that nothing outside it is painted a second time.
  Batch& batch = batchFor(
      {piece.look.texture, piece.look.blend, piece.look.clip.intersection(area)}, piece.box);
  const int first = static_cast<int>(batch.vertices.size());
  const auto vertices = now_.vertices.begin() + static_cast<std::ptrdiff_t>(piece.first);
  batch.vertices.insert(batch.vertices.end(), vertices,
                        vertices + static_cast<std::ptrdiff_t>(piece.count));
  // Four corners give the triangles 0, 1, 2 and 0, 2, 3, counted from `first`.
  for (int corner = 2; corner < static_cast<int>(piece.count); ++corner) {
    batch.indices.insert(batch.indices.end(), {first, first + corner - 1, first + corner});
  }
  // A batch used before still has its old bounds, so the first piece replaces them.
  batch.bounds = batch.pieces.empty() ? piece.box : batch.bounds.united(piece.box);
  batch.pieces.push_back(piece.box);
}

Canvas::Batch& Canvas::batchFor(const Look& look, const Rect& piece) {
  // Looking further back costs more than the batches that it saves.
  constexpr std::size_t kLookBack = 12;
  // A piece may join an earlier batch of the same look only if it touches nothing in the batches
  // after that one; else it would slip below what it should cover.
  for (std::size_t i = inUse_; i > 0 && inUse_ - i < kLookBack; --i) {
    Batch& batch = batches_[i - 1];
    if (batch.look == look) return batch;
    if (batch.bounds.intersects(piece) && std::ranges::any_of(batch.pieces, [&](const Rect& other) {
          return other.intersects(piece);
        }))
      break;
  }
  // Batches are kept from one flush to the next, so that their vectors needn't grow again.
  if (inUse_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[inUse_++];
  batch.look = look;
  return batch;
}

// Draws the batches in the order in which they were begun. Each sets a clip of its own, so the
// caller's is put back at the end.
void Canvas::flush(const Rect& clip) {
  for (std::size_t i = 0; i < inUse_; ++i) {
    Batch& batch = batches_[i];
    if (!batch.indices.empty()) {
      display_.setClip(batch.look.clip);
      display_.drawTriangles(batch.look.texture, batch.look.blend, batch.vertices, batch.indices);
    }
    batch.vertices.clear();
    batch.indices.clear();
    batch.pieces.clear();
  }
  inUse_ = 0;
  display_.setClip(clip);
}

}  // namespace vesk
