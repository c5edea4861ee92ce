#!/usr/bin/env python3
"""Writes the prop gallery, a test scene with every level prop class.

    python3 tools/make_prop_gallery.py [--check | --list]

Output: tests/fixtures/scenes/prop_gallery.json. Two parts, far enough apart that nothing of one
meets the other:
- the moving props (tools/gallery_motion.py) under "Motion", near the origin, each set off by a
  ball or rock dropped into its sensor, the classic family's on a rig of loose wheels;
- the sections for the bike and its wreck, from SECTIONS_FROM on: the props the levels use, made by
  the same builders (tools/level_props.py), the classic family's on their rig. Each section lies on
  its own stretch of ground (a 2D slab for the bike and a 3D slab for loose bodies, top at y = 0)
  at the x given in SECTIONS, far enough apart that a bike put down before one meets nothing of
  the others.
Tests find the sections and the moving props by name.
"""
import sys

import gallery_motion
import genlib
import level_props as lp

LAYER_GROUND = 10
GROUND_DEPTH = 8.0
SECTIONS_FROM = 200.0  # the sections' x are counted from here, past the moving props


def ground(name, x0, x1, top=0.0, thickness=2.0):
    """A slab from x0 to x1 with its top at `top`, solid in 2D and in 3D."""
    return lp.obj(name, layer=LAYER_GROUND, position=((x0 + x1) / 2, top - thickness / 2, 0), components=[
        lp.comp("BoxCollider2D", size=[lp.r2(x1 - x0), thickness]),
        lp.comp("BoxCollider", size=[lp.r2(x1 - x0), thickness, GROUND_DEPTH])])


# name, x of the section, builder (base, name, x) -> objects, ground stretches (x0, x1, top) relative to x
SECTIONS = [
    ("BlastWall", 40, lambda b, n, x: [lp.blast_wall(b, n, x, 0)], [(-40, 30, 0)]),
    ("Relay_Sign", 120, lambda b, n, x: [lp.relay_sign(b, n, x, 0)], [(-40, 30, 0)]),
    ("Relay_Cart", 200, lambda b, n, x: [lp.relay_cart(b, n, x, 0)], [(-40, 50, 0)]),
    ("Relay_PointSlab", 290, lambda b, n, x: [lp.relay_point_slab(b, n, x, 0)], [(-40, 30, 0)]),
    ("PathSlab", 370, lambda b, n, x: lp.relay_path_slab(b, n, x, 0, "GalleryPath"), [(-40, 40, 0)]),
    ("Planks", 450, lambda b, n, x: [lp.planks(b, n, x, x + 6, 0)], [(-40, 0, 0), (6, 40, 0), (-2, 8, -6)]),
    ("BouncePad", 530, lambda b, n, x: [lp.bounce_pad(b, n, x, 0)], [(-40, 40, 0)]),
    ("Lift", 610, lambda b, n, x: [lp.lift(b, n, x + 6, -3.5, 0)], [(-40, 0, 0), (12, 40, 0), (-2, 14, -6)]),
    ("Gear", 690, lambda b, n, x: [lp.gear_plate(n, x, 0, z=0.0)], [(-30, 30, 0)]),
    ("Truck", 760, lambda b, n, x: [lp.truck(b, n, x, 0)], [(-40, 60, 0)]),
    ("Ledge", 860, lambda b, n, x: [lp.ledge_lip(b, n, x, 0)], [(-40, 0, 0), (8, 40, -3), (-2, 10, -9)]),
    ("Relay_Barrier", 940, lambda b, n, x: [lp.relay_barrier(b, n, x, 0)], [(-40, 30, 0)]),
    ("RockDust", 1010, lambda b, n, x: [lp.rock_and_dust(b, n, x, 0)], [(-30, 30, 0)]),
    ("ClassicRig", 1080, lambda b, n, x: [lp.classic_rig(b, n, x, 0)],
     [(-30, 0, 0), (4, 8.4, 0), (11.8, 30, 0), (-2, 14, -8)]),
]


def gallery():
    objects = [gallery_motion.motion_set()]
    for name, x, build, stretches in SECTIONS:
        x += SECTIONS_FROM
        objects.extend(build("", name, x))
        for i, (a, b, top) in enumerate(stretches):
            objects.append(ground("%s_Ground%d" % (name, i + 1), x + a, x + b, top))
    return {"format": 1, "renderSettings": {"fog": False}, "objects": objects}


def main(argv):
    out = genlib.Output("tests/fixtures")
    out.compact_json("scenes/prop_gallery.json", gallery())
    out.owns("scenes", "prop_gallery.json")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
