#!/usr/bin/env python3
"""Writes the level templates of worlds 1 and 2 with their track and prop prefabs, materials and
world decoration.

    python3 tools/make_levels.py [--check | --list]

Output (all under assets/):
  levels/w1/W1_Level01..15.json     world 1 (desert) level templates
  levels/w2/W2_Level01..15.json     world 2 (green hills) level templates
  levels/mp/MP_Level01..02.json     the multiplayer world's level templates (world 3 of the builder)
  prefabs/track/*.json              coin, booster pad, camera trigger, fire trigger, finish arch
  prefabs/decoration/*.json         the scenery behind the track of each world
  materials/track_*.mat.json        track, prop and scenery colours

tools/make_game_main.py lists the templates in the level scene (`level_paths`) and puts the
scenery under the world decoration roots (`DECORATIONS`). The level triggers carry the tags of
NEW_TAGS, which assets/config/project.json must list (a missing one is an error).

Level anatomy. The bike holder stands at the origin and its bikes rest with their wheels on y = 0,
so every track starts on y = 0 a little behind x = 0 with a flat run-up. Ground is made of track
pieces: a piece root carries a CollisionConverter; each direct child is one solid part (a ground
mesh drawn by its MeshRenderer, and a MeshCollider the ragdoll lands on) with exactly one child
carrying the part's ChainCollider2D. Chains list their points from right to left so that they are
solid from above, and close the piece with a wall at each end where the ground breaks off.
Ground is on the "Ground" layer so the bike's wheel rays find it; every trigger (coins, boosters,
camera switches, water, the finish) is on "Ignore Raycast" so the rays never take it for ground.
Gaps always hold water: a bike that falls short crashes instead of getting stuck.

Ends. A wall stands behind the start and another at the end of the run-out, at least RUN_OUT
metres of flat ground past the finish, so a bike reversing from the start or riding on after the
finish stops against solid ground. Below the whole level, wider than it at both ends, lies one
more "waterTrigger": a bike that still leaves the track (thrown over a wall) crashes into it and
the level fails, instead of falling for ever.

A clean picture. The renderer draws faces that lie in one plane and face the same way in
stripes, so no two drawn faces of a template may share a plane where they overlap: the surface
band stands a little proud of its piece (above, in front, behind and past both ends), the pits
are a little shallower than the track so the banks' faces hide theirs (and reach down to another
depth), and the walls stand out behind the track (the end wall in front of it too) so they hide
the bands' ends. tests/game/ride/level_templates_test.cpp looks for such faces in every template.

Axes: x along the track, y up, z into the screen (the camera looks along +z from z < 0).
"""
import json
import math
import os
import sys

import genlib
import level_markers
import level_props
import level_props_motion
from scenelib import scene_object

LAYER_IGNORE_RAYCAST = 2
LAYER_GROUND = 10

TRACK_DEPTH = 4.0       # width of the road across the screen (z), the bike rides in its middle
BASE_DROP = 10.0        # how far below the lowest point of a piece its drawn body reaches
STEP = 0.5              # sampling of curved ground, metres
MAX_PART_POINTS = 120   # top points per solid part (keeps the mesh triangulation quick)
GROUND_FRICTION = 0.7
WALL_FRICTION = 0.0     # the end walls: a wheel driven against one slides, it never climbs it
COIN_HEIGHT = 1.55      # coin centre above the ground: where the rider's head passes
COIN_RADIUS = 0.55
BOOSTER_REACH = 3.0     # height of a booster's trigger above the road
SURFACE_BAND = 0.45     # depth of the coloured band along the ground's surface
BAND_PROUD = 0.02       # how far the band stands out of its piece (front, back and ends)
PIT_INSET = 0.02        # how far a pit's faces stand behind the track's on each side
PIT_DROP = 6.0          # a pit floor's depth (not BASE_DROP: its bottom never meets a bank's)
WALL_PROUD = 0.1        # how far an end wall's faces stand in front of the track's on each side
START_X = -18.0         # where the track starts, behind the bike at the origin
WALL_WIDTH = 2.0        # the end walls: thickness along the track ...
WALL_HEIGHT = 6.0       # ... and height above the ground they stand on
START_WALL_FRONT = -0.6 # the start wall's face toward the camera (z): just in front of the rider, as the
                        # camera trails the bike and would see a bike reversed against it hidden behind it
RUN_OUT = 44.0          # flat ground from the finish line to the end wall (at least 40)
BELOW_GAP = 2.0         # room between the lowest ground and the trigger below the level
BELOW_DEPTH = 30.0      # height of that trigger
BELOW_MARGIN = 120.0    # how far it reaches past the walls at both ends

NEW_TAGS = ["Longview", "Longview2", "Longview3", "Normalview", "Booster", "Frontwheel", "Rearwheel", "moveObj"]

WORLDS = {
    # body: the ground's bulk; top: the band along its surface; ramp: the band over kickers
    1: {"name": "desert", "body": "materials/track_w1_earth", "top": "materials/track_w1_sand",
        "ramp": "materials/track_w1_wood", "pit": "materials/track_w1_rock", "water": "materials/track_water_oasis"},
    2: {"name": "hills", "body": "materials/track_w2_dirt", "top": "materials/track_w2_grass",
        "ramp": "materials/track_w2_plank", "pit": "materials/track_w2_rock", "water": "materials/track_water_lake"},
}
# The multiplayer world rides under the desert's scenery (the level builder switches it on).
WORLDS[3] = dict(WORLDS[1], name="multiplayer")

MATERIALS = {
    # world 1: warm desert
    "track_w1_sand": {"shader": "Standard", "color": [0.96, 0.80, 0.50, 1]},
    "track_w1_earth": {"shader": "Standard", "color": [0.74, 0.47, 0.28, 1]},
    "track_w1_rock": {"shader": "Standard", "color": [0.52, 0.30, 0.19, 1]},
    "track_w1_wood": {"shader": "Standard", "color": [0.55, 0.36, 0.20, 1]},
    "track_deco_w1_dune_near": {"shader": "Standard", "color": [0.98, 0.86, 0.60, 1]},
    "track_deco_w1_dune_far": {"shader": "Standard", "color": [0.99, 0.90, 0.72, 1]},
    "track_deco_w1_mesa": {"shader": "Standard", "color": [0.78, 0.42, 0.26, 1]},
    "track_deco_w1_cactus": {"shader": "Standard", "color": [0.36, 0.55, 0.25, 1]},
    "track_deco_w1_stone": {"shader": "Standard", "color": [0.70, 0.55, 0.42, 1]},
    # world 2: green hills under a blue sky
    "track_w2_grass": {"shader": "Standard", "color": [0.30, 0.64, 0.20, 1]},
    "track_w2_dirt": {"shader": "Standard", "color": [0.52, 0.37, 0.23, 1]},
    "track_w2_rock": {"shader": "Standard", "color": [0.40, 0.34, 0.30, 1]},
    "track_w2_plank": {"shader": "Standard", "color": [0.78, 0.60, 0.36, 1]},
    "track_deco_w2_hill_near": {"shader": "Standard", "color": [0.48, 0.76, 0.36, 1]},
    "track_deco_w2_hill_far": {"shader": "Standard", "color": [0.58, 0.80, 0.60, 1]},
    "track_deco_w2_trunk": {"shader": "Standard", "color": [0.45, 0.30, 0.18, 1]},
    "track_deco_w2_leaves": {"shader": "Standard", "color": [0.20, 0.50, 0.20, 1]},
    "track_deco_w2_cloud": {"shader": "Unlit", "color": [1.0, 1.0, 1.0, 1]},
    # shared props
    "track_water_oasis": {"shader": "Standard", "color": [0.20, 0.62, 0.78, 0.8], "transparent": True},
    "track_water_lake": {"shader": "Standard", "color": [0.18, 0.42, 0.85, 0.8], "transparent": True},
    "track_coin": {"shader": "Standard", "color": [1.0, 0.82, 0.12, 1]},
    "track_booster": {"shader": "Unlit", "color": [1.0, 0.45, 0.05, 1]},
    "track_booster_arrow": {"shader": "Unlit", "color": [1.0, 0.95, 0.30, 1]},
    "track_finish_post": {"shader": "Standard", "color": [0.95, 0.95, 0.95, 1]},
    "track_finish_banner": {"shader": "Standard", "color": [0.85, 0.12, 0.12, 1]},
    "track_finish_check": {"shader": "Standard", "color": [0.08, 0.08, 0.08, 1]},
    "track_fire": {"shader": "Particles", "color": [1.0, 0.55, 0.1, 1], "transparent": True},
}


MATERIALS.update(level_props.MATERIALS)


def r2(v):
    """Rounds to millimetres for the files (and writes -0 as 0), which keeps the diffs readable."""
    return round(float(v) + 0.0, 3)


def pt(x, y):
    return [r2(x), r2(y)]


def obj(name, *, layer=None, tag=None, position=None, rotation=None, scale=None, components=None,
        children=None, active=None):
    return scene_object(name, tag=tag, layer=layer, active=active, position=position, rotation=rotation,
                        scale=scale, components=components, children=children)


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def mat(path):
    return {"asset": path}


