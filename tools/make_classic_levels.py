#!/usr/bin/env python3
"""Writes the classic family's level play: the 13 classic level templates, the classic level scene
"LEVEL1" that builds one of them, the content scenes "NewLevelComplete" and "Gamewin", and the
effects and the pause texture they load by name. Every file below is written whole by this
generator.

    python3 tools/make_classic_levels.py [--check | --list]

  levels/classic/ClassicLevelNN.json  template N (01..13): ground tagged "Ground" between a start
                                      wall and a 40 m run-out after the finish, save points,
                                      boosters and dynamite, the finish line with its two
                                      firework volleys, the intro camera "Cam2" on its waypoints
                                      and the crash set-up with the catch object and the theme
  scenes/LEVEL1.json                  the classic level scene (the level builder holds the 13
                                      templates in both world lists)
  scenes/NewLevelComplete.json        picture and caption after a classic level
  scenes/Gamewin.json                 picture and caption after classic level 13
  prefabs/FlipEffect.json, prefabs/FireworksEffect.json, textures/Pause.png

Axes as the classic bike's (tools/classic_bike.py): x along the track, y up, z into the screen.
The ground's top passes through the profile points of each level; the bike starts at x = 0.
"""
import math
import sys

import genlib
from scenelib import asset, comp, instance, ref, scene_object

LAYER_DEFAULT = 0
LAYER_IGNORE_RAYCAST = 2
TRACK_DEPTH = 4.0
THICKNESS = 1.0
RUN_OUT = 40.0
LEVEL_COUNT = 13


def r3(v):
    return round(float(v) + 0.0, 3)


def v3(v):
    return [r3(x) for x in v]


def obj(name, position=None, *, rotation=None, scale=None, layer=None, tag=None, components=None, children=None,
        active=None):
    return scene_object(name, tag=tag, layer=layer, active=active, position=position, rotation=rotation,
                        scale=scale, components=components, children=children, rounding=r3)


def box_mesh(size):
    return {"builder": "box", "size": v3(size)}


def drawn(size, material):
    return [comp("MeshFilter", {"mesh": box_mesh(size)}),
            comp("MeshRenderer", {"materials": [asset("materials/" + material)]})]


# ---- level profiles -----------------------------------------------------------------------------

class Profile:
    """The ground line of a level as points (x, y) of its top, and the things placed along it."""

    def __init__(self):
        self.points = [(-6.0, 0.0), (24.0, 0.0)]
        self.savepoints, self.boosters, self.dynamite, self.zones = [], [], [], []
        self.boost_hint = None
        # Segments laid by a prop instead of the ground: segment index -> (kind, x, y, length).
        self.props = {}

    @property
    def end(self):
        return self.points[-1]

    def flat(self, length):
        x, y = self.end
        self.points.append((x + length, y))
        return self

    def slope(self, length, rise):
        x, y = self.end
        self.points.append((x + length, y + rise))
        return self

    def bump(self, length, height):
        return self.slope(length / 2, height).slope(length / 2, -height)

    def table(self, up, top, down, height):
        """A ramp up, a flat top and a ramp down: a jump the bike may also ride over."""
        return self.slope(up, height).flat(top).slope(down, -height)

    def save(self):
        self.savepoints.append(self.end)
        return self

    def boost(self, hint=False):
        x, y = self.end
        self.boosters.append((x + 1.5, y))
        if hint:
            self.boost_hint = (x + 1.0, y)
        return self

    def dynamite_jump(self, up, height, gap):
        """A kicker whose lip drops straight back to the line, with dynamite lying on the line a
        third of `gap` beyond it: a bike that takes the jump flies over it, a slow one rolls into it."""
        self.slope(up, height).slope(0.6, -height)
        x, y = self.end
        self.dynamite.append((x + gap / 3, y))
        return self.flat(gap)

    def prop(self, kind, length):
        """A flat stretch of track `length` long that a prop lays instead of the ground: "bridge"
        (falls behind the bike), "tilt" (tilts under it), "turn" (a sensor plank turning the
        planks after it), "pendulum" (a sensor plank letting a pendulum over the track swing) or
        "drop" (a sensor plank dropping rocks beside the track)."""
        x, y = self.end
        self.flat(length)
        self.props[len(self.points) - 2] = (kind, x, y, length)
        return self

    def zone(self, tag, length):
        x, y = self.end
        self.zones.append((tag, x, y, length))
        return self


