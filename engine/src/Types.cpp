/*
 * Float geometry in which transforms compose and invert, and rectangles test points with all four
 * edges counted as inside.
 */
#include "engine/Types.h"

#include <cmath>

namespace engine {

float Vec2::length() const { return std::hypot(x, y); }

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// The result applies `in` first, then this transform: with this one moving x by 10 and `in`
// doubling it, x = 1 becomes 12, not 22.
AffineTransform AffineTransform::concat(const AffineTransform& in) const {
    AffineTransform r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.f) {
        // A collapsed transform has no inverse; map everything far away so no hit test passes.
        const float inf = INFINITY;
        return {0, 0, 0, 0, inf, inf};
    }
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

}  // namespace engine
