#!/usr/bin/python3
"""Checks laid survey lines against Shapely (GEOS), an independent polygon library.

Input file (grid metres, x north, y east; angles in radians):
    mode layout|region
    angle spacing offset
    corners N, then N lines "x y"
    lines M, then M lines "k x1 y1 x2 y2" (k: the scan line number for layout, ignored for region)

The scan lines are computed here from their definitions, not from the program's code:
  layout: lines of slope tan(w) (north per east), w = 5pi/2 - azimuth reduced below 2pi, at the intercepts
          bmin + i * step, i = 1 .. floor((bmax - bmin) / step), step = |spacing / cos w|, where b(p) is
          north - east * tan(w) of a corner;
  region: lines of the direction angle through Q = P + d * n, d = offset + i * spacing, i = 0, 1, ...,
          P the corner farthest against n = (-sin, cos) (the first of equals), until a line misses.
Each laid line must lie inside the closed area; the part of each scan line inside the closed area (its
boundary included) must be covered by the laid lines of that scan line; for region mode the lines of one scan line come in
ascending north (|angle| < pi/4) or east and each runs from its lower to its higher end in that
coordinate. Prints one line per input file: "OK" or its faults.
"""
import math
import sys

from shapely.geometry import LineString, Polygon
from shapely.ops import unary_union

TOL = 1e-6
FAR = 1e7


def read(path):
    with open(path) as f:
        words = f.read().split()
    pos = 0

    def take():
        nonlocal pos
        pos += 1
        return words[pos - 1]

    assert take() == "mode"
    mode = take()
    angle, spacing, offset = float(take()), float(take()), float(take())
    assert take() == "corners"
    corners = [(float(take()), float(take())) for _ in range(int(take()))]
    assert take() == "lines"
    lines = []
    for _ in range(int(take())):
        k = int(take())
        lines.append((k, (float(take()), float(take())), (float(take()), float(take()))))
    return mode, angle, spacing, offset, corners, lines


def layout_lines(angle, spacing, corners):
    """The scan lines as (point, direction) pairs, by the slope-intercept definition."""
    w = 7.853981633974483 - angle
    if w > 2 * math.pi:
        w -= 2 * math.pi
    t = math.tan(w)
    step = abs(spacing / math.cos(w))
    b = [x - y * t for x, y in corners]
    bmin, bmax = min(b), max(b)
    count = int((bmax - bmin) / step + 1e-9)
    # north = t * east + c: a point at east 0 and the direction (north, east) = (t, 1) normalised.
    norm = math.hypot(t, 1.0)
    return [((bmin + i * step, 0.0), (t / norm, 1.0 / norm)) for i in range(1, count + 1)]


def region_lines(angle, spacing, offset, corners, polygon):
    p0 = corners[0]

    def signed(p, base):
        dn, de = p[0] - base[0], p[1] - base[1]
        return de * math.cos(angle) - dn * math.sin(angle)

    start, least = 0, 0.0
    for i in range(1, len(corners)):
        s = signed(corners[i], p0)
        if s < 0 and s < least:
            start, least = i, s
    p = corners[start]
    n = (-math.sin(angle), math.cos(angle))
    u = (math.cos(angle), math.sin(angle))
    result = []
    for i in range(1000):
        d = offset + i * spacing
        q = (p[0] + d * n[0], p[1] + d * n[1])
        if full_line(q, u).intersection(polygon).is_empty:
            break
        result.append((q, u))
    return result


def full_line(point, direction):
    return LineString([(point[0] - FAR * direction[0], point[1] - FAR * direction[1]),
                       (point[0] + FAR * direction[0], point[1] + FAR * direction[1])])


def distance_to_line(p, point, direction):
    return abs((p[0] - point[0]) * direction[1] - (p[1] - point[1]) * direction[0])


def verdict(path):
    mode, angle, spacing, offset, corners, laid = read(path)
    polygon = Polygon(corners)
    closed = polygon.buffer(TOL)
    scans = layout_lines(angle, spacing, corners) if mode == "layout" else \
        region_lines(angle, spacing, offset, corners, polygon)
    faults = []
    by_scan = {i: [] for i in range(len(scans))}
    for order, (k, a, b) in enumerate(laid):
        segment = LineString([a, b])
        if not closed.contains(segment):
            faults.append("line %d (%s-%s) leaves the area" % (order, a, b))
        if mode == "region":
            k = next((i for i, (pt, dr) in enumerate(scans)
                      if distance_to_line(a, pt, dr) < TOL and distance_to_line(b, pt, dr) < TOL), -1)
        if k not in by_scan:
            faults.append("line %d (%s-%s) lies on no scan line" % (order, a, b))
            continue
        by_scan[k].append((order, a, b))
    for i, (pt, dr) in enumerate(scans):
        inside = full_line(pt, dr).intersection(polygon)
        ours = unary_union([LineString([a, b]).buffer(TOL) for _, a, b in by_scan[i]]) if by_scan[i] else None
        missing = inside if ours is None else inside.difference(ours)
        if missing.length > 10 * TOL:
            faults.append("scan line %d: %.6f m inside the area not laid" % (i, missing.length))
        if mode == "region":
            key = 0 if abs(angle) < math.pi / 4 else 1
            ends = [(a[key], b[key]) for _, a, b in sorted(by_scan[i])]
            if any(lo > hi + TOL for lo, hi in ends):
                faults.append("scan line %d: a line runs from its higher to its lower end" % i)
            if any(ends[j][0] > ends[j + 1][0] for j in range(len(ends) - 1)):
                faults.append("scan line %d: lines out of order" % i)
            orders = [o for o, _, _ in by_scan[i]]
            if orders and orders != list(range(orders[0], orders[0] + len(orders))):
                faults.append("scan line %d: its lines are not together in the list" % i)
    return "; ".join(faults) if faults else "OK"


for argument in sys.argv[1:]:
    print(verdict(argument))