def level_profiles():
    """The 13 levels, easiest first: level 1 is ridden with the throttle alone."""
    p = []
    # 1: throttle only; the help arrows, the boost hint and a gentle rise and fall.
    p.append(Profile().flat(6).bump(10, 0.3).flat(10).save().flat(16).boost(hint=True).flat(24))
    # 2: a tall kicker over a drop onto a long downslope: over 3 s in the air, time for a flip.
    p.append(Profile().flat(6).save().flat(4).slope(10, 4.0).slope(4, -8).slope(30, -1).slope(20, -6).slope(30, -15)
             .slope(20, -5).flat(15).bump(10, 0.6).flat(15))
    # 3: a booster on a slope and dynamite under a jump.
    p.append(Profile().flat(8).slope(20, 2.0).boost().slope(15, 1.0).flat(6).save().table(8, 8, 8, 1.2)
             .dynamite_jump(6, 1.0, 12).slope(20, -3.0).flat(20))
    # 4..13: longer mixes, harder to the last. 4: a tilting piece and a bridge that falls behind.
    p.append(Profile().flat(6).table(8, 6, 8, 1.0).save().flat(10).prop("tilt", 12).flat(4).bump(8, 0.8).boost()
             .flat(30).prop("bridge", 12).flat(6).dynamite_jump(6, 1.0, 14).slope(18, 2.0).flat(8).slope(18, -2.0)
             .flat(15))
    # 5: planks that turn together and a pendulum that swings once a wheel is on its sensor.
    p.append(Profile().flat(5).slope(15, 1.5).flat(5).slope(15, -1.5).save().flat(10).prop("turn", 12).flat(10)
             .prop("pendulum", 12).table(10, 4, 10, 1.4).flat(10).boost().flat(15).bump(12, 1.0).flat(15))
    # 6: rocks falling beside the track.
    p.append(Profile().flat(5).bump(8, 0.7).bump(8, 0.7).save().flat(10).prop("drop", 12).flat(4).slope(20, 2.5)
             .flat(6).dynamite_jump(6, 1.0, 12).slope(20, -2.5).boost().flat(20))
    # 7: the two trigger zones.
    p.append(Profile().flat(5).zone("Trigger", 10).flat(12).save().table(10, 6, 10, 1.5).zone("Longtrigger", 12)
             .flat(14).bump(10, 0.8).flat(15))
    p.append(Profile().flat(5).table(9, 5, 9, 1.6).flat(16).save().prop("tilt", 12).flat(10).prop("drop", 12)
             .bump(10, 0.9).boost().flat(25).slope(20, 2.0).dynamite_jump(6, 1.0, 12).slope(20, -2.0).flat(15))
    p.append(Profile().flat(5).bump(10, 1.0).bump(10, 1.0).save().flat(10).prop("pendulum", 12).slope(15, 2.0)
             .flat(4).slope(15, -2.0).flat(20).prop("bridge", 12).boost().flat(15).table(10, 5, 10, 1.6).flat(15))
    p.append(Profile().flat(5).slope(18, 2.5).flat(6).slope(18, -2.5).flat(16).save().prop("turn", 12).flat(10)
             .prop("drop", 12).bump(8, 0.8).bump(8, 0.8).dynamite_jump(6, 1.0, 14).flat(20).boost().flat(10)
             .table(10, 6, 10, 1.8).flat(15))
    p.append(Profile().flat(5).table(10, 4, 10, 1.8).flat(6).save().zone("Trigger", 8).flat(10).prop("tilt", 12)
             .flat(10).prop("pendulum", 12).bump(10, 1.0).flat(18).slope(20, 3.0).flat(5).slope(20, -3.0).flat(20)
             .prop("bridge", 12).boost().flat(20))
    p.append(Profile().flat(5).bump(10, 1.1).table(10, 5, 10, 1.8).flat(6).save().flat(10).prop("turn", 12)
             .flat(10).prop("drop", 12).flat(6).boost().flat(22).bump(10, 1.1).dynamite_jump(6, 1.0, 12)
             .slope(22, 3.0).flat(4).slope(22, -3.0).flat(45).prop("bridge", 12).flat(30))
    # 13: the hardest: steeper and longer, every kind of feature.
    p.append(Profile().flat(5).bump(10, 1.2).bump(10, 1.2).flat(16).save().prop("tilt", 12).flat(20)
             .prop("turn", 12).table(10, 4, 10, 2.0).flat(18).boost().flat(24).slope(20, 3.5).flat(4)
             .slope(20, -3.5).flat(20).prop("bridge", 12).dynamite_jump(6, 1.0, 12).save().flat(10)
             .prop("pendulum", 12).flat(10).prop("drop", 12).table(12, 4, 12, 2.2).bump(10, 1.2).flat(15))
    return p