def mesh_object(name, mesh, material, position=None, rotation=None, scale=None, layer=None):
    return obj(name, layer=layer, position=position, rotation=rotation, scale=scale,
               components=[comp("MeshFilter", mesh=mesh), comp("MeshRenderer", materials=[mat(material)])])


def instance(prefab, name, position, tag=None, overrides=None):
    o = {"prefab": prefab, "name": name, "transform": {"position": [r2(v) for v in position]}}
    if tag is not None:
        o["tag"] = tag
    if overrides:
        o["overrides"] = overrides
    return o


# ---- prop prefabs -------------------------------------------------------------------------------

PREFAB_COIN = "prefabs/track/Coin.json"
PREFAB_BOOSTER = "prefabs/track/BoosterPad.json"
PREFAB_CAMERA = "prefabs/track/CameraTrigger.json"
PREFAB_FINISH = "prefabs/track/FinishLine.json"
PREFAB_FIRE = "prefabs/track/FireTrigger.json"


def circle(radius, n=20):
    return [[r2(radius * math.cos(2 * math.pi * i / n)), r2(radius * math.sin(2 * math.pi * i / n))] for i in range(n)]


def prefab_coin():
    # One object: the trigger and its gold disc (an outline extruded toward the camera, so the
    # object needs no turn that would flatten its 2D circle). Slightly larger than the disc so a
    # head passing close by still takes it.
    return obj("Coin", layer=LAYER_IGNORE_RAYCAST, tag="Coin", components=[
        comp("CircleCollider2D", isTrigger=True, radius=COIN_RADIUS),
        comp("GainCoinScript"),
        comp("MeshFilter", mesh={"builder": "extrude", "outline": circle(0.42), "depth": 0.12}),
        comp("MeshRenderer", materials=[mat("materials/track_coin")])])


def prefab_booster():
    # The trigger is passed by the front wheel; the pad drawn on the road is a child because the
    # trigger hides its own renderer. The arrow lies flat on the pad, pointing along the track.
    pad = mesh_object("Pad", {"builder": "box", "size": [2.4, 0.06, 2.2]}, "materials/track_booster",
                      position=[0, -BOOSTER_REACH / 2 + 0.03, 0], layer=LAYER_IGNORE_RAYCAST)
    arrow = mesh_object("Arrow", {"builder": "extrude", "depth": 0.04, "outline": [
        [-0.9, 0.7], [-0.3, 0.7], [0.6, 0.0], [-0.3, -0.7], [-0.9, -0.7], [0.0, 0.0]]},
        "materials/track_booster_arrow", position=[0, -BOOSTER_REACH / 2 + 0.08, 0], rotation=[90, 0, 0],
        layer=LAYER_IGNORE_RAYCAST)
    # Tall enough that a front wheel skipping over the pad still takes it.
    return obj("BoosterPad", layer=LAYER_IGNORE_RAYCAST, tag="Booster",
               components=[comp("BoxCollider2D", isTrigger=True, size=[1.0, BOOSTER_REACH]), comp("Checkcamtrigger")],
               children=[pad, arrow])


def prefab_camera_trigger():
    # Invisible; its tag picks the view. Tall, so the front wheel passes it even high in a jump.
    return obj("CameraTrigger", layer=LAYER_IGNORE_RAYCAST, tag="Normalview",
               components=[comp("BoxCollider2D", isTrigger=True, size=[0.6, 30.0]), comp("Checkcamtrigger")])


def prefab_finish():
    # The arch is one outline (two posts and the beam) standing across the road; the board in
    # front of the near post faces the camera. The trigger reaches well above the road: the
    # rider's body must cross it even in the air.
    half, post, height, beam = 2.75, 0.3, 5.2, 0.6
    arch = [[-half - post, 0], [-half, 0], [-half, height - beam], [half, height - beam], [half, 0],
            [half + post, 0], [half + post, height], [-half - post, height]]
    parts = [
        mesh_object("Arch", {"builder": "extrude", "outline": arch, "depth": 0.3}, "materials/track_finish_post",
                    rotation=[0, 90, 0], layer=LAYER_IGNORE_RAYCAST),
        mesh_object("Board", {"builder": "box", "size": [2.6, 0.9, 0.08]}, "materials/track_finish_banner",
                    position=[0, height - beam / 2, -half - 0.2], layer=LAYER_IGNORE_RAYCAST),
        obj("Label", layer=LAYER_IGNORE_RAYCAST, position=[0, height - beam / 2, -half - 0.26],
            components=[comp("TextMesh", text="FINISH", fontSize=48, characterSize=0.12, anchor="MiddleCenter",
                             alignment="Center", color=[1, 1, 1, 1])]),
        mesh_object("Line", {"builder": "box", "size": [0.5, 0.03, TRACK_DEPTH]}, "materials/track_finish_check",
                    position=[0, 0.02, 0], layer=LAYER_IGNORE_RAYCAST),
    ]
    trigger = obj("FinishTrigger", layer=LAYER_IGNORE_RAYCAST, position=[0, 6, 0],
                  components=[comp("BoxCollider2D", isTrigger=True, size=[1.0, 12.0]),
                              comp("LevelFinishTrigger", isEditor=False)])
    return obj("FinishLine", layer=LAYER_IGNORE_RAYCAST, children=[trigger] + parts)


def prefab_fire():
    # A fire trigger and its partner: passing the trigger plays the partner's flames.
    flames = obj("Flames", layer=LAYER_IGNORE_RAYCAST, components=[
        comp("ParticleSystem", materials=[mat("materials/track_fire")],
             main={"duration": 1.0, "loop": False, "startLifetime": 0.8, "startSpeed": 4.0, "startSize": 0.5,
                   "startColor": [1.0, 0.6, 0.1, 1], "gravityModifier": -0.3, "playOnAwake": False,
                   "maxParticles": 60},
             emission={"enabled": True, "rateOverTime": 60},
             shape={"enabled": True, "shapeType": "Cone", "angle": 20, "radius": 0.4},
             overLifetime={"enabled": True, "startColor": [1.0, 0.8, 0.2, 1], "endColor": [0.8, 0.1, 0.0, 0],
                           "startSize": 0.5, "endSize": 1.2})])
    return obj("FireTrigger", layer=LAYER_IGNORE_RAYCAST, components=[
        comp("BoxCollider2D", isTrigger=True, size=[0.6, 30.0]), comp("Checkcamtrigger")], children=[flames])


# ---- tracks -------------------------------------------------------------------------------------

