#!/usr/bin/env python3
"""Draws a picture of each of the ten bikes (assets/textures/bikepictures/bike_1.png .. bike_10.png)
from their showroom models, for the pop-up that offers a bike for a rewarded video.

    python3 tools/make_bike_pictures.py [--check | --list]

The models are read from the prefabs tools/make_bike_prefabs.py writes (ShowroomBike.json and the
overrides of ShowroomBike1..10.json: materials, scale, position, active), without the rider. Each
part's mesh (box, cylinder, sphere, as the engine builds them) is put at its world pose, turned to
a three-quarter view from the front left and drawn with a depth buffer and flat shading from one
light, at twice the size, then averaged down. Everything is plain arithmetic in a fixed order, so
the pictures are the same wherever this runs.
"""
import json
import math
import os
import sys

import genlib

OUT = "textures/bikepictures"
W, H = 320, 200   # picture size
SS = 2            # supersampling per axis
MARGIN = 10       # pixels left free around the bike
YAW, PITCH = -28.0, 10.0   # view: the bike turned toward the camera, seen slightly from above
LIGHT = (-0.45, 0.75, -0.5)  # toward the light, in view space (x right, y up, z away)
SKIP = {"AnChar"}  # the rider


def load(rel):
    with open(os.path.join(genlib.ASSETS, rel)) as f:
        return json.load(f)


# ---- maths -----------------------------------------------------------------------------------------

def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def rot_x(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]]


def rot_y(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, 0, s, 0], [0, 1, 0, 0], [-s, 0, c, 0], [0, 0, 0, 1]]


def rot_z(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]


def trs(t):
    """The local matrix of a transform entry: Euler angles apply z, then x, then y."""
    p = t.get("position", [0, 0, 0])
    r = t.get("rotation", [0, 0, 0])
    s = t.get("scale", [1, 1, 1])
    m = mat_mul(rot_y(r[1]), mat_mul(rot_x(r[0]), rot_z(r[2])))
    m = mat_mul(m, [[s[0], 0, 0, 0], [0, s[1], 0, 0], [0, 0, s[2], 0], [0, 0, 0, 1]])
    m[0][3], m[1][3], m[2][3] = p[0], p[1], p[2]
    return m


def apply(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3] for i in range(3))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 0.0, 0.0)


# ---- meshes as the engine builds them --------------------------------------------------------------

def box_tris(size):
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    v = [(x, y, z) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return [(v[a], v[b], v[c]) for q in quads for a, b, c in ((q[0], q[1], q[2]), (q[0], q[2], q[3]))]


def cylinder_tris(radius, height, segments):
    hh = height / 2
    ring = [(math.cos(2 * math.pi * i / segments) * radius, math.sin(2 * math.pi * i / segments) * radius)
            for i in range(segments)]
    tris = []
    for i in range(segments):
        (x0, z0), (x1, z1) = ring[i], ring[(i + 1) % segments]
        tris += [((x0, -hh, z0), (x1, -hh, z1), (x1, hh, z1)), ((x0, -hh, z0), (x1, hh, z1), (x0, hh, z0)),
                 ((0, hh, 0), (x0, hh, z0), (x1, hh, z1)), ((0, -hh, 0), (x1, -hh, z1), (x0, -hh, z0))]
    return tris


def sphere_tris(radius, segments, rings):
    def point(r, s):
        theta, phi = math.pi * r / rings, 2 * math.pi * s / segments
        return (math.sin(theta) * math.cos(phi) * radius, math.cos(theta) * radius,
                math.sin(theta) * math.sin(phi) * radius)
    tris = []
    for r in range(rings):
        for s in range(segments):
            a, b, c, d = point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)
            tris += [(a, b, c), (a, c, d)]
    return tris


def mesh_tris(desc):
    kind = desc.get("builder")
    if kind == "box":
        return box_tris(desc.get("size", [1, 1, 1]))
    if kind == "cylinder":
        return cylinder_tris(desc.get("radius", 0.5), desc.get("height", 2), max(3, desc.get("segments", 24)))
    if kind == "sphere":
        return sphere_tris(desc.get("radius", 0.5), max(3, desc.get("segments", 24)), max(2, desc.get("rings", 12)))
    sys.exit("make_bike_pictures: no drawing for mesh builder %r" % kind)


# ---- the model -------------------------------------------------------------------------------------

def apply_overrides(root, overrides):
    """Overrides of a prefab instance: "Path/To:Component" with field "materials", or "Path/To"
    with "scale", "position" or "active"."""
    for o in overrides:
        path, _, component = o["path"].partition(":")
        node = root
        for name in [p for p in path.split("/") if p]:
            node = next(c for c in node.get("children", []) if c.get("name") == name)
        if component:
            comp = next(c for c in node["components"] if c["type"] == component)
            comp.setdefault("fields", {})[o["field"]] = o["value"]
        elif o["field"] == "active":
            node["active"] = o["value"]
        else:
            node.setdefault("transform", {})[o["field"]] = o["value"]


