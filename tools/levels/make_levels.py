#!/usr/bin/env python3
"""Writes the level maps res/Game/GameScene/Level_N.tmx from the compact
descriptions below (Tiled 1.10 TMX, 36 x 20 tiles of 32 px, so 1152 x 640 px).

Coordinates here are scene pixels: origin bottom-left, y up, as the game sees
them. The writer turns them into Tiled's top-left, y-down convention.

Usage: tools/levels/make_levels.py [RES_DIR]   (default: the repository's res/)
"""
import os
import sys

WIDTH, HEIGHT, TILE = 36, 20, 32
H = HEIGHT * TILE


def board(x, y, w, h):
    return ("board", x, y, w, h)


def orange(name, cx, cy):
    """An orange of 76 x 76 px centred at (cx, cy)."""
    return (name, cx - 38, cy - 38, 76, 76)


def rect(name, x, y, w, h):
    return (name, x, y, w, h)


def point(name, x, y):
    """An object read only by its position, such as the iron ball (the lower-left corner)."""
    return ("point", name, x, y)


def polyline(x, y, points):
    """A static polyline whose points are scene offsets (y up) from (x, y)."""
    return ("static_object", x, y, points)


GROUND = board(0, 0, 1152, 64)

def shelter(x, y, width, height, hole):
    """Two walls and a roof, one tile thick, around the area from (x, y) of
    width x height, with a hole of `hole` px in the middle of the roof: an
    orange inside is safe once the hole is plugged. Everything stays on the
    32 px grid, so the scenery tiles match the bodies."""
    side = (width - hole) // 2
    return [
        board(x, y, TILE, height),
        board(x + width - TILE, y, TILE, height),
        board(x, y + height, side, TILE),
        board(x + side + hole, y + height, width - side - hole, TILE),
    ]


LEVELS = {
    # Two crates: one plugs the shelter's roof.
    1: [GROUND] + shelter(416, 64, 288, 160, 32) + [
        orange("orange", 560, 102),
        rect("object_6_2", 900, 64, 64, 64),
    ],
    # A crate, a wedge and a ball of soil for two shelters, the second on a hill
    # drawn left to right; the loose crates and the iron ball lie about.
    2: [GROUND] + shelter(128, 64, 288, 160, 32) + [
        orange("orange", 272, 102),
        polyline(704, 64, [(0, 0), (128, 96), (352, 96), (448, 0)]),
    ] + shelter(864, 160, 160, 96, 32) + [
        orange("orange_1", 944, 198),
        rect("object_2_1", 490, 64, 60, 60),
        rect("object_1_1", 590, 64, 60, 60),
    ],
    # Three oranges, three holes: on a block, in a bowl drawn right to left under
    # a roof, on another block.
    4: [GROUND, board(64, 64, 288, 96)] + shelter(64, 160, 288, 96, 32) + [
        orange("orange_2", 208, 198),
        polyline(720, 192, [(0, 0), (-96, -80), (-192, 0)]),
        orange("orange", 624, 165),
        board(512, 256, 96, 32),
        board(640, 256, 96, 32),
        board(800, 64, 288, 96),
    ] + shelter(800, 160, 288, 96, 32) + [
        orange("orange_3", 944, 198),
        rect("object_6_1", 400, 64, 96, 24),
    ],
}

# Local tile ids of Scenery.tsx (the tileset names each one).
SKY_ROW0 = 0  # the sky tile of map row r is r
GRASS, DIRT, DEEP_DIRT = 24, 27, 29
BOARD, BOARD_LEFT, BOARD_RIGHT = 40, 41, 42
STONE_TOP, STONE = 49, 48
HILL_LEFT, HILL_TOP, HILL_RIGHT, HILL_FILL = 56, 57, 58, 59
CLOUD = (20, 21, 22, 23)  # top left, top right, bottom left, bottom right
BUSH, FLOWERS = 60, 31


def cell_centre(col, row):
    return col * TILE + TILE / 2, H - row * TILE - TILE / 2


def line_y(points, ox, oy, x):
    """Height and slope of a polyline (scene offsets from (ox, oy)) at x, or None."""
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        lo, hi = min(ax, bx) + ox, max(ax, bx) + ox
        if lo <= x <= hi and hi > lo:
            t = (x - (ax + ox)) / ((bx + ox) - (ax + ox))
            return oy + ay + t * (by - ay), (by - ay) / (bx - ax)
    return None


