// The check a glass shard's polygon passes when its map is read: Box2D builds a
// polygon as the convex hull of its points (welding near ones) and aborts on one
// without area, so a shard is refused before it can reach b2PolygonShape::Set.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

/// Empty when Box2D can make a polygon of `points` (metres): 3 to 8 points whose
/// convex hull, as Box2D welds and wraps them, has at least three corners and spans an
/// area; else why not, for the line that refuses the shard.
std::string whyShardPolygonFails(const std::vector<b2Vec2>& points);
