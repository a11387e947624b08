#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vesk {

// A point or a distance. The origin is at the bottom left and y grows upwards.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  // Any mix of whole and fractional numbers, so that layouts read `{sys.cx, 200}`.
  constexpr Vec2(auto atX, auto atY) : x(static_cast<float>(atX)), y(static_cast<float>(atY)) {}

  constexpr bool operator==(const Vec2&) const = default;
  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  float length() const { return std::hypot(x, y); }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(auto w, auto h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

  constexpr bool operator==(const Size&) const = default;
  constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

struct Rect {
  Vec2 origin;
  Size size;

  static constexpr Rect between(Vec2 a, Vec2 b) {
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {low, {std::max(a.x, b.x) - low.x, std::max(a.y, b.y) - low.y}};
  }
  static constexpr Rect around(Vec2 center, Size size) { return {center - size.center(), size}; }

  constexpr bool operator==(const Rect&) const = default;
  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr Vec2 center() const { return origin + size.center(); }
  constexpr bool empty() const { return size.width <= 0 || size.height <= 0; }
  // The edges count as inside.
  constexpr bool contains(Vec2 point) const {
    return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
  }
  constexpr Rect intersection(const Rect& other) const {
    const Vec2 low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
    return {low,
            {std::max(0.f, std::min(maxX(), other.maxX()) - low.x),
             std::max(0.f, std::min(maxY(), other.maxY()) - low.y)}};
  }
  constexpr bool intersects(const Rect& other) const { return !intersection(other).empty(); }
  // The smallest rectangle that holds both.
  constexpr Rect united(const Rect& other) const {
    return between({std::min(minX(), other.minX()), std::min(minY(), other.minY())},
                   {std::max(maxX(), other.maxX()), std::max(maxY(), other.maxY())});
  }
};

// An affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The box around the mapped rectangle.
  constexpr Rect apply(const Rect& r) const {
    return Rect::between(apply(r.origin), apply(Vec2{r.maxX(), r.maxY()}))
        .united(Rect::between(apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.minY()})));
  }
  // First `inner`, then this.
  constexpr Transform operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  // A map that flattens the plane has no inverse; it gets one that sends every point far away.
  constexpr Transform inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, -1e9f, -1e9f};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  // Tints one colour with the other, opacity included.
  constexpr Color operator*(Color other) const {
    const auto mix = [](int x, int y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b), mix(a, other.a)};
  }
};

}  // namespace vesk