class Level:
    """A level built left to right by a cursor (x, y) on the ground.

    Ground features append top points to the current piece; `gap` ends the piece, puts water in
    the gap and starts the next piece on the far side. Props are placed relative to the cursor
    and resolved against the finished ground profile (coins sit at head height over it).
    """

    def __init__(self, world, number, title):
        self.world = world
        self.number = number
        self.title = title
        self.theme = WORLDS[world]
        self.pieces = []      # lists of top points (x increasing)
        self.pits = []        # (x0, x1, floor y, water y, left top y, right top y)
        self.points = []
        self.x = 0.0
        self.y = 0.0
        self.coin_marks = []  # ("ground", x) or ("air", x, y)
        self.props = []       # ("booster", x), ("view", x, tag), ("fire", x)
        self.counts = {"coins": 0, "boosters": 0, "gaps": 0, "views": 0, "fires": 0, "steep": 0, "flips": 0}
        self.jumps = []       # (lip x, lip y, lip slope, far bank x) of every designed jump
        self.ramps = []       # x spans of the kickers, drawn in the ramp colour
        self.spans = []       # (x0, x1, y) of the gaps that props bridge

    # -- ground --------------------------------------------------------------------------------
    def start(self, x0=START_X):
        self.x, self.y = x0, 0.0
        self.points = [(x0, 0.0)]
        return self

    def _add(self, x, y):
        if self.points and x <= self.points[-1][0] + 1e-6:
            raise ValueError("%s: ground must move forward (x %.2f after %.2f)" % (self.title, x, self.points[-1][0]))
        self.points.append((x, y))
        self.x, self.y = x, y

    def _curve(self, length, f):
        """Samples y = f(t), t in (0, 1], over `length` metres."""
        n = max(2, int(math.ceil(length / STEP)))
        x0 = self.x
        for i in range(1, n + 1):
            t = i / n
            self._add(x0 + length * t, f(t))
        return self

    def flat(self, length):
        self._add(self.x + length, self.y)
        return self

    def slope(self, length, dy):
        """A smooth climb (or descent) by dy, level at both ends."""
        y0 = self.y
        return self._curve(length, lambda t: y0 + dy * (1 - math.cos(math.pi * t)) / 2)

    def hill(self, length, height):
        y0 = self.y
        return self._curve(length, lambda t: y0 + height * (1 - math.cos(2 * math.pi * t)) / 2)

    def rollers(self, count, length, height):
        for _ in range(count):
            self.hill(length, height)
        return self

    def kicker(self, length, height):
        """A ramp that steepens to its lip (slope 2·height/length there); a gap must follow."""
        y0 = self.y
        self.ramps.append((self.x, self.x + length))
        return self._curve(length, lambda t: y0 + height * t * t)

    def landing(self, length, drop):
        """A descent that is steepest where it starts (slope −2·drop/length) and levels out."""
        y0 = self.y
        return self._curve(length, lambda t: y0 - drop * (1 - (1 - t) * (1 - t)))

    def descent(self, length, drop, round_out=0.35):
        """A straight downhill that rounds out over its last `round_out` part: a landing that
        stays steep, which a bike must be turned nose-down to meet."""
        y0 = self.y
        s = drop / (1 - round_out / 2)
        c = round_out

        def f(t):
            if t <= 1 - c:
                return y0 - s * t
            u = t - (1 - c)
            return y0 - s * (1 - c) - s * (u - u * u / (2 * c))
        return self._curve(length, f)

    def table(self, up, height, top, down):
        """A flat-topped hill: climb, plateau, descent."""
        self.slope(up, height)
        self.flat(top)
        return self.slope(down, -height)

    def gap(self, width, land_dy=0.0, depth=4.0):
        """Ends the piece at the cursor, leaves `width` metres of water and starts the next piece
        `land_dy` higher (negative: lower) on the far side."""
        self._end_piece()
        x0, yl = self.x, self.y
        x1, yr = x0 + width, self.y + land_dy
        floor = min(yl, yr) - depth
        self.pits.append((x0, x1, floor, min(yl, yr) - 1.4, yl, yr))
        self.counts["gaps"] += 1
        self.x, self.y = x1, yr
        self.points = [(x1, yr)]
        return self

    def span(self, width):
        """A level gap of `width` metres over water that props bridge (tools/level_props.py lays
        planks over it): ground for the profile's checks, a pit for the bike that falls in."""
        x0, y = self.x, self.y
        self.gap(width, 0.0)
        self.spans.append((x0, self.x, y))
        return self

    def jump(self, kick_len, kick_h, gap, land_dy=0.0, land_len=24.0, land_drop=2.5, view=None, arc_coins=0,
             fire=False, steep=False):
        """A kicker, a water gap and a landing that falls away under the bike's flight at full speed.
        `view` switches the camera to that long view before the kicker and back after the landing."""
        if view:
            self.view(view, ahead=-6.0)
        self.kicker(kick_len, kick_h)
        lip = (self.x, self.y, 2.0 * kick_h / kick_len)
        # A short, sharp kicker flings the bike into a forward turn that the rider has to stop.
        self.counts["flips"] += kick_len <= 6
        self.counts["steep"] += steep
        if fire:
            self.fire()
        self.gap(gap, land_dy)
        self.jumps.append(lip + (self.x,))
        if arc_coins:
            for i in range(arc_coins):
                x, y = flight_point(lip, (i + 1) / (arc_coins + 1) * 0.8)
                self.coin_marks.append(("air", x, y + COIN_HEIGHT - 0.1))
        if steep:
            self.descent(land_len, land_drop)
        else:
            self.landing(land_len, land_drop)
        if view:
            self.view("Normalview")
        return self

    def drop(self, gap, dy, land_len=20.0, land_drop=2.0, view=None):
        """Rides off a ledge onto a landing `dy` (negative) lower across a water gap."""
        if view:
            self.view(view, ahead=-6.0)
        lip = (self.x, self.y, 0.0)
        self.gap(gap, dy)
        self.jumps.append(lip + (self.x,))
        self.landing(land_len, land_drop)
        if view:
            self.view("Normalview")
        return self

    def _end_piece(self):
        if len(self.points) >= 2:
            self.pieces.append(self.points)
        self.points = []

    # -- props ---------------------------------------------------------------------------------
    def coins(self, count, spacing=2.5, ahead=0.0):
        for i in range(count):
            self.coin_marks.append(("ground", self.x + ahead + i * spacing))
        return self

    def booster(self, ahead=0.0):
        self.props.append(("booster", self.x + ahead))
        return self

    def view(self, tag, ahead=0.0):
        self.props.append(("view", self.x + ahead, tag))
        return self

    def fire(self, ahead=0.0):
        self.props.append(("fire", self.x + ahead))
        return self

    def finish(self, run_out=RUN_OUT):
        """The finish line, the flat run-out behind it and the end of the track (its wall)."""
        if run_out < 40.0:
            raise ValueError("%s: a run-out of %.0f m is too short for a bike to stop in" % (self.title, run_out))
        self.flat(6.0)
        self.finish_x = self.x
        self.flat(run_out)
        self._end_piece()
        return self

    # -- profile -------------------------------------------------------------------------------
    def ground_at(self, x):
        for piece in self.pieces:
            if piece[0][0] <= x <= piece[-1][0]:
                for (xa, ya), (xb, yb) in zip(piece, piece[1:]):
                    if xa <= x <= xb:
                        return ya + (yb - ya) * (x - xa) / (xb - xa)
        for x0, x1, y in self.spans:
            if x0 <= x <= x1:
                return y
        return None

    def slope_at(self, x):
        a, b = self.ground_at(x - 0.5), self.ground_at(x + 0.5)
        if a is None or b is None:
            return 0.0
        return math.degrees(math.atan2(b - a, 1.0))

    def length(self):
        return self.pieces[-1][-1][0] - self.pieces[0][0][0]

    def lowest_ground(self):
        """The lowest point any solid part reaches (the bottom of its drawn body)."""
        # A part's body is its top line lowered by the piece's thickness (see _piece_object).
        lows = [min(ys) - (max(ys) - min(ys) + BASE_DROP) for ys in ([y for _, y in p] for p in self.pieces)]
        lows.extend(floor - PIT_DROP for _, _, floor, _, _, _ in self.pits)
        return min(lows)

    def check_jumps(self):
        """Every designed jump must land past the far bank over the whole range of take-off speeds
        a rider at full throttle reaches, on ground that is not too steep."""
        for lip in self.jumps:
            far = lip[3]
            for vx in FLIGHT_VX:
                for k in FLIGHT_LIFT:
                    x, y = touchdown(self, lip, vx, k)
                    if x is None:
                        raise ValueError("%s: the jump at x %.1f never lands" % (self.title, lip[0]))
                    if x < far + 1.0:
                        raise ValueError("%s: the jump at x %.1f falls short (%.1f before the bank at %.1f; "
                                         "vx %.1f lift %.2f)" % (self.title, lip[0], x, far, vx, k))
                    slope = self.slope_at(x)
                    if slope > 12 or slope < -40:
                        raise ValueError("%s: the jump at x %.1f lands on a %.0f degree slope at x %.1f" % (
                            self.title, lip[0], slope, x))

    def check_landings(self):
        """Rides the whole ground at the take-off speeds of `check_jumps` and checks every landing."""
        problems = {}
        for vx in FLIGHT_VX:
            for k in FLIGHT_LIFT:
                for takeoff, x, ground, impact, vy in ride_profile(self, vx, k):
                    where = "the flight from x %.1f (vx %.1f lift %.2f)" % (takeoff, vx, k)
                    if impact is None:
                        problems.setdefault(round(takeoff), "%s falls into the water at x %.1f" % (where, x))
                    elif vy > -1.0:
                        continue  # a skim, not a landing
                    elif impact > MAX_IMPACT:
                        problems.setdefault(round(takeoff), "%s lands at %.0f degrees to the ground at x %.1f" % (
                            where, impact, x))
                    elif ground > UPSLOPE and impact > MAX_UPSLOPE_IMPACT:
                        problems.setdefault(round(takeoff), "%s lands into a %.0f degree rise at %.0f degrees, x %.1f" % (
                            where, ground, impact, x))
        if problems:
            raise ValueError("%s:\n    %s" % (self.title, "\n    ".join(problems[k] for k in sorted(problems))))

    # -- output --------------------------------------------------------------------------------
    def build(self):
        if self.points:
            raise ValueError("%s: the level has no finish" % self.title)
        self.check_jumps()
        self.check_landings()
        name = level_name(self.world, self.number)
        children = []
        for i, piece in enumerate(self.pieces):
            track = self._piece_object("Track_%02d" % (i + 1), piece, self.theme["body"], wall_left=True,
                                       wall_right=True)
            track["children"].append(self._surface(piece))
            children.append(track)
        for i, (x0, x1, floor, water, yl, yr) in enumerate(self.pits):
            children.append(self._pit_object(i + 1, x0, x1, floor, water))
        children.extend(self._end_walls())
        children.append(self._below_trigger())
        for i, mark in enumerate(self.coin_marks):
            if mark[0] == "ground":
                g = self.ground_at(mark[1])
                if g is None:
                    raise ValueError("%s: the coin at x %.1f is over a gap" % (self.title, mark[1]))
                pos = (mark[1], g + COIN_HEIGHT, 0)
            else:
                pos = (mark[1], mark[2], 0)
            children.append(instance(PREFAB_COIN, "Coin_%02d" % (i + 1), pos))
        self.counts["coins"] = len(self.coin_marks)
        nb = nv = nf = 0
        for p in self.props:
            if p[0] == "booster":
                nb += 1
                g = self.ground_at(p[1])
                if g is None:
                    raise ValueError("%s: booster at x %.1f is over a gap" % (self.title, p[1]))
                children.append(instance(PREFAB_BOOSTER, "Booster_%02d" % nb, (p[1], g + BOOSTER_REACH / 2, 0)))
            elif p[0] == "view":
                nv += 1
                children.append(instance(PREFAB_CAMERA, "%s_%02d" % (p[2], nv), (p[1], self._y_near(p[1]) + 8, 0),
                                         tag=p[2]))
            elif p[0] == "fire":
                nf += 1
                # The partner is found by name over the whole scene, so the names carry the level.
                trig = "Fire_trigger%d%02d%02d" % (self.world, self.number, nf)
                g = self._y_near(p[1])
                # Renaming comes last: later overrides find the partner by its prefab name.
                children.append(instance(PREFAB_FIRE, trig, (p[1], g + 8, 0), overrides=[
                    {"path": "Flames", "field": "position", "value": [0, -8.2, 2.6]},
                    {"path": "Flames", "field": "name", "value": trig + "a"}]))
        self.counts.update({"boosters": nb, "views": nv, "fires": nf})
        children.append(instance(PREFAB_FINISH, "Finish", (self.finish_x, self.ground_at(self.finish_x), 0)))
        children.extend(level_props_motion.props(self, name))
        children.extend(level_markers.markers(self))
        children.extend(level_props.place(self, "/" + name))
        return {"format": 1, "root": {"name": name, "children": children}}

    def _y_near(self, x):
        g = self.ground_at(x)
        if g is not None:
            return g
        best = None
        for piece in self.pieces:
            for px, py in (piece[0], piece[-1]):
                if best is None or abs(px - x) < best[0]:
                    best = (abs(px - x), py)
        return best[1]

    def _piece_object(self, name, top, material, wall_left, wall_right, layer=LAYER_GROUND, depth=TRACK_DEPTH,
                      friction=GROUND_FRICTION, drop=BASE_DROP, z=0.0):
        lowest = min(y for _, y in top)
        highest = max(y for _, y in top)
        thickness = highest - lowest + drop
        parts = split_parts(top)
        children = []
        for i, part in enumerate(parts):
            left = wall_left and i == 0
            right = wall_right and i == len(parts) - 1
            children.append(part_object("Part_%02d" % (i + 1), part, thickness, material, left, right, layer, depth,
                                        friction, z))
        return obj(name, layer=layer, components=[comp("CollisionConverter")], children=children)

    def _end_walls(self):
        """A wall behind the start and one at the end of the run-out: solid pieces standing
        WALL_HEIGHT above the ground's ends, a little deeper than the track so that its faces hide
        the ends of the surface band."""
        first, last = self.pieces[0][0], self.pieces[-1][-1]
        back = TRACK_DEPTH / 2 + WALL_PROUD
        walls = []
        for name, x0, y, front in (("Wall_Start", first[0] - WALL_WIDTH, first[1], START_WALL_FRONT),
                                   ("Wall_End", last[0], last[1], -back)):
            top = [(x0, y + WALL_HEIGHT), (x0 + WALL_WIDTH, y + WALL_HEIGHT)]
            walls.append(self._piece_object(name, top, self.theme["pit"], True, True, depth=back - front,
                                            friction=WALL_FRICTION, z=(back + front) / 2))
        return walls

    def _below_trigger(self):
        """The water below the whole level: invisible, wider than the level by BELOW_MARGIN at
        both ends and below its lowest ground. It hangs under an object without a collision
        converter, as no piece of ground turns solid for the ragdoll when a bike falls this far."""
        x0 = self.pieces[0][0][0] - WALL_WIDTH - BELOW_MARGIN
        x1 = self.pieces[-1][-1][0] + WALL_WIDTH + BELOW_MARGIN
        top = self.lowest_ground() - BELOW_GAP
        trig = obj("waterTrigger", layer=LAYER_IGNORE_RAYCAST, position=[(x0 + x1) / 2, top - BELOW_DEPTH / 2, 0],
                   components=[comp("BoxCollider2D", isTrigger=True, size=[r2(x1 - x0), BELOW_DEPTH])])
        return obj("BelowTrack", layer=LAYER_IGNORE_RAYCAST, children=[trig])

    def _surface(self, top):
        """The band drawn along a piece's surface, in the ramp colour over kickers. It hangs under
        an object without a renderer, which the collision converter passes over."""
        def on_ramp(xa, xb):
            m = (xa + xb) / 2
            return any(r0 <= m <= r1 for r0, r1 in self.ramps)

        runs = []
        for a, b in zip(top, top[1:]):
            kind = on_ramp(a[0], b[0])
            if runs and runs[-1][0] == kind and len(runs[-1][1]) < MAX_PART_POINTS:
                runs[-1][1].append(b)
            else:
                runs.append((kind, [a, b]))
        bands = []
        for i, (ramp, pts) in enumerate(runs):
            # Raised a centimetre, a little wider than the body and a little longer at the piece's
            # ends, so that no face of the band lies in a face of the body. Where two bands meet
            # inside a piece their ends touch and face each other, which draws cleanly.
            band = [pt(x, y + 0.01) for x, y in pts]
            if i == 0:
                band[0] = pt(pts[0][0] - BAND_PROUD, pts[0][1] + 0.01)
            if i == len(runs) - 1:
                band[-1] = pt(pts[-1][0] + BAND_PROUD, pts[-1][1] + 0.01)
            bands.append(mesh_object("Band_%02d" % (i + 1), {"builder": "ground", "top": band, "thickness": SURFACE_BAND,
                                                            "depth": r2(TRACK_DEPTH + 2 * BAND_PROUD)},
                                     self.theme["ramp" if ramp else "top"], layer=LAYER_GROUND))
        return obj("Surface", layer=LAYER_GROUND, children=bands)

    def _pit_object(self, index, x0, x1, floor, water):
        # The pit floor reaches under both banks so nothing falls past its ends; it is a little
        # shallower than the banks, whose faces hide it where the two overlap, and its bottom
        # lies at another depth than theirs.
        pit = self._piece_object("Pit_%02d" % index, [(x0 - 1.0, floor), (x1 + 1.0, floor)], self.theme["pit"],
                                 True, True, depth=TRACK_DEPTH - 2 * PIT_INSET, drop=PIT_DROP)
        width, h = x1 - x0, water - floor
        trig = obj("waterTrigger", layer=LAYER_IGNORE_RAYCAST, position=[(x0 + x1) / 2, floor + h / 2, 0],
                   components=[comp("BoxCollider2D", isTrigger=True, size=[r2(width - 0.2), r2(h)]),
                               comp("MeshFilter", mesh={"builder": "box", "size": [r2(width), r2(h), TRACK_DEPTH + 0.4]}),
                               comp("MeshRenderer", materials=[mat(self.theme["water"])])])
        # Under the pit's piece, so a rider who falls in turns the pit floor solid for the ragdoll.
        pit["children"].append(obj("Pool", layer=LAYER_IGNORE_RAYCAST, children=[trig]))
        return pit