def parts(node, parent, out):
    """(world matrix, mesh description, material path) of every drawn part below `node`."""
    if node.get("active") is False or node.get("name") in SKIP or "prefab" in node:
        return
    m = mat_mul(parent, trs(node.get("transform", {})))
    comps = {c["type"]: c.get("fields", {}) for c in node.get("components", [])}
    if "MeshFilter" in comps and "MeshRenderer" in comps:
        out.append((m, comps["MeshFilter"]["mesh"], comps["MeshRenderer"]["materials"][0]["asset"]))
    for child in node.get("children", []):
        parts(child, m, out)


def model(n):
    base = load("prefabs/bikes/ShowroomBike.json")["root"]
    inst = load("prefabs/bikes/ShowroomBike%d.json" % n)["root"]
    apply_overrides(base, inst.get("overrides", []))
    out = []
    parts(base, [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]], out)
    return out


_colours = {}


def colour(material):
    if material not in _colours:
        c = load(material).get("color", [1, 1, 1, 1])
        _colours[material] = (c[0], c[1], c[2])
    return _colours[material]


# ---- drawing ---------------------------------------------------------------------------------------

def picture(n):
    view = mat_mul(rot_x(PITCH), rot_y(YAW))
    light = norm(LIGHT)
    tris = []
    for m, desc, material in model(n):
        full = mat_mul(view, m)
        base = colour(material)
        for a, b, c in mesh_tris(desc):
            tris.append((apply(full, a), apply(full, b), apply(full, c), base))
    xs = [p[0] for t in tris for p in t[:3]]
    ys = [p[1] for t in tris for p in t[:3]]
    scale = min((W - 2 * MARGIN) / (max(xs) - min(xs)), (H - 2 * MARGIN) / (max(ys) - min(ys))) * SS
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    bw, bh = W * SS, H * SS
    depth = [math.inf] * (bw * bh)
    rgb = [None] * (bw * bh)

    def screen(p):
        return ((p[0] - cx) * scale + bw / 2, bh / 2 - (p[1] - cy) * scale, p[2])

    for a, b, c, base in tris:
        nrm = norm(cross(sub(b, a), sub(c, a)))
        if nrm[2] > 0:  # facing away: the camera looks along +z
            nrm = (-nrm[0], -nrm[1], -nrm[2])
        lit = 0.42 + 0.58 * max(0.0, nrm[0] * light[0] + nrm[1] * light[1] + nrm[2] * light[2])
        shade = tuple(min(255, int(round(255 * ch * lit))) for ch in base)
        fill(screen(a), screen(b), screen(c), shade, depth, rgb, bw, bh)

    img = []
    for y in range(H):
        row = []
        for x in range(W):
            r = g = bl = cover = 0
            for sy in range(SS):
                for sx in range(SS):
                    px = rgb[(y * SS + sy) * bw + x * SS + sx]
                    if px is not None:
                        r, g, bl, cover = r + px[0], g + px[1], bl + px[2], cover + 1
            if cover:
                row.append((r // cover, g // cover, bl // cover, 255 * cover // (SS * SS)))
            else:
                row.append((0, 0, 0, 0))
        img.append(row)
    return img


def fill(a, b, c, shade, depth, rgb, bw, bh):
    """Fills a screen triangle where it is nearer than what is drawn (pixel centres inside)."""
    area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    if abs(area) < 1e-9:
        return
    y0 = max(0, int(math.floor(min(a[1], b[1], c[1]))))
    y1 = min(bh - 1, int(math.ceil(max(a[1], b[1], c[1]))))
    edges = ((a, b), (b, c), (c, a))
    for y in range(y0, y1 + 1):
        py = y + 0.5
        lo, hi = math.inf, -math.inf
        for p, q in edges:
            if (p[1] <= py < q[1]) or (q[1] <= py < p[1]):
                x = p[0] + (py - p[1]) * (q[0] - p[0]) / (q[1] - p[1])
                lo, hi = min(lo, x), max(hi, x)
        if lo > hi:
            continue
        xs = max(0, int(math.ceil(lo - 0.5)))
        xe = min(bw - 1, int(math.floor(hi - 0.5)))
        for x in range(xs, xe + 1):
            px = x + 0.5
            w1 = ((c[0] - b[0]) * (py - b[1]) - (c[1] - b[1]) * (px - b[0])) / area
            w2 = ((a[0] - c[0]) * (py - c[1]) - (a[1] - c[1]) * (px - c[0])) / area
            z = w1 * a[2] + w2 * b[2] + (1 - w1 - w2) * c[2]
            i = y * bw + x
            if z < depth[i]:
                depth[i] = z
                rgb[i] = shade


def main(argv):
    out = genlib.Output()
    for n in range(1, 11):
        out.png("%s/bike_%d.png" % (OUT, n), picture(n))
    out.owns(OUT, "*.png")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