def paint(objects, decorations):
    """The two tile layers: the sky, then boards, ground, hills and decorations."""
    sky = [[SKY_ROW0 + row + 1 for _ in range(WIDTH)] for row in range(HEIGHT)]
    scenery = [[0] * WIDTH for _ in range(HEIGHT)]
    for obj in objects:
        if obj[0] == "board":
            _, x, y, w, h = obj
            for row in range(HEIGHT):
                for col in range(WIDTH):
                    cx, cy = cell_centre(col, row)
                    if not (x <= cx < x + w and y <= cy < y + h):
                        continue
                    top = cy + TILE > y + h
                    if y == 0:  # the ground
                        tile = GRASS if top else (DIRT if cy > TILE else DEEP_DIRT)
                    elif h <= TILE:
                        tile = BOARD_LEFT if cx - TILE < x else BOARD_RIGHT if cx + TILE >= x + w else BOARD
                    else:
                        tile = STONE_TOP if top else STONE
                    scenery[row][col] = tile + 1
        elif obj[0] == "static_object":
            _, ox, oy, points = obj
            for col in range(WIDTH):
                cx = col * TILE + TILE / 2
                hit = line_y(points, ox, oy, cx)
                if hit is None:
                    continue
                ly, rise = hit
                for row in range(HEIGHT):
                    _, cy = cell_centre(col, row)
                    if cy - TILE / 2 < 64 or scenery[row][col]:
                        continue
                    if cy - TILE / 2 >= ly:
                        continue
                    if ly - (cy - TILE / 2) <= TILE:  # the line crosses or tops this cell
                        edge = HILL_TOP if rise == 0 else HILL_LEFT if rise > 0 else HILL_RIGHT
                        scenery[row][col] = edge + 1
                    else:
                        scenery[row][col] = HILL_FILL + 1
    for tile, col, row in decorations:
        if not scenery[row][col]:
            scenery[row][col] = tile + 1
    return sky, scenery


def csv(cells):
    return ",\n".join(",".join(str(g) for g in r) for r in cells)


def cloud(col, row):
    return [(CLOUD[0], col, row), (CLOUD[1], col + 1, row), (CLOUD[2], col, row + 1),
            (CLOUD[3], col + 1, row + 1)]


DECORATIONS = {
    1: cloud(4, 2) + cloud(27, 1) + [(BUSH, 3, 17), (FLOWERS, 30, 17), (BUSH, 33, 17)],
    2: cloud(14, 1) + cloud(30, 3) + [(FLOWERS, 15, 17), (BUSH, 1, 17)],
    4: cloud(9, 2) + cloud(24, 1) + [(BUSH, 11, 17), (FLOWERS, 34, 17)],
}


def fmt(v):
    return ("%.6g" % v)


def object_xml(oid, obj):
    name = obj[0]
    if name == "static_object":
        _, x, y, points = obj
        pts = " ".join("%s,%s" % (fmt(px), fmt(-py)) for px, py in points)
        return ('  <object id="%d" name="%s" x="%s" y="%s">\n   <polyline points="%s"/>\n'
                '  </object>\n' % (oid, name, fmt(x), fmt(H - y), pts))
    if name == "point":
        _, pname, x, y = obj
        return ('  <object id="%d" name="%s" x="%s" y="%s">\n   <point/>\n  </object>\n' %
                (oid, pname, fmt(x), fmt(H - y)))
    _, x, y, w, h = obj
    size = ""
    if w:
        size += ' width="%s"' % fmt(w)
    if h:
        size += ' height="%s"' % fmt(h)
    return '  <object id="%d" name="%s" x="%s" y="%s"%s/>\n' % (oid, name, fmt(x), fmt(H - y - h),
                                                               size)


def level_xml(objects, decorations):
    sky, scenery = paint(objects, decorations)
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" '
           'renderorder="right-down" width="%d" height="%d" tilewidth="%d" tileheight="%d" '
           'infinite="0" nextlayerid="4" nextobjectid="%d">\n' %
           (WIDTH, HEIGHT, TILE, TILE, len(objects) + 1),
           ' <tileset firstgid="1" source="Scenery.tsx"/>\n']
    for lid, name, cells in ((1, "Sky", sky), (2, "Scenery", scenery)):
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">\n'
                   '  <data encoding="csv">\n%s\n</data>\n </layer>\n' %
                   (lid, name, WIDTH, HEIGHT, csv(cells)))
    out.append(' <objectgroup id="3" name="Object">\n')
    for i, obj in enumerate(objects):
        out.append(object_xml(i + 1, obj))
    out.append(' </objectgroup>\n</map>\n')
    return "".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "res")
    folder = os.path.join(res, "Game", "GameScene")
    os.makedirs(folder, exist_ok=True)
    for number, objects in sorted(LEVELS.items()):
        path = os.path.join(folder, "Level_%d.tmx" % number)
        with open(path, "w", newline="\n") as f:
            f.write(level_xml(objects, DECORATIONS.get(number, [])))
        print("wrote", os.path.relpath(path, res))


if __name__ == "__main__":
    main()
