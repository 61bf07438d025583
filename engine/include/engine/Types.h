/*
 * Small value types for 2D positions, sizes, rectangles, colours and affine transforms; their
 * members start out neutral (zero, white or the identity), and those with operator== compare field
 * by field exactly, with no tolerance for rounding.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    bool containsPoint(Vec2 p) const;
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    // Computed from origin and size, so a negative width puts maxX() left of minX(): origin 10
    // with width -4 gives 6.
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, so a fresh transform maps (3, 4) to itself: 1*3 + 0*4 + 0 =
    // 3 and 0*3 + 1*4 + 0 = 4.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this applied after `inner`.
    AffineTransform concat(const AffineTransform& inner) const;
    AffineTransform inverse() const;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

}  // namespace engine