# Take-off of a jump at full throttle: the bike leaves the lip with vx near the 17 m/s cap and a
# vertical speed of about lift × vx × the lip's slope (the suspension soaks up some of it, or
# gives some back when it rebounds).
FLIGHT_VX = (15.5, 17.4)
FLIGHT_LIFT = (0.7, 1.1)
NOMINAL_LIFT = 0.87
GRAVITY = 9.81


def flight_point(lip, t, vx=17.0, k=NOMINAL_LIFT):
    x0, y0, s = lip[0], lip[1], lip[2]
    vy = vx * s * k
    return x0 + vx * t, y0 + vy * t - 0.5 * GRAVITY * t * t


def touchdown(level, lip, vx, k):
    """Where the wheels' path from the lip first meets the ground (walls at piece ends included)."""
    t, dt = 0.0, 0.005
    px, py = flight_point(lip, 0.0, vx, k)
    while t < 6.0:
        t += dt
        x, y = flight_point(lip, t, vx, k)
        g = level.ground_at(x)
        if g is not None and y <= g and x > lip[0] + 0.05:
            return x, y
        px, py = x, y
    return None, None


# The bike rides the whole track near full throttle, so every crest it flies off must set it down
# gently: at most this angle between its path and the ground where it lands, and less where it
# lands on a rising slope (which throws the nose up and the rider off).
MAX_IMPACT = 45.0
MAX_UPSLOPE_IMPACT = 25.0
UPSLOPE = 5.0


def ride_profile(level, vx, lift):
    """Follows a point along the ground at a constant forward speed: it leaves the ground where
    the ground falls away faster than its own flight would (rising take-offs keep `lift` of the
    slope's climb), and lands where its flight meets the ground again. Returns the landings as
    (take-off x, touchdown x, ground slope in degrees, impact angle in degrees, vertical speed);
    the impact is None when the flight ends in a gap."""
    def slope(x):
        # One-sided at a lip or a bank, so a kicker's last metre still launches.
        a, m, b = level.ground_at(x - 0.25), level.ground_at(x), level.ground_at(x + 0.25)
        if a is not None and b is not None:
            return (b - a) / 0.5
        if m is None:
            return None
        if a is not None:
            return (m - a) / 0.25
        return (b - m) / 0.25 if b is not None else None

    dt = 0.002
    x = level.pieces[0][0][0] + 2.0
    y = level.ground_at(x)
    flying, vy, takeoff = False, 0.0, x
    out = []
    while x < level.finish_x:
        nx = x + vx * dt
        if not flying:
            s = slope(x)
            ng = level.ground_at(nx)
            climb = vx * s * (lift if s > 0 else 1.0) if s is not None else 0.0
            fy = y + climb * dt - 0.5 * GRAVITY * dt * dt
            if s is None or ng is None or fy > ng + 1e-4:
                flying, vy, takeoff = True, climb - GRAVITY * dt, x
                x, y = nx, fy
            else:
                x, y = nx, ng
            continue
        ny = y + vy * dt - 0.5 * GRAVITY * dt * dt
        vy -= GRAVITY * dt
        g = level.ground_at(nx)
        if g is not None and ny <= g:
            ground = math.degrees(math.atan(slope(nx) or 0.0))
            out.append((takeoff, nx, ground, ground - math.degrees(math.atan2(vy, vx)), vy))
            flying = False
            x, y = nx, g
            continue
        if g is None and any(p[0] <= nx <= p[1] and ny < min(p[4], p[5]) - 0.5 for p in level.pits):
            out.append((takeoff, nx, 0.0, None, vy))
            return out
        x, y = nx, ny
    return out


def split_parts(top):
    """Splits a piece's top line into parts of at most MAX_PART_POINTS points that share their end
    points, cutting where the ground is straightest so the wheels roll over the joins."""
    if len(top) <= MAX_PART_POINTS:
        return [top]
    parts = []
    start = 0
    while len(top) - start > MAX_PART_POINTS:
        lo, hi = start + MAX_PART_POINTS // 2, start + MAX_PART_POINTS - 1
        best, best_bend = hi, None
        for k in range(lo, hi + 1):
            (xa, ya), (xb, yb), (xc, yc) = top[k - 1], top[k], top[k + 1]
            bend = abs(math.atan2(yc - yb, xc - xb) - math.atan2(yb - ya, xb - xa))
            if best_bend is None or bend < best_bend - 1e-9:
                best, best_bend = k, bend
        parts.append(top[start:best + 1])
        start = best
    parts.append(top[start:])
    return parts


def part_object(name, top, thickness, material, wall_left, wall_right, layer, depth=TRACK_DEPTH,
                friction=GROUND_FRICTION, z=0.0):
    hz = depth / 2
    # Chain points right to left (solid from above), with the walls where the ground breaks off.
    chain = []
    if wall_right:
        chain.append(pt(top[-1][0], top[-1][1] - thickness))
    chain.extend(pt(x, y) for x, y in reversed(top))
    if wall_left:
        chain.append(pt(top[0][0], top[0][1] - thickness))
    # The ragdoll's collision surface: the road's top and the walls at its ends.
    verts, tris = [], []
    for x, y in top:
        verts.append([r2(x), r2(y), -hz])
        verts.append([r2(x), r2(y), hz])
    for i in range(len(top) - 1):
        a, d, b, c = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        tris.extend([a, c, b, a, d, c])
    for end, on in ((0, wall_left), (len(top) - 1, wall_right)):
        if not on:
            continue
        x, y = top[end]
        base = len(verts)
        verts.extend([[r2(x), r2(y), -hz], [r2(x), r2(y), hz], [r2(x), r2(y - thickness), hz],
                      [r2(x), r2(y - thickness), -hz]])
        tris.extend([base, base + 1, base + 2, base, base + 2, base + 3])
    collider = obj("Collider", layer=layer, components=[
        comp("ChainCollider2D", points=chain, friction=friction)])
    return obj(name, layer=layer, position=[0, 0, z] if z else None, components=[
        comp("MeshFilter", mesh={"builder": "ground", "top": [pt(x, y) for x, y in top], "thickness": r2(thickness),
                                 "depth": r2(depth)}),
        comp("MeshRenderer", materials=[mat(material)]),
        comp("MeshCollider", vertices=verts, triangles=tris)], children=[collider])


# ---- the levels ---------------------------------------------------------------------------------