# ---- level templates ----------------------------------------------------------------------------

def ground_pieces(points, skip=()):
    """One box per profile segment (but those in `skip`), its top on the segment, tagged "Ground"."""
    pieces = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
        if i in skip:
            continue
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.atan2(y1 - y0, x1 - x0)
        # Overlap the next piece a little so that the wheels roll over the joins.
        size = (length + 0.05, THICKNESS, TRACK_DEPTH)
        cx = (x0 + x1) / 2 + math.sin(angle) * THICKNESS / 2
        cy = (y0 + y1) / 2 - math.cos(angle) * THICKNESS / 2
        pieces.append(obj("Ground%02d" % i, (cx, cy, 0), rotation=(0, 0, math.degrees(angle)), tag="Ground",
                          layer=LAYER_DEFAULT,
                          components=[comp("BoxCollider", {"size": v3(size)})] + drawn(size, "track_w1_earth")))
    return pieces


def trigger(name, at, size, tag=None, extra=None, children=None, visual=None):
    comps = [comp("BoxCollider", {"isTrigger": True, "size": v3(size)})] + (extra or [])
    if visual:
        comps += drawn(visual[0], visual[1])
    return obj(name, at, tag=tag, layer=LAYER_IGNORE_RAYCAST, components=comps, children=children)


def plank(name, x, y, length, material, components=(), children=None, overlap=0.05):
    """A flat piece of track, its top at height y from x to x + length, tagged "Ground"."""
    size = (length + overlap, THICKNESS * 0.5, TRACK_DEPTH)
    return obj(name, (x + length / 2, y - size[1] / 2, 0), tag="Ground", layer=LAYER_DEFAULT,
               components=[comp("BoxCollider", {"size": v3(size)})] + list(components) + drawn(size, material),
               children=children)


def prop_objects(base, index, kind, x, y, length):
    """The objects of one prop stretch (see Profile.prop); `base` is the template's root path."""
    group = "%s/Prop%02d" % (base, index)
    if kind == "bridge":
        # Short of the track on either side, so that nothing holds it up once it falls.
        deck = plank("Bridge", -length / 2, 0, length, "track_prop_wood", overlap=-0.3, components=[
            comp("Rigidbody", {"isKinematic": True, "useGravity": False, "mass": 50}),
            comp("Bridge", {"effect": ref(group + "/BlastMark"), "Blast": asset("prefabs/props/Blast.json")})])
        floor = obj("PitFloor", (0, -6.5, 0), layer=LAYER_DEFAULT,
                    components=[comp("BoxCollider", {"size": [length + 6, 1, TRACK_DEPTH]})] +
                    drawn((length + 6, 1, TRACK_DEPTH), "track_w1_rock"))
        children = [deck, floor, obj("BlastMark", (0, 0.5, 0))]
    elif kind == "tilt":
        children = [plank("TiltTrack", -length / 2, 0, length, "track_prop_plank", components=[
            comp("Rotatethistrack", {"axisname": "z", "rotationvalue": -4, "tweentime": 1.5})])]
    elif kind == "turn":
        half = length / 2
        children = [plank("TurnSensor", -length / 2, 0, half, "track_prop_steel", components=[
            comp("Rotatetrack", {"parent": ref(group + "/TurnParts"), "axisname": "z", "rotationvalue": -3,
                                 "tweentime": 1})]),
                    obj("TurnParts", (0, 0, 0), children=[
                        plank("TurnPart%d" % i, half * (i - 1) / 2, 0, half / 2, "track_prop_plank")
                        for i in (1, 2)])]
    elif kind == "pendulum":
        # The bob swings well over a riding bike's head.
        children = [plank("PendSensor", -length / 2, 0, length, "track_prop_steel", components=[comp("pendulumTrigger")]),
                    obj("Pendulum", (length / 4, 8.5, 0), components=[comp("Pend", {
                        "angle": 40, "speed": 2, "Angles": [0, 0, 1], "pendTrigger": ref(group + "/PendSensor")})],
                        children=[obj("Rod", (0, -1.5, 0), components=drawn((0.12, 3, 0.12), "track_prop_dark")),
                                  obj("Bob", (0, -3.2, 0), components=[comp("SphereCollider", {"radius": 0.6})] +
                                      drawn((1.2, 1.2, 1.2), "track_prop_red"))])]
    elif kind == "drop":
        # The rocks hang behind the track and fall past it.
        children = [plank("DropSensor", -length / 2, 0, length, "track_prop_steel", components=[
            comp("fallingObjectTrigger", {"objtoFall": ref(group + "/Rocks")})]),
                    obj("Rocks", (0, 0, 0), children=[
                        obj("Rock%d" % i, (-length / 2 + 2 + i * 2.5, 6 + i % 2, 3.4), layer=LAYER_DEFAULT,
                            components=[comp("BoxCollider", {"size": [1, 1, 1]})] + drawn((1, 1, 1), "track_prop_rock"))
                        for i in range(3)])]
    else:
        raise ValueError("unknown prop " + kind)
    return obj("Prop%02d" % index, (x + length / 2, y, 0), children=children)


def intro_path(points, finish_x):
    """Waypoints of the fly-over: from behind the start, high over the track to the finish and
    back down to the start, over within 8 s."""
    x0 = -4.0
    mid = (x0 + finish_x) / 2
    top = max(y for _, y in points) + 6
    raw = [(x0, 3.0, -12.0), (mid, top, -22.0), (finish_x, top - 2, -16.0), (mid, top + 2, -26.0)]
    length = sum(math.dist(a, b) for a, b in zip(raw, raw[1:] + raw[:1]))
    return raw, max(14.0, length / 8.0)


def level_template(number, profile):
    finish_x, finish_y = profile.end
    profile.flat(RUN_OUT)
    end_x, end_y = profile.end
    children = [obj("Track", (0, 0, 0), children=ground_pieces(profile.points, skip=profile.props))]
    for index, (kind, x, y, length) in sorted(profile.props.items()):
        children.append(prop_objects("/" + level_name(number), index, kind, x, y, length))
    children.append(obj("StartWall", (-6.5, 4, 0), layer=LAYER_DEFAULT,
                        components=[comp("BoxCollider", {"size": [1, 10, TRACK_DEPTH]})] +
                        drawn((1, 10, TRACK_DEPTH), "track_w1_rock")))
    children.append(obj("EndWall", (end_x + 0.5, end_y + 4, 0), layer=LAYER_DEFAULT,
                        components=[comp("BoxCollider", {"size": [1, 10, TRACK_DEPTH]})] +
                        drawn((1, 10, TRACK_DEPTH), "track_w1_rock")))
    for i, (x, y) in enumerate(profile.savepoints):
        children.append(trigger("Savepoint1", (x, y + 2, 0), (0.6, 4, TRACK_DEPTH), tag="Savepoint1",
                                children=[obj("Flag", (0, 1.2, 1.6), components=drawn((0.1, 1.6, 0.1), "track_prop_yellow"))]))
    for x, y in profile.boosters:
        # Tall enough to catch a bike skimming over it.
        children.append(obj("BoosterPad", (x, y + 0.02, 0), components=drawn((1.2, 0.04, 1.2), "track_booster")))
        children.append(trigger("Booster", (x, y + 1.5, 0), (1.5, 3, TRACK_DEPTH)))
    if profile.boost_hint:
        x, y = profile.boost_hint
        children.append(trigger("Boost", (x, y + 2, 0), (0.5, 4, TRACK_DEPTH)))
    for x, y in profile.dynamite:
        children.append(obj("DynamitePack", (x, y, 0), children=[
            trigger("Dynamite", (0, 0.4, 0), (0.8, 0.8, 0.8), visual=((0.5, 0.8, 0.5), "track_prop_red"))]))
    for tag, x, y, length in profile.zones:
        children.append(trigger(tag + "Zone", (x + length / 2, y + 2, 0), (length, 4, TRACK_DEPTH), tag=tag))
    # Placed in the Finish's own space (its middle is 3 m over the line), ahead of the line, so that
    # they burst over the bike running out.
    volley = lambda name, dx: obj(name, (dx, -3, 0), children=[
        obj("Mark%d" % i, (i * 3.0 - 3.0, 4 + i % 2, 3)) for i in range(3)])
    children.append(trigger("Finish", (finish_x, finish_y + 3, 0), (0.5, 6, TRACK_DEPTH), tag="Finish",
                            extra=[comp("Finishblast", {"blastobj": ref("FireworksA"), "blastobj2": ref("FireworksB")})],
                            children=[volley("FireworksA", 16), volley("FireworksB", 34),
                                      obj("Banner", (0, 3.2, 2.2), components=drawn((0.3, 6.4, 0.3), "track_finish_post"))]))
    path, speed = intro_path(profile.points, finish_x)
    waypoints = [obj("Waypoint%d" % i, p) for i, p in enumerate(path)]
    children.append(obj("IntroPath", (0, 0, 0), children=waypoints))
    children.append(obj("Cam2", path[0], tag="Cam2", components=[
        comp("Camera", {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 600, "depth": 1}),
        comp("Introcam", {"waypoints": [ref("/%s/IntroPath/Waypoint%d" % (level_name(number), i))
                                        for i in range(len(path))],
                          "waypointRadius": 0, "loop": True, "speed": r3(speed)})]))
    theme = obj("Theme1", (0, 0, 0), children=[
        obj("Hill%d" % i, (x, -3, 14), layer=LAYER_DEFAULT, components=drawn((14, 8 + i % 3 * 3, 2), "track_deco_w1_mesa"))
        for i, x in enumerate(range(0, int(end_x), 24))])
    children.append(theme)
    children.append(obj("Crash", (end_x / 2, -40, 0), layer=LAYER_DEFAULT,
                        components=[comp("BoxCollider", {"size": [end_x + 200, 1, 40]})]))
    children.append(obj("CrashSetup", (0, 0, 0), components=[
        comp("Crashsetup", {"Lowestvaluey": -10, "themes": [ref("/%s/Theme1" % level_name(number))]})]))
    return {"format": 1, "root": obj(level_name(number), (0, 0, 0), children=children)}


def level_name(number):
    return "ClassicLevel%02d" % number


def level_path(number):
    return "levels/classic/%s.json" % level_name(number)


# ---- the classic level scene ----------------------------------------------------------------------

def legacy(name, x, y, size, texture, z=1, colour=None, children=None, enabled=None):
    """A legacy screen texture: bottom-left at screen proportions (x, y), `size` in pixels of a
    1280-wide screen (scaled to the screen by the level controller)."""
    fields = {"texture": asset(texture), "pixelInset": [0, 0, size[0], size[1]]}
    if colour:
        fields["color"] = colour
    return obj(name, (x, y, z), scale=(0, 0, 1), components=[comp("GuiTexture", fields, enabled=enabled)],
               children=children)


def controls():
    # Hidden (disabled) until the intro hands over, so that a key held from the first frame presses
    # nothing before the intro's own start hides them.
    return obj("Controls", (0, 0, 0), children=[
        legacy("Brake", 0.02, 0.03, (140, 140), "textures/ui/editor/ctrl_brake.png", enabled=False),
        legacy("Left", 0.15, 0.03, (140, 140), "textures/ui/editor/ctrl_left.png", enabled=False),
        legacy("Right", 0.72, 0.03, (140, 140), "textures/ui/editor/ctrl_right.png", enabled=False),
        legacy("Accel", 0.86, 0.03, (140, 140), "textures/ui/editor/ctrl_accel.png", enabled=False),
        legacy("LevelReplay", 0.02, 0.86, (70, 70), "textures/ui/icon_replay.png", enabled=False),
        legacy("LevelHome", 0.08, 0.86, (70, 70), "textures/ui/icon_home.png", enabled=False)])


def help_textures():
    return obj("Helptextures", (0, 0, 0), children=[
        legacy("Accelhelp", 0.87, -1.5, (110, 110), "textures/ui/hint_arrow.png", z=2),
        legacy("Brakehelp", 0.03, -1.5, (110, 110), "textures/ui/hint_arrow.png", z=2),
        legacy("Righthelp", 0.73, -1.5, (110, 110), "textures/ui/hint_arrow.png", z=2),
        legacy("Lefthelp", 0.16, -1.5, (110, 110), "textures/ui/hint_arrow.png", z=2),
        legacy("Boosthelp", 0.45, -1.5, (150, 110), "textures/ui/hint_ring.png", z=2)])


def pause_page():
    return obj("Pausesetup", (0, 0, 0), children=[
        legacy("Pausebg", 0, 0, (1280, 720), "textures/ui/page_panel.png", z=5, colour=[0, 0, 0, 0]),
        legacy("Pausebox", 0.25, 0.3, (640, 300), "textures/ui/page_panel.png", z=6, colour=[1, 1, 1, 0]),
        legacy("Pausehome", 1.5, 0.42, (90, 90), "textures/ui/icon_home.png", z=7),
        legacy("Pausemoregames", 1.5, 0.42, (90, 90), "textures/ui/icon_more.png", z=7),
        legacy("Pausereplay", 1.5, 0.42, (90, 90), "textures/ui/icon_replay.png", z=7),
        legacy("Pausesound", 1.5, 0.42, (90, 90), "textures/ui/music_on.png", z=7),
        legacy("Pausecontinue", 1.5, 0.58, (110, 90), "textures/ui/icon_play.png", z=7)])


def level_scene():
    levels = [asset(level_path(n)) for n in range(1, LEVEL_COUNT + 1)]
    objects = [
        obj("Main Camera", (-3, 3, -10), rotation=(8, 20, 0), tag="MainCamera", components=[
            comp("Camera", {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 600, "depth": 0}),
            comp("AudioListener"), comp("GuiLayer"),
            comp("SmoothFollowCs", {"distance": 9, "height": 2.6, "heightDamping": 2, "rotationDamping": 3})]),
        obj("Directional Light", (0, 0, 0), rotation=(50, -30, 0),
            components=[comp("Light", {"type": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.1})]),
        # Whatever world the menus last chose (the classic menus choose none), the classic level is
        # built: every world's list holds the classic templates.
        obj("LevelsManager", (0, 0, 0), components=[comp("LevelsManager", {
            "WorldSky": [asset("materials/sky_world1"), asset("materials/sky_world1")],
            "levels": levels, "levels_w2": levels,
            "MultiPlayerWorldList": [{"Levels": [{"Level": level, "SkyBox": asset("materials/sky_world1")}
                                                 for level in levels]} for _ in range(3)]})]),
        obj("Playerpos", (0, 0, 0)),
        instance("prefabs/classic/ClassicLevelBike.json", "ClassicBike", position=[0, 0.02, 0]),
        obj("Explosion", (0, -100, 0), components=[comp("ParticleSystem", {
            "main": {"duration": 0.3, "loop": False, "startLifetime": 0.9, "startSpeed": 9, "startSize": 0.6,
                     "startColor": [1, 0.55, 0.15, 1], "gravityModifier": 0.4, "simulationSpace": "World",
                     "playOnAwake": False, "maxParticles": 300},
            "emission": {"rateOverTime": 800}, "shape": {"shapeType": "Sphere", "radius": 0.5}})]),
        controls(), help_textures(), pause_page(),
        legacy("Skip", 0.76, 0.88, (150, 64), "textures/ui/icon_skip.png", z=3),
        obj("Leveltarget", (0, 0, 0), components=[
            comp("Leveltarget", {"Pausesetup": ref("/Pausesetup"), "countDownSeconds": 120,
                                 "Audiosounds": [asset("audio/music_level.wav"), asset("audio/jingle_complete.wav")]}),
            comp("AudioSource", {"clip": asset("audio/music_level.wav"), "loop": True, "volume": 0.5})]),
        instance("prefabs/pages/LevelFailPage.json", "LevelFailPage", active=False),
        # Off, with the page's component off, until a crash shows it.
        instance("prefabs/pages/FailPage3D.json", "Levelfail", active=False, overrides=[
            {"path": ":Levelfail", "field": "enabled", "value": False},
            {"path": ":Levelfail", "field": "levelFail_BMRef", "value": ref("/LevelFailPage:LevelFail_Veltrano")}]),
    ]
    return {"format": 1, "renderSettings": {"fog": False, "ambientSkyColor": [0.735, 0.664, 0.535, 1]},
            "objects": objects}


# ---- the scenes around it -------------------------------------------------------------------------

def picture_scene(caption, colour):
    return {"format": 1, "objects": [
        obj("Main Camera", (0, 0, -10), tag="MainCamera", components=[
            comp("Camera", {"clearFlags": "SolidColor", "backgroundColor": colour})]),
        legacy("Picture", 0.3, 0.3, (512, 300), "textures/ui/page_panel.png", z=1),
        obj("Caption", (0.5, 0.55, 2), components=[comp("GuiText", {
            "text": caption, "font": "calibrib", "fontSize": 48, "anchor": "MiddleCenter", "alignment": "Center",
            "color": [1, 0.92, 0.2, 1]})])]}


# ---- effects and textures -------------------------------------------------------------------------

def burst(name, colour, count, speed, life, size):
    return {"format": 1, "root": obj(name, (0, 0, 0), components=[comp("ParticleSystem", {
        "main": {"duration": 0.2, "loop": False, "startLifetime": life, "startSpeed": speed, "startSize": size,
                 "startColor": colour, "gravityModifier": 0.3, "simulationSpace": "World", "playOnAwake": True,
                 "maxParticles": count},
        "emission": {"rateOverTime": count * 5}, "shape": {"shapeType": "Sphere", "radius": 0.2}})])}


def pause_picture(size=64):
    img = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5)
            bar = (size * 0.3 <= x < size * 0.43 or size * 0.57 <= x < size * 0.7) and size * 0.27 <= y < size * 0.73
            if bar:
                row.append((255, 255, 255, 255))
            elif d < size / 2 - 1:
                row.append((30, 110, 210, 230))
            else:
                row.append((0, 0, 0, 0))
        img.append(row)
    return img


def main(argv):
    out = genlib.Output()
    for number, profile in enumerate(level_profiles(), start=1):
        out.json(level_path(number), level_template(number, profile))
    out.owns("levels/classic", "*.json")
    out.json("scenes/LEVEL1.json", level_scene())
    out.json("scenes/NewLevelComplete.json", picture_scene("LEVEL COMPLETE", [0.1, 0.3, 0.55, 1]))
    out.json("scenes/Gamewin.json", picture_scene("YOU WIN!", [0.55, 0.25, 0.1, 1]))
    out.json("prefabs/FlipEffect.json", burst("FlipEffect", [0.3, 0.8, 1, 1], 60, 3, 0.8, 0.2))
    out.json("prefabs/FireworksEffect.json", burst("FireworksEffect", [1, 0.4, 0.9, 1], 200, 9, 1.4, 0.9))
    out.png("textures/Pause.png", pause_picture())
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
