// Geometry and colour value types shared by every subsystem. Design pixels, y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Small value types for points, sizes, rectangles, colours and 2D transforms, copied freely and
// owning nothing. Rect is built from a Vec2 origin at its minimum corner and a Size, and derives
// its other edges on demand. AffineTransform maps points, and maps a Rect by mapping its corners
// and boxing them again. Equality compares members exactly, so floats that differ by a rounding
// error are unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    /// Unit vector; the zero vector stays zero.
    Vec2 normalized() const {
        float l = length();
        // The test on the length avoids dividing zero by zero, which would spread NaN into later
        // arithmetic.
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    /// Angle in radians, atan2(y, x).
    float angle() const { return std::atan2(y, x); }
    /// This point turned about `pivot` by `radians` counter-clockwise.
    Vec2 rotatedAround(Vec2 pivot, float radians) const {
        return rotatedAround(pivot, std::cos(radians), std::sin(radians));
    }
    /// The same with the turn's cosine and sine already worked out.
    Vec2 rotatedAround(Vec2 pivot, float cosine, float sine) const {
        Vec2 d = *this - pivot;
        // The offset from the pivot is rotated and then added back. Turning (3, 1) about (1, 1) by
        // a quarter turn gives d = (2, 0), cosine 0, sine 1, hence (1, 3).
        return {pivot.x + d.x * cosine - d.y * sine, pivot.y + d.x * sine + d.y * cosine};
    }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Sizes are expected to be non-negative: the edge getters do not reorder, so a negative width
// would put getMaxX() left of getMinX().
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    /// Edges count as inside.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Two rectangles are apart when a gap separates them on either axis. The comparisons are
        // strict, so spans 0..10 and 10..20 that share only an edge still intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// True when the circle reaches the rectangle: the nearest point of the
    /// rectangle lies at most `radius` from `centre` (touching counts).
    bool intersectsCircle(Vec2 centre, float radius) const {
        // Clamping the centre to the edges yields the nearest point of the rectangle, or the
        // centre itself when it lies inside. std::clamp requires the low bound not to exceed the
        // high one.
        float nx = std::clamp(centre.x, getMinX(), getMaxX());
        float ny = std::clamp(centre.y, getMinY(), getMaxY());
        float dx = centre.x - nx, dy = centre.y - ny;
        // Comparing squares spares a square root. For a 10 by 10 rectangle at the origin, centre
        // (13, 14) and radius 5, the nearest point is (10, 10) and 9 + 16 <= 25 holds.
        return dx * dx + dy * dy <= radius * radius;
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F&) const = default;
};

/// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the x axis goes, (c, d) where the y axis
    // goes, and (tx, ty) where the origin lands.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this ∘ o: first o, then this.
    AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: with this scaling by 2 and o moving by (3, 0), tx is 2 * 3 = 6, while the
        // swapped product gives 3.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity is returned, which a
        // caller cannot tell from a real result.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted axes. Scaling by 2 with tx = 6 gives ia =
        // 0.5 and a new tx of -3, so 6 maps back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        // Four corners are needed because a rotation can make any of them the extreme one. A
        // quarter turn takes the rectangle (0, 0, 4, 2) to (-2, 0, 2, 4).
        Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                     apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (auto& q : p) {
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine
