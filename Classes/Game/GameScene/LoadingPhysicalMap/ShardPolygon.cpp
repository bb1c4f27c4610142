// A shard's polygon against what b2PolygonShape::Set asserts: the same welding
// and the same gift wrapping, then an area and edges well clear of its limits.
#include "Game/GameScene/LoadingPhysicalMap/ShardPolygon.h"

#include <cmath>

namespace {

/// Box2D welds points closer than this (metres).
constexpr float WELD = 0.5f * b2_linearSlop;
/// The least hull area refused shards fall under: far above Box2D's own b2_epsilon,
/// so rounding in its centroid sum never decides (about a tenth of a square pixel).
constexpr float MIN_AREA = b2_linearSlop * b2_linearSlop;

}  // namespace

std::string whyShardPolygonFails(const std::vector<b2Vec2>& points) {
    const size_t count = points.size();
    if (count < 3 || count > size_t(b2_maxPolygonVertices))
        return "needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, has " +
               std::to_string(count);
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& v : points) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(v, ps[j]) >= WELD * WELD;
        if (unique) ps[n++] = v;
    }
    if (n < 3) return "has " + std::to_string(n) + " distinct points, needs 3";

    // The rightmost point (lowest of equals) starts the wrap, as in Box2D.
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    int hull[b2_maxPolygonVertices];
    int m = 0;
    for (int ih = i0;;) {
        // A wrap that does not close within the points is no hull Box2D could keep.
        if (m == n) return "has points whose outline does not close";
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return "has points on one line";

    float area = 0;
    for (int i = 0; i < m; ++i) {
        const b2Vec2 a = ps[hull[i]], b = ps[hull[(i + 1) % m]];
        if (b2DistanceSquared(a, b) <= WELD * WELD) return "has an edge too short to hold";
        area += 0.5f * b2Cross(a - ps[hull[0]], b - ps[hull[0]]);
    }
    if (!(area > MIN_AREA)) return "spans no area";
    return {};
}