def world1():
    """The desert: from a gentle first ride to a finale of long water jumps off the mesas."""
    w = []

    # 1. Flat sand and three low dunes; coins show where the rider's head passes.
    L = Level(1, 1, "First Ride").start()
    L.flat(30).coins(3, ahead=-20).hill(16, 1.0).flat(12).coins(3, ahead=2).hill(20, 1.6).flat(14)
    L.coins(3, ahead=2).flat(10).slope(16, 2.0).flat(12).slope(16, -2.0).flat(12).coins(4, ahead=-10).finish()
    w.append(L)

    # 2. Rolling dunes and a flat-topped dune to ride over.
    L = Level(1, 2, "Dune Rollers").start()
    L.flat(30).coins(3, ahead=-20).rollers(3, 16, 1.0).flat(12).coins(3, ahead=2).flat(6)
    L.table(12, 2.5, 12, 14).flat(20).coins(3, ahead=2).rollers(2, 30, 2.0).flat(20).hill(24, 3.0)
    L.flat(14).coins(4, ahead=2).finish()
    w.append(L)

    # 3. The first water: two short gaps off small kickers.
    L = Level(1, 3, "First Splash").start()
    L.flat(34).coins(3, ahead=-24).hill(16, 1.2).flat(14)
    L.jump(8, 1.6, 6, land_dy=-0.5, land_len=26, land_drop=2.0, view="Longview", arc_coins=3)
    L.flat(12).coins(3, ahead=2).rollers(2, 26, 1.5).flat(24)
    L.jump(8, 1.6, 7, land_dy=-0.5, land_len=26, land_drop=2.0)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 4. Ledges down into the canyon and a climb out.
    L = Level(1, 4, "Canyon Steps").start()
    L.flat(34).coins(3, ahead=-24)
    L.drop(3, -3.0, land_len=20, land_drop=1.5, view="Longview")
    L.flat(14).coins(3, ahead=2).slope(22, 4.0).flat(10)
    L.drop(4, -3.5, land_len=22, land_drop=2.0)
    L.flat(12).coins(3, ahead=2).hill(20, 2.5).flat(14)
    L.jump(9, 2.0, 9, land_dy=-1.0, land_len=28, land_drop=2.5, arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 5. A booster pad, two wider gaps and a climb between them.
    L = Level(1, 5, "Oasis Crossing").start()
    L.flat(26).coins(2, ahead=-16).booster().flat(12)
    L.jump(10, 2.2, 10, land_dy=-1.0, land_len=28, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(10).rollers(3, 16, 1.0).coins(3, ahead=-40).flat(8).slope(22, 5.0).flat(8)
    L.drop(6, -4.0, land_len=24, land_drop=3.0)
    L.flat(12).span(6).flat(30).booster().flat(8)
    L.jump(10, 2.4, 12, land_dy=-1.5, land_len=28, land_drop=3.0, arc_coins=3)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 6. Tall humps that throw the bike high, then a jump between two of them.
    L = Level(1, 6, "Camel Humps").start()
    L.flat(32).coins(3, ahead=-22).hill(34, 3.5).flat(14).hill(36, 4.5).flat(12).coins(3, ahead=2)
    L.jump(10, 2.2, 11, land_dy=-1.0, land_len=28, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(10).rollers(3, 16, 1.0).flat(10).hill(34, 6.0).flat(16).coins(4, ahead=2).finish()
    w.append(L)

    # 7. Up onto a mesa and off its far edge over a wide pool.
    L = Level(1, 7, "Mesa Jump").start()
    L.flat(28).coins(2, ahead=-18).slope(30, 8.0).flat(16).coins(4, ahead=2)
    L.jump(10, 2.4, 12, land_dy=-2.0, land_len=40, land_drop=12, steep=True, view="Longview2", arc_coins=3)
    L.flat(14).rollers(3, 24, 1.5).flat(10).coins(3, ahead=-8)
    L.jump(10, 2.5, 12, land_dy=-1.0, land_len=28, land_drop=3.0, arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 8. Quick rollers with fire on the kickers.
    L = Level(1, 8, "Rattlesnake Rollers").start()
    L.flat(30).coins(2, ahead=-20).rollers(6, 12, 0.6).flat(10).coins(3, ahead=2).flat(6)
    L.jump(9, 2.0, 10, land_dy=-1.0, land_len=26, land_drop=3.0, fire=True, arc_coins=3)
    L.flat(8).rollers(4, 16, 1.0).flat(10)
    L.jump(10, 2.4, 12, land_dy=-1.0, land_len=28, land_drop=3.0, fire=True, view="Longview", arc_coins=3)
    L.flat(10).rollers(3, 12, 0.6).flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 9. Steep climbs and the drops behind them.
    L = Level(1, 9, "Sandstorm Climb").start()
    L.flat(30).coins(2, ahead=-20).slope(20, 7.0).flat(10).coins(3, ahead=-8)
    L.drop(6, -6.0, land_len=26, land_drop=3.0, view="Longview2")
    L.flat(10).slope(24, 7.0).flat(64)  # the truck's flat: it carries the bike 12 m along it
    L.jump(10, 2.4, 12, land_dy=-2.0, land_len=40, land_drop=14, steep=True, view="Longview3", arc_coins=3)
    L.flat(12).hill(28, 4.0).flat(12).coins(3, ahead=2).finish()
    w.append(L)

    # 10. Two pools in a row with a short island between them.
    L = Level(1, 10, "Double Oasis").start()
    L.flat(32).coins(2, ahead=-22).booster(ahead=-10)
    L.jump(8, 1.2, 8, land_dy=-0.5, land_len=16, land_drop=1.0, view="Longview")
    L.flat(3).jump(8, 2.0, 9, land_dy=-0.5, land_len=26, land_drop=2.5, arc_coins=3)
    L.flat(20).coins(3, ahead=-6)
    L.jump(8, 1.4, 9, land_dy=-1.0, land_len=16, land_drop=1.0)
    L.flat(3).jump(8, 2.0, 10, land_dy=-1.0, land_len=26, land_drop=2.5, arc_coins=3)
    L.flat(10).slope(40, 12.0).flat(26).coins(3, ahead=-20)
    L.jump(10, 2.4, 12, land_dy=-2.0, land_len=40, land_drop=12, steep=True, view="Longview2")
    L.flat(14).finish()
    w.append(L)

    # 11. Three mesas with pools between their tops.
    L = Level(1, 11, "Twin Mesas").start()
    L.flat(28).coins(2, ahead=-18).slope(24, 6.0).flat(10).coins(3, ahead=0)
    L.jump(8, 1.8, 10, land_dy=0.0, land_len=14, land_drop=0.5, view="Longview")
    L.flat(8).coins(2, ahead=0).booster()
    L.jump(8, 2.0, 12, land_dy=0.0, land_len=14, land_drop=0.5)
    L.flat(6)
    L.jump(10, 2.4, 12, land_dy=-2.0, land_len=40, land_drop=12, steep=True, view="Longview2", arc_coins=3)
    L.flat(14).jump(5, 1.6, 10, land_dy=-1.0, land_len=40, land_drop=8, arc_coins=3).flat(14).finish()
    w.append(L)

    # 12. Dips of a dry riverbed, kickers out of them and a pool.
    L = Level(1, 12, "Dry Riverbed").start()
    L.flat(30).coins(2, ahead=-20).hill(30, -3.0).flat(8).hill(24, -2.0).flat(10).coins(3, ahead=2)
    L.hill(20, -2.0).jump(9, 2.2, 12, land_dy=-1.0, land_len=28, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(10).hill(30, -3.0).flat(6).rollers(3, 12, 0.6).flat(8)
    L.jump(10, 2.4, 13, land_dy=-2.0, land_len=40, land_drop=13, steep=True, fire=True, arc_coins=3)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 13. The canyon: the longest pool, from a high rim down to the far side.
    L = Level(1, 13, "Canyon Leap").start()
    L.flat(28).coins(2, ahead=-18).slope(26, 6.0).flat(10).booster().flat(10).coins(3, ahead=-8)
    L.jump(12, 2.8, 16, land_dy=-3.0, land_len=44, land_drop=16, steep=True, view="Longview3", arc_coins=4, fire=True)
    L.flat(12).rollers(3, 24, 1.5).flat(10)
    L.jump(5, 1.6, 12, land_dy=-1.0, land_len=40, land_drop=8, view="Longview", arc_coins=3)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 14. Sharp ridges, a steep kicker over a pool and a drop into a dip.
    L = Level(1, 14, "Scorpion Ridge").start()
    L.flat(30).coins(2, ahead=-20).hill(24, 2.5).flat(20).hill(30, 3.5).flat(8).coins(3, ahead=-6)
    L.jump(5, 1.8, 10, land_dy=-1.0, land_len=36, land_drop=6, view="Longview2", fire=True, arc_coins=3)
    L.flat(8).slope(20, 6.0).flat(6)
    L.drop(8, -5.0, land_len=26, land_drop=3.0)
    L.flat(6).hill(30, -3.0).flat(6).booster()
    L.jump(10, 2.4, 13, land_dy=-2.0, land_len=40, land_drop=14, steep=True, view="Longview", arc_coins=3)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 15. Everything the desert has: mesas, islands, boosters and the widest pools.
    L = Level(1, 15, "Desert Finale").start()
    L.flat(28).coins(2, ahead=-18).booster(ahead=-8).rollers(3, 16, 1.0).flat(8)
    L.jump(8, 1.3, 9, land_dy=-0.5, land_len=16, land_drop=1.0, view="Longview")
    L.flat(3).jump(5, 1.6, 10, land_dy=-0.5, land_len=40, land_drop=8, arc_coins=3)
    L.flat(8).slope(24, 7.0).flat(8).coins(3, ahead=-6).booster()
    L.jump(12, 2.8, 16, land_dy=-3.0, land_len=44, land_drop=14, steep=True, view="Longview3", fire=True, arc_coins=4)
    L.flat(24)
    L.jump(10, 2.4, 14, land_dy=-2.0, land_len=40, land_drop=14, steep=True, view="Longview2", fire=True, arc_coins=3)
    L.flat(14).coins(4, ahead=2).finish()
    w.append(L)
    return w


def world2():
    """The green hills: lakes and rivers between the hills, steps up the slopes, a harder finale."""
    w = []

    # 1. Easy grass: low hills and a long gentle valley.
    L = Level(2, 1, "Green Start").start()
    L.flat(30).coins(3, ahead=-20).hill(18, 1.2).flat(12).coins(3, ahead=2).hill(24, -1.5).flat(12)
    L.hill(20, 1.8).flat(14).coins(3, ahead=2).slope(18, 2.5).flat(10).slope(18, -2.5).flat(14).finish()
    w.append(L)

    # 2. Meadow waves.
    L = Level(2, 2, "Meadow Waves").start()
    L.flat(30).coins(3, ahead=-20).rollers(4, 16, 1.0).flat(12).coins(3, ahead=2).rollers(3, 30, 2.0)
    L.flat(26).table(14, 3.0, 14, 16).flat(14).coins(4, ahead=2).finish()
    w.append(L)

    # 3. A brook to hop.
    L = Level(2, 3, "Brook Hop").start()
    L.flat(34).coins(3, ahead=-24).rollers(2, 16, 1.0).flat(12)
    L.jump(8, 1.8, 7, land_dy=-0.5, land_len=26, land_drop=2.0, view="Longview", arc_coins=3)
    L.flat(14).coins(3, ahead=2).hill(22, 2.5).flat(12)
    L.jump(8, 1.8, 8, land_dy=-0.5, land_len=26, land_drop=2.0, arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 4. Along the lake: two gaps and a hill between.
    L = Level(2, 4, "Lakeside").start()
    L.flat(30).coins(2, ahead=-20).booster().flat(10)
    L.jump(10, 2.2, 10, land_dy=-1.0, land_len=28, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(10).hill(30, 4.0).flat(10).coins(3, ahead=-4)
    L.jump(10, 2.4, 12, land_dy=-1.0, land_len=28, land_drop=3.0, arc_coins=3)
    L.flat(10).rollers(3, 16, 1.0).flat(14).finish()
    w.append(L)

    # 5. Jumps from hilltop to hilltop.
    L = Level(2, 5, "Hilltop Hop").start()
    L.flat(28).coins(2, ahead=-18).slope(24, 5.0).flat(10)
    L.jump(9, 2.0, 12, land_dy=-1.0, land_len=14, land_drop=1.0, view="Longview")
    L.flat(6).coins(2, ahead=0)
    L.jump(9, 2.0, 12, land_dy=-4.0, land_len=30, land_drop=3.0, arc_coins=3)
    L.flat(12).hill(30, 5.0).flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 6. Valleys to dive through and kickers out of them.
    L = Level(2, 6, "Valley Run").start()
    L.flat(30).coins(2, ahead=-20).hill(30, -3.5).flat(8).coins(3, ahead=0).hill(30, -3.0)
    L.jump(9, 2.2, 12, land_dy=-1.0, land_len=28, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(10).hill(30, -3.0).flat(6).rollers(3, 16, 1.0).flat(8)
    L.jump(10, 2.4, 13, land_dy=-1.0, land_len=28, land_drop=3.0, arc_coins=3)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 7. The river: one wide crossing after a booster.
    L = Level(2, 7, "River Jump").start()
    L.flat(28).coins(2, ahead=-18).rollers(3, 16, 1.0).flat(10).booster().flat(8)
    L.jump(12, 2.8, 16, land_dy=-2.0, land_len=44, land_drop=14, steep=True, view="Longview2", arc_coins=4)
    L.flat(12).hill(30, 3.0).flat(20).coins(3, ahead=-4)
    L.jump(10, 2.4, 12, land_dy=-1.0, land_len=28, land_drop=3.0, arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 8. Up the slope in steps: jumps onto higher ground.
    L = Level(2, 8, "Windmill Rise").start()
    L.flat(30).coins(2, ahead=-20)
    L.jump(9, 2.4, 8, land_dy=1.5, land_len=26, land_drop=0.5, view="Longview")
    L.flat(6).coins(2, ahead=0)
    L.jump(9, 2.4, 8, land_dy=1.5, land_len=26, land_drop=0.5)
    L.flat(6)
    L.jump(9, 2.4, 8, land_dy=1.5, land_len=26, land_drop=0.5)
    L.flat(10).coins(3, ahead=-8)
    L.drop(8, -6.0, land_len=28, land_drop=3.0, view="Longview2")
    L.flat(14).rollers(2, 30, 2.0).flat(14).finish()
    w.append(L)

    # 9. A forest trail of tight rollers and two pools.
    L = Level(2, 9, "Forest Trail").start()
    L.flat(30).coins(2, ahead=-20).rollers(6, 12, 0.6).flat(10).coins(3, ahead=2).flat(6)
    L.jump(9, 2.2, 11, land_dy=-1.0, land_len=26, land_drop=3.0, arc_coins=3)
    L.flat(8).rollers(4, 16, 1.0).flat(10)
    L.jump(10, 2.4, 13, land_dy=-2.0, land_len=40, land_drop=13, steep=True, view="Longview", arc_coins=3)
    L.flat(10).rollers(4, 12, 0.6).flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 10. Two lakes with a small island between them, twice.
    L = Level(2, 10, "Twin Lakes").start()
    L.flat(32).coins(2, ahead=-22).booster(ahead=-10)
    L.jump(8, 1.3, 9, land_dy=-0.5, land_len=16, land_drop=1.0, view="Longview")
    L.flat(3).jump(8, 2.0, 10, land_dy=-0.5, land_len=26, land_drop=2.5, arc_coins=3)
    L.flat(10).hill(26, 3.0).flat(10).coins(3, ahead=-6)
    L.jump(8, 1.4, 9, land_dy=-1.0, land_len=16, land_drop=1.0)
    L.flat(3).jump(8, 2.2, 11, land_dy=-1.0, land_len=26, land_drop=2.5, arc_coins=3)
    L.flat(10).slope(40, 12.0).flat(26).coins(3, ahead=-20)
    L.jump(10, 2.4, 12, land_dy=-2.0, land_len=40, land_drop=12, steep=True, view="Longview2")
    L.flat(14).finish()
    w.append(L)

    # 11. Cliffs: long drops down the hillside.
    L = Level(2, 11, "Cliffside").start()
    L.flat(28).coins(2, ahead=-18).slope(30, 9.0).flat(50).coins(3, ahead=-6)  # the truck's flat on top
    L.drop(6, -5.0, land_len=26, land_drop=3.0, view="Longview2")
    L.flat(8).booster().flat(6)
    L.jump(10, 2.4, 13, land_dy=-2.0, land_len=40, land_drop=12, steep=True, view="Longview3", arc_coins=3)
    L.flat(12).jump(4, 1.4, 10, land_dy=-1.0, land_len=36, land_drop=6, arc_coins=3).flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 12. High meadows: tables with lakes between their tops.
    L = Level(2, 12, "High Meadows").start()
    L.flat(28).coins(2, ahead=-18).slope(24, 6.0).flat(10).coins(3, ahead=0)
    L.jump(8, 1.9, 11, land_dy=0.0, land_len=14, land_drop=0.5, view="Longview")
    L.flat(6).booster()
    L.jump(8, 2.1, 12, land_dy=0.5, land_len=14, land_drop=0.5)
    L.flat(6).coins(2, ahead=0)
    L.jump(8, 2.1, 13, land_dy=0.0, land_len=14, land_drop=0.5)
    L.flat(6)
    L.jump(10, 2.4, 12, land_dy=-2.0, land_len=40, land_drop=12, steep=True, view="Longview2", arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 13. The waterfall: drops down into the valley, each over water.
    L = Level(2, 13, "Waterfall").start()
    L.flat(28).coins(2, ahead=-18).slope(30, 10.0).flat(10).coins(3, ahead=-6)
    L.drop(7, -4.0, land_len=18, land_drop=1.5, view="Longview3")
    L.flat(6)
    L.drop(8, -4.0, land_len=18, land_drop=1.5)
    L.flat(6).booster()
    L.jump(10, 2.4, 13, land_dy=-2.0, land_len=40, land_drop=12, steep=True, arc_coins=3)
    L.flat(12).span(6).flat(10).hill(30, -3.0).flat(8).coins(3, ahead=-4)
    L.jump(4, 1.2, 10, land_dy=-1.0, land_len=40, land_drop=8, view="Longview", arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 14. Storm ridge: steep crests, a high kicker and long views.
    L = Level(2, 14, "Storm Ridge").start()
    L.flat(28).coins(2, ahead=-18).hill(24, 2.5).flat(20).hill(30, 3.5).flat(8)
    L.jump(4, 1.2, 10, land_dy=-1.0, land_len=40, land_drop=8, view="Longview2", arc_coins=3)
    L.flat(8).slope(26, 7.0).flat(28).coins(3, ahead=-6)
    L.jump(10, 2.4, 13, land_dy=-2.0, land_len=40, land_drop=14, steep=True, view="Longview3", arc_coins=3)
    L.flat(8).hill(30, -3.0).flat(6).booster()
    L.jump(10, 2.6, 15, land_dy=-1.5, land_len=30, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(14).finish()
    w.append(L)

    # 15. The hills' finale: islands, steps up, the widest lake and a drop to the finish.
    L = Level(2, 15, "Green Finale").start()
    L.flat(38).coins(2, ahead=-28).booster(ahead=-10)
    L.jump(8, 1.3, 9, land_dy=-0.5, land_len=16, land_drop=1.0, view="Longview")
    L.flat(3).jump(8, 2.2, 11, land_dy=-0.5, land_len=22, land_drop=2.0, arc_coins=3)
    L.flat(6)
    L.jump(9, 2.4, 8, land_dy=1.5, land_len=26, land_drop=0.5)
    L.flat(6).coins(2, ahead=0)
    L.jump(9, 2.4, 8, land_dy=1.5, land_len=26, land_drop=0.5)
    L.flat(8).booster()
    L.jump(12, 2.8, 16, land_dy=-3.0, land_len=44, land_drop=14, steep=True, view="Longview3", arc_coins=4)
    L.flat(20)
    L.jump(4, 1.4, 10, land_dy=-1.0, land_len=36, land_drop=6, view="Longview2", arc_coins=3)
    L.flat(14).coins(4, ahead=2).finish()
    w.append(L)
    return w


def multiplayer():
    """The multiplayer world's races: short and quick, a few jumps over water."""
    w = []

    # 1. A sprint over dunes with one pool to clear.
    L = Level(3, 1, "Desert Sprint").start()
    L.flat(30).coins(3, ahead=-20).rollers(3, 16, 1.0).flat(12).coins(3, ahead=2).hill(24, 2.0).flat(14)
    L.jump(8, 1.6, 7, land_dy=-0.5, land_len=26, land_drop=2.0, view="Longview", arc_coins=3)
    L.flat(12).rollers(2, 26, 1.5).flat(14).coins(3, ahead=2).finish()
    w.append(L)

    # 2. Up onto a mesa, off it over a pool and down a ledge to the line.
    L = Level(3, 2, "Mesa Dash").start()
    L.flat(28).coins(2, ahead=-18).booster().flat(10).slope(26, 5.0).flat(14).coins(3, ahead=-8)
    L.jump(10, 2.2, 10, land_dy=-1.0, land_len=28, land_drop=3.0, view="Longview", arc_coins=3)
    L.flat(10).rollers(3, 16, 1.0).flat(10)
    L.drop(4, -3.5, land_len=22, land_drop=2.0)
    L.flat(14).coins(3, ahead=2).finish()
    w.append(L)
    return w


# ---- decoration ---------------------------------------------------------------------------------

SCENERY_X = (-80.0, 520.0)   # covers the longest track with room for the camera's view at both ends


def dune_line(rng, low, high, spacing):
    """A smooth skyline of random crests between `low` and `high` metres."""
    x0, x1 = SCENERY_X
    crests = []
    x = x0
    while x < x1 + spacing:
        crests.append((x, rng.uniform(low, high)))
        x += spacing * rng.uniform(0.7, 1.3)
    top = []
    for (xa, ya), (xb, yb) in zip(crests, crests[1:]):
        n = max(2, int((xb - xa) / 4.0))
        for i in range(n):
            t = i / n
            top.append(pt(xa + (xb - xa) * t, ya + (yb - ya) * (1 - math.cos(math.pi * t)) / 2))
    top.append(pt(*crests[-1]))
    return top


def decoration_world1():
    """Warm desert behind the track: two rows of dunes, red mesas, saguaro cacti and stones."""
    import random
    rng = random.Random(1)
    children = [
        mesh_object("FarDunes", {"builder": "ground", "top": dune_line(rng, 6, 14, 40), "thickness": 30,
                                 "depth": 12}, "materials/track_deco_w1_dune_far", position=[0, -4, 75]),
        mesh_object("NearDunes", {"builder": "ground", "top": dune_line(rng, 1.0, 4.0, 18), "thickness": 20,
                                  "depth": 10}, "materials/track_deco_w1_dune_near", position=[0, -3, 24]),
    ]
    # Mesas: flat tops with a ledge on one side, seen across the dunes.
    for i, x in enumerate((-20.0, 110.0, 240.0, 380.0, 480.0)):
        w = rng.uniform(26, 44)
        h = rng.uniform(10, 18)
        ledge = rng.uniform(0.55, 0.75)
        outline = [[0, 0], [w, 0], [w - 3, h * ledge], [w - 6, h * ledge], [w - 8, h], [6, h], [2, h * 0.6]]
        children.append(mesh_object("Mesa%d" % (i + 1), {"builder": "extrude", "outline": outline, "depth": 14},
                                    "materials/track_deco_w1_mesa", position=[x, -3, rng.uniform(45, 58)]))
    # Saguaros: a trunk with two arms as one outline.
    x = -10.0
    i = 0
    while x < SCENERY_X[1] - 20:
        i += 1
        h = rng.uniform(3.0, 5.5)
        a = rng.uniform(0.35, 0.55) * h
        b = rng.uniform(0.45, 0.65) * h
        outline = [[-0.3, 0], [0.3, 0], [0.3, a - 0.5], [1.4, a - 0.5], [1.4, a + 1.4], [0.9, a + 1.4], [0.9, a],
                   [0.3, a], [0.3, h - 0.3], [0.0, h], [-0.3, h - 0.3], [-0.3, b], [-1.3, b], [-1.3, b + 1.2],
                   [-1.7, b + 1.2], [-1.7, b - 0.5], [-0.3, b - 0.5]]
        outline = [[r2(px), r2(py)] for px, py in outline]
        children.append(mesh_object("Cactus%02d" % i, {"builder": "extrude", "outline": outline, "depth": 0.6},
                                    "materials/track_deco_w1_cactus",
                                    position=[x, -0.2, rng.uniform(6, 14)], rotation=[0, rng.uniform(-25, 25), 0]))
        x += rng.uniform(28, 48)
    x = 5.0
    i = 0
    while x < SCENERY_X[1] - 20:
        i += 1
        size = [rng.uniform(1.2, 3.0), rng.uniform(0.8, 2.0), rng.uniform(1.0, 2.5)]
        children.append(mesh_object("Stone%02d" % i, {"builder": "box", "size": [r2(v) for v in size]},
                                    "materials/track_deco_w1_stone",
                                    position=[x, size[1] * 0.3 - 0.5, rng.uniform(4, 10)],
                                    rotation=[0, rng.uniform(0, 90), rng.uniform(-10, 10)]))
        x += rng.uniform(50, 80)
    return obj("DesertScenery", children=children)


def decoration_world2():
    """Green hills under a blue sky: two rows of hills, round trees and a few clouds."""
    import random
    rng = random.Random(2)
    children = [
        mesh_object("FarHills", {"builder": "ground", "top": dune_line(rng, 10, 24, 50), "thickness": 40,
                                 "depth": 12}, "materials/track_deco_w2_hill_far", position=[0, -4, 80]),
        mesh_object("NearHills", {"builder": "ground", "top": dune_line(rng, 2.0, 7.0, 26), "thickness": 20,
                                  "depth": 10}, "materials/track_deco_w2_hill_near", position=[0, -3, 28]),
    ]
    x = -15.0
    i = 0
    while x < SCENERY_X[1] - 20:
        i += 1
        h = rng.uniform(2.5, 4.0)
        r = rng.uniform(1.6, 2.6)
        z = rng.uniform(7, 16)
        children.append(mesh_object("Trunk%02d" % i, {"builder": "cylinder", "radius": 0.25, "height": h,
                                                      "segments": 8},
                                    "materials/track_deco_w2_trunk", position=[x, h / 2 - 0.3, z]))
        children.append(mesh_object("Crown%02d" % i, {"builder": "sphere", "radius": r, "segments": 12, "rings": 8},
                                    "materials/track_deco_w2_leaves", position=[x, h + r * 0.6, z],
                                    scale=[1, 0.85, 1]))
        x += rng.uniform(22, 40)
    for i in range(7):
        x = SCENERY_X[0] + 40 + i * 80 + rng.uniform(-15, 15)
        children.append(mesh_object("Cloud%d" % (i + 1), {"builder": "sphere", "radius": 1, "segments": 12, "rings": 6},
                                    "materials/track_deco_w2_cloud", position=[x, rng.uniform(22, 32), rng.uniform(90, 110)],
                                    scale=[r2(rng.uniform(9, 15)), r2(rng.uniform(2.0, 3.2)), 4]))
    return obj("HillsScenery", children=children)


# ---- files --------------------------------------------------------------------------------------

# The scenery prefab of each world and the name of its instance under "World<n>Decoration".
DECORATIONS = {1: ("prefabs/decoration/World1Scenery.json", "DesertScenery"),
               2: ("prefabs/decoration/World2Scenery.json", "HillsScenery")}


# The level builder's worlds: 1 and 2 are the single-player worlds, 3 the multiplayer one.
LEVEL_SETS = {1: world1, 2: world2, 3: multiplayer}
LEVEL_FOLDERS = {1: ("levels/w1", "W1_Level"), 2: ("levels/w2", "W2_Level"), 3: ("levels/mp", "MP_Level")}


def level_name(world, number):
    return "%s%02d" % (LEVEL_FOLDERS[world][1], number)


def level_path(world, number):
    return "%s/%s.json" % (LEVEL_FOLDERS[world][0], level_name(world, number))


def level_paths(world):
    """The templates of a world in level order (index = level number - 1)."""
    levels = LEVEL_SETS[world]()
    numbers = [L.number for L in levels]
    if numbers != list(range(1, len(levels) + 1)):
        raise SystemExit("make_levels: world %d numbers its levels %s, not 1..%d" % (world, numbers, len(levels)))
    return [level_path(world, n) for n in numbers]


def check_project_tags():
    """The tags the level triggers carry must be in the project's tag list (hand-written)."""
    full = os.path.join(genlib.ASSETS, "config", "project.json")
    try:
        with open(full) as f:
            tags = json.load(f).get("tags", [])
    except (OSError, ValueError, AttributeError) as e:
        return ["assets/config/project.json: cannot read its tags (%s)" % e]
    missing = [t for t in NEW_TAGS if t not in tags]
    if missing:
        return ["assets/config/project.json: \"tags\" lacks %s, which the level triggers use" % ", ".join(missing)]
    return []


def main(argv):
    out = genlib.Output()
    for name, m in MATERIALS.items():
        out.compact_json(os.path.join("materials", name + ".mat.json"), m)
    out.compact_json(PREFAB_COIN, {"format": 1, "root": prefab_coin()})
    out.compact_json(PREFAB_BOOSTER, {"format": 1, "root": prefab_booster()})
    out.compact_json(PREFAB_CAMERA, {"format": 1, "root": prefab_camera_trigger()})
    out.compact_json(PREFAB_FINISH, {"format": 1, "root": prefab_finish()})
    out.compact_json(PREFAB_FIRE, {"format": 1, "root": prefab_fire()})
    for rel, doc in level_props.effect_prefabs().items():
        out.compact_json(rel, doc)
    out.compact_json(DECORATIONS[1][0], {"format": 1, "root": decoration_world1()})
    out.compact_json(DECORATIONS[2][0], {"format": 1, "root": decoration_world2()})
    level_props_motion.write_assets(out)
    summary = []
    problems = check_project_tags()
    for make in LEVEL_SETS.values():
        levels = make()
        for L in levels:
            try:
                doc = L.build()
            except ValueError as e:
                problems.append(str(e))
                continue
            rel = level_path(L.world, L.number)
            out.compact_json(rel, doc)
            c = L.counts
            summary.append("%-26s %-20s %4.0f m %3d coins %2d pools %d steep %d flip %d boosters %d views %d fires" % (
                rel, L.title, L.length(), c["coins"], c["gaps"], c["steep"], c["flips"], c["boosters"], c["views"],
                c["fires"]))
    if problems:
        for p in problems:
            print("error:", p, file=sys.stderr)
        return 2
    # Files of this generator's folders that it no longer writes are stale (old templates of the
    # two worlds among them).
    for folder in [f for f, _ in LEVEL_FOLDERS.values()] + ["prefabs/track", "prefabs/decoration", "prefabs/props"]:
        out.owns(folder, "*.json")
    out.owns("materials", "track_*.mat.json")
    if "--list" not in argv:
        for line in summary:
            print(line)
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
