"""The moving props of the level templates written by tools/make_levels.py: spinners, swingers,
movers and scrolling textures beside the track, pendulums across it, gap fillers and homing
spans over its pools, the endless band and the scenery leapfrog behind it.

make_levels.py calls `props(level)` for the extra children of each level's root and
`write_assets(out)` for the materials and textures they draw with (materials/props_*.mat.json,
textures/props/*.png). Props are placed from the level's finished ground profile and pools, so a
change of a level's design moves them along.

Layers: a prop's solid parts (its 2D collider for the bike and its 3D collider for a wreck) are on
"Props"; trigger zones are on "Ignore Raycast"; scenery without colliders stays on "Default".
"""
import math
from scenelib import scene_object

LAYER_IGNORE_RAYCAST = 2
LAYER_PROPS = 11

TRACK_HALF_DEPTH = 2.0
SIDE = 7.0           # scenery beside the track stands this far behind it (z)
SENSOR_AHEAD = 45.0  # a filler's or span's zone lies this far before its pool
SENSOR_HEIGHT = 40.0

# Pendulum logs swing across the road (about the x axis), resting high at each end and sweeping
# quickly through the middle, where the log hangs at the rider's chest.
PEND_ROD = 4.5
PEND_CLEAR = 1.2     # the log's underside above the road at the bottom of its swing
PEND_RADIUS = 0.45
PEND_ANGLE = 70.0
PEND_SPEED = 0.8
PEND_FACTOR = 3.0

MATERIALS = {
    "props_wood": {"shader": "Standard", "color": [0.50, 0.33, 0.18, 1]},
    "props_metal": {"shader": "Standard", "color": [0.62, 0.64, 0.68, 1]},
    "props_sail": {"shader": "Standard", "color": [0.95, 0.93, 0.86, 1]},
    "props_sign": {"shader": "Standard", "color": [0.90, 0.25, 0.15, 1]},
    "props_balloon": {"shader": "Standard", "color": [0.95, 0.35, 0.55, 1]},
    "props_rock": {"shader": "Standard", "color": [0.45, 0.38, 0.32, 1]},
    "props_ridge": {"shader": "Standard", "color": [0.80, 0.55, 0.40, 1]},
    "props_band": {"shader": "Standard", "color": [0.30, 0.30, 0.34, 1]},
    "props_ripple": {"shader": "Unlit", "color": [1, 1, 1, 0.55], "transparent": True,
                     "mainTexture": "textures/props/ripple.png", "textureScale": [4, 1]},
    "props_waterfall": {"shader": "Unlit", "color": [1, 1, 1, 0.8], "transparent": True,
                        "mainTexture": "textures/props/ripple.png", "textureScale": [1, 3]},
    "props_haze": {"shader": "Unlit", "color": [1, 1, 1, 0.45], "transparent": True,
                   "mainTexture": "textures/props/haze.png", "textureScale": [3, 1]},
}


def r3(v):
    return round(float(v) + 0.0, 3)


def vec(v):
    return [r3(c) for c in v]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, layer=None, tag=None):
    return scene_object(name, tag=tag, layer=layer, position=position, rotation=rotation, scale=scale,
                        components=components, children=children)


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"ref": path}


def drawn(name, mesh, material, position=None, rotation=None, scale=None, layer=None, components=(), children=None,
          tag=None):
    return obj(name, position, rotation, scale, layer=layer, tag=tag, children=children, components=[
        comp("MeshFilter", mesh=mesh), comp("MeshRenderer", materials=[{"asset": "materials/" + material}])]
        + list(components))


def box(size):
    return {"builder": "box", "size": vec(size)}


def solid_plank(name, position, size, material="props_wood", rotation=None, components=(), children=None):
    """A plank the bike rides on and a wreck lands on: a kinematic 2D body with its box, and a 3D
    box, all on "Props"."""
    return drawn(name, box(size), material, position, rotation, layer=LAYER_PROPS, children=children, components=[
        comp("Rigidbody2D", bodyType="Kinematic"), comp("BoxCollider2D", size=vec(size[:2])),
        comp("BoxCollider", size=vec(size))] + list(components))


def zone(name, position, components, width=1.0, tag=None):
    """An invisible trigger zone across the bike's path."""
    return obj(name, position, layer=LAYER_IGNORE_RAYCAST, tag=tag, components=[
        comp("BoxCollider2D", isTrigger=True, size=[r3(width), SENSOR_HEIGHT])] + components)


def marker(name, position, rotation=None):
    return obj(name, position, rotation)


# ---- where things go -----------------------------------------------------------------------------

def flats(level, length, start=30.0, margin=8.0):
    """Centres of flat stretches of at least `length` metres, away from pools and lips."""
    out = []
    x = level.pieces[0][0][0] + start
    end = level.finish_x - 10
    busy = [(p[0] - margin, p[1] + margin) for p in level.pits] + [(j[0] - 12, j[0] + margin) for j in level.jumps]
    while x + length < end:
        ys = [level.ground_at(x + t) for t in [k * 0.5 for k in range(int(length * 2) + 1)]]
        clear = all(not (a <= x + length and x <= b) for a, b in busy)
        if clear and None not in ys and max(ys) - min(ys) < 0.02:
            out.append((x + length / 2, ys[0]))
            x += length + 10
        else:
            x += 1.0
    return out


def pools(level):
    """(x0, x1, water y, lower bank y) of the level's pools, in order."""
    return [(p[0], p[1], p[3], min(p[4], p[5])) for p in level.pits]


def ground(level, x):
    g = level.ground_at(x)
    return g if g is not None else level._y_near(x)


# ---- scenery that runs by itself ---------------------------------------------------------------

def wind_pump(name, x, y, z=SIDE, speed=90.0):
    # Each blade a little further from the tower, so that no two share a face where they cross.
    rotor = obj("Rotor", [0, 7.2, -0.4], components=[comp("Rotate", _myAxis="z", speed=speed)], children=[
        drawn("Blade%d" % i, box([0.3, 2.4, 0.06]), "props_sail", position=[0, 0, -0.01 * i], rotation=[0, 0, 90 * i],
              children=None) for i in range(2)])
    return obj(name, [x, y, z], children=[
        drawn("Tower", box([0.5, 7.2, 0.5]), "props_metal", position=[0, 3.6, 0]), rotor])


def spinning_sign(name, x, y, z=4.5):
    disc = drawn("Disc", {"builder": "cylinder", "radius": 0.9, "height": 0.08, "segments": 20}, "props_sign",
                 rotation=[90, 0, 0], position=[0, 0, 0])
    return obj(name, [x, y, z], children=[
        drawn("Post", box([0.15, 2.6, 0.15]), "props_metal", position=[0, 1.3, 0.1]),
        obj("Face", [0, 3.2, 0], components=[comp("tireRevolve", _y=2)], children=[disc])])


def haze(name, x, y, speed, material="props_haze", z=70.0, width=600.0, height=26.0):
    return drawn(name, box([width, height, 0.05]), material, position=[x, y, z],
                 components=[comp("Forscrolling", speed=speed)])


def balloon(name, x, y, z=9.0):
    return obj(name, [x, y, z], components=[
        comp("AnimObject", _animationType="movement", direction="y", _easeType="easeInOutSine", Value=1.5, _time=2.5)],
        children=[drawn("Envelope", {"builder": "sphere", "radius": 1.6, "segments": 16, "rings": 10}, "props_balloon"),
                  drawn("Basket", box([0.8, 0.6, 0.8]), "props_wood", position=[0, -2.4, 0])])


def ripples(level, name, rate=(0.15, 0.04)):
    out = []
    for i, (x0, x1, water, _) in enumerate(pools(level)):
        out.append(drawn("%s_%02d" % (name, i + 1), box([x1 - x0 - 0.3, 0.01, 4.1]), "props_ripple",
                         position=[(x0 + x1) / 2, water + 0.03, 0], layer=LAYER_IGNORE_RAYCAST,
                         components=[comp("MaterialMover", uvAnimationRate=list(rate))]))
    return out


def workshop(level, x):
    """The tweened spinners and swingers of a work yard beside the track."""
    y = ground(level, x)
    return [
        obj("Windmill", [x, y + 6.5, SIDE + 2], components=[
            comp("Rotateobj", Isrotate=True, Value=1, Timetofinish=4, Axisname="Z")], children=[
            drawn("Vane%d" % i, box([0.4, 5.0, 0.08]), "props_sail", position=[0, 0, -0.01 * i], rotation=[0, 0, 45 * i])
            for i in range(4)]),
        drawn("WindmillTower", box([0.6, 6.5, 0.6]), "props_metal", position=[x, y + 3.25, SIDE + 2.5]),
        obj("RopeJar", [x + 10, y + 6, SIDE - 2], components=[comp("RopeJarAnimScript", axis="z", time=1.6)],
            children=[drawn("Rope", box([0.06, 3.0, 0.06]), "props_metal", position=[0, -1.5, 0]),
                      drawn("Jar", {"builder": "cylinder", "radius": 0.45, "height": 0.9, "segments": 14},
                            "props_rock", position=[0, -3.3, 0])]),
        drawn("Shuttle", box([1.2, 1.2, 1.2]), "props_wood", position=[x + 18, y + 0.6, SIDE - 1],
              components=[comp("RopeJarAnimScript", ismoveto=True, moveaxis="y", movefrom=y + 0.6, moveto=y + 4.5,
                               movetime=1.5)]),
        drawn("ShuttleFrame", box([0.2, 5.4, 0.2]), "props_metal", position=[x + 19, y + 2.7, SIDE - 1]),
        obj("RockingSign", [x + 26, y + 2.5, 4.5], components=[
            comp("pingpongrot", startPos=[0, 0, -15], endPos=[0, 0, 15], speed=1.2)], children=[
            drawn("Board", box([2.2, 1.0, 0.08]), "props_sign", position=[0, 0.8, 0]),
            drawn("Leg", box([0.12, 1.6, 0.12]), "props_metal", position=[0, -0.2, 0.06])]),
        obj("Gear", [x + 34, y + 3, SIDE], components=[comp("objectRotation", Z_axsis=1.5)], children=[
            drawn("Tooth%d" % i, box([3.2, 0.5, 0.3]), "props_metal", position=[0, 0, 0.01 * i],
                  rotation=[0, 0, 30 * i]) for i in range(6)]),
    ]


def backdrop(level, root):
    """Two ridge panels far behind the track that leapfrog by 91 m as the camera travels, steered
    by a fixed marker. The rule keeps the panels still while the marker stays between 60 m behind
    and 100 m ahead of the camera; past that the panels run off, so the marker stands where that
    band covers the level's first 160 m."""
    ridge = [[0, 0], [91, 0], [91, 9], [78, 14], [60, 11], [44, 17], [27, 12], [12, 15], [0, 10]]
    panels = [obj(n, [x, -3, 62], children=[drawn("Ridge", {"builder": "extrude", "outline": ridge, "depth": 3},
                                                  "props_ridge")]) for n, x in (("Ridge1", 40), ("Ridge2", -51))]
    leap = obj("RidgeLeapfrog", components=[comp(
        "ScenarioCamTrigger", scenario1=ref("/%s/Ridge1" % root), scenario2=ref("/%s/Ridge2" % root),
        scenario1Trigger=ref("/%s/RidgeMarker" % root), scenario2Trigger=ref("/%s/RidgeMarker" % root))])
    return panels + [obj("RidgeMarker", [100, 0, 0], components=[comp("ScenarioTrigger")]), leap]


def endless_band(name="Band", count=32):
    """A band of slabs behind the track that runs left for ever (a wrap every 1282.79 m)."""
    span = 882.4983 + 400.292
    pieces = [drawn("Slab%02d" % (i + 1), box([30, 0.4, 3]), "props_band",
                    position=[-400.0 + i * span / count, -1.5, 34]) for i in range(count)]
    band = obj(name, children=pieces)
    return band, pieces


def boats(level):
    out = []
    for i, (x0, x1, water, _) in enumerate(pools(level)):
        w = x1 - x0
        out.append(drawn("Boat%02d" % (i + 1), box([1.8, 0.5, 1.0]), "props_wood", position=[(x0 + x1) / 2, water + 0.2, 0.6],
                         layer=LAYER_PROPS, components=[
                             comp("BoxCollider", size=[1.8, 0.5, 1.0]),
                             comp("pingPongMove", startPos=[r3(-w / 4), 0, 0], endPos=[r3(w / 4), 0, 0], speed=0.7)]))
    return out


# ---- props across and under the track ---------------------------------------------------------

def pendulum(name, x, y):
    """A log hanging from a gantry over the road, swinging across it (into and out of the
    screen). The log's 2D circle hits the bike low in the swing; a wreck meets its 3D box."""
    top = y + PEND_CLEAR + PEND_RADIUS + PEND_ROD
    log = obj("Log", [0, -PEND_ROD, 0], layer=LAYER_PROPS, components=[
        comp("Rigidbody2D", bodyType="Kinematic"), comp("CircleCollider2D", radius=PEND_RADIUS),
        comp("BoxCollider", size=[0.9, 0.9, 2.2])], children=[
        drawn("Trunk", {"builder": "cylinder", "radius": PEND_RADIUS, "height": 2.2, "segments": 14}, "props_wood",
              rotation=[90, 0, 0])])
    pivot = obj("Pivot", [0, top - y, 0], components=[
        comp("Pend", angle=PEND_ANGLE, speed=PEND_SPEED, factor=PEND_FACTOR, Angles=[1, 0, 0])], children=[
        drawn("Rope", box([0.08, PEND_ROD, 0.08]), "props_metal", position=[0, -PEND_ROD / 2, 0]), log])
    h = top - y + 0.3
    return obj(name, [x, y, 0], children=[
        drawn("PostBack", box([0.3, h, 0.3]), "props_metal", position=[0, h / 2, 4.4]),
        drawn("PostFront", box([0.3, h, 0.3]), "props_metal", position=[0, h / 2, -4.4]),
        drawn("Beam", box([0.36, 0.3, 9.0]), "props_metal", position=[0, h, 0]), pivot])


def pool_planks(level, root, pool, name, count=1, kind="TrackFill"):
    """Planks that rise out of a pool into line with its banks when the bike passes a zone well
    before it (`TrackFill` slides one, `TrackFill3` several 0.2 s apart)."""
    x0, x1, water, bank = pool
    top = bank - 0.3
    w = (x1 - x0 - 0.4) / count
    out, moves, refs = [], [], []
    for i in range(count):
        cx = x0 + 0.2 + w * (i + 0.5)
        out.append(solid_plank("%s_Plank%d" % (name, i + 1), [cx, water - 3.0, 0], [w - 0.05, 0.35, 3.8]))
        out.append(marker("%s_Place%d" % (name, i + 1), [cx, top - 0.175, 0]))
        moves.append(ref("/%s/%s_Plank%d" % (root, name, i + 1)))
        refs.append(ref("/%s/%s_Place%d" % (root, name, i + 1)))
    zx = x0 - SENSOR_AHEAD
    if kind == "TrackFill":
        fill = comp("TrackFill", axisToMove="y", objectToMove=moves[0], refObject=refs[0], timeTravel=1)
    else:
        fill = comp("TrackFill3", axisToMove="y", objectToMove=moves, refObject=refs, timeTravel=0.8)
    out.append(zone(name + "_Zone", [zx, ground(level, zx) + SENSOR_HEIGHT / 2 - 5, 0], [fill]))
    return out


def homing_span(level, root, pool, name, delay=0.2, rate=3.0):
    """A span lowered into a pool that homes up into line with the banks when the bike enters its
    zone (a child of the span, well before the pool, tagged "moveObj" so the goal is its target)."""
    x0, x1, water, bank = pool
    cx, w = (x0 + x1) / 2, x1 - x0 - 0.4
    place = [cx, bank - 0.3 - 0.175, 0]
    zx = x0 - SENSOR_AHEAD
    sensor = zone("Zone", [zx - cx, ground(level, zx) - (water - 5) + SENSOR_HEIGHT / 2 - 5, 0], [
        comp("circleComponent1", duration=rate, delay=delay, targetObj=ref("/%s/%sPlace" % (root, name)))], tag="moveObj")
    span = solid_plank(name, [cx, water - 5, 0], [w, 0.35, 3.8], rotation=[0, 0, 0], children=[sensor])
    return [span, marker(name + "Place", place)]


def drawbridge(level, root, pool, name, delay=0.1, rate=3.0):
    """A plank standing up at the near bank that swings down across the pool for good once the
    bike has entered its zone; it turns about its near end, where its origin is."""
    x0, x1, water, bank = pool
    w = x1 - x0 - 0.4
    hinge = [x0 + 0.2, bank - 0.3, 0]
    plank = solid_plank("Board", [w / 2, -0.175, 0], [w, 0.35, 3.8])
    # The plank's body lives on the hinge object, so the tweened pose moves it.
    bridge = obj(name, hinge, [0, 0, 80], layer=LAYER_PROPS, children=[plank])
    zx = x0 - SENSOR_AHEAD
    sensor = zone(name + "_Zone", [zx, ground(level, zx) + SENSOR_HEIGHT / 2 - 5, 0], [
        comp("AngleRotateTrigger", duration=rate, delay=delay, objectToMove=ref("/%s/%s" % (root, name)),
             targetObj=ref("/%s/%s_Down" % (root, name)))])
    return [bridge, marker(name + "_Down", hinge), sensor]


def struck_filler(level, root, pool, name):
    """A block beside the track that a falling rock strikes at the start of the level; the blow
    slides a plank out of the pool into line with its banks."""
    x0, x1, water, bank = pool
    cx, w = (x0 + x1) / 2, x1 - x0 - 0.4
    bx = x0 - 20
    by = ground(level, bx)
    return [
        solid_plank(name + "_Plank", [cx, water - 3.0, 0], [w, 0.35, 3.8]),
        marker(name + "_Place", [cx, bank - 0.3 - 0.175, 0]),
        drawn(name + "_Block", box([2, 1, 2]), "props_metal", position=[bx, by + 0.5, 4.5], layer=LAYER_PROPS,
              components=[comp("BoxCollider", size=[2, 1, 2]), comp(
                  "TrackFill2", axisToMove="y", objectToMove=ref("/%s/%s_Plank" % (root, name)),
                  refObject=ref("/%s/%s_Place" % (root, name)), timeTravel=1.2)]),
        drawn(name + "_Rock", {"builder": "sphere", "radius": 0.6, "segments": 12, "rings": 8}, "props_rock",
              position=[bx, by + 6, 4.5], layer=LAYER_PROPS,
              components=[comp("Rigidbody", mass=40), comp("SphereCollider", radius=0.6)]),
    ]


def sliding_step(level, root, x, name="Step"):
    """A board lying on the road that, at the first bump of a wheel, slides the gate beside the
    road aside."""
    y = ground(level, x)
    return [
        drawn(name, box([3.0, 0.08, 3.0]), "props_wood", position=[x, y + 0.04, 0], layer=LAYER_PROPS, tag="moveObj",
              components=[comp("BoxCollider2D", size=[3.0, 0.08]),
                          comp("steps", objectToMove=ref("/%s/%sGate" % (root, name)), xPos=4)]),
        drawn(name + "Gate", box([1.0, 2.4, 0.4]), "props_sign", position=[x + 4, y + 1.2, 3.2], layer=LAYER_PROPS,
              components=[comp("BoxCollider", size=[1.0, 2.4, 0.4])]),
    ]


# ---- per level ---------------------------------------------------------------------------------

def _world1(L, root):
    n = L.number
    out = []
    if n == 1:
        f = flats(L, 6)
        out += [wind_pump("WindPump", f[0][0], f[0][1]), spinning_sign("TurningSign", f[1][0], f[1][1]),
                haze("Haze", 200, 10, 0.015)]
    elif n == 2:
        out.append(balloon("Balloon", flats(L, 6)[1][0], 7.5))
    elif n == 3:
        out += ripples(L, "Ripples")
    elif n == 4:
        out += sliding_step(L, root, flats(L, 6)[0][0])
    elif n == 6:
        out += workshop(L, flats(L, 6)[0][0])
    elif n == 7:
        out += backdrop(L, root)
    elif n == 8:
        for i, (x, y) in enumerate(flats(L, 10)[:2]):
            out.append(pendulum("Pendulum%d" % (i + 1), x, y))
    elif n == 10:
        p = pools(L)
        out += pool_planks(L, root, p[1], "Filler")
        out += pool_planks(L, root, p[3], "Filler3", count=3, kind="TrackFill3")
    elif n == 12:
        p = pools(L)
        out += homing_span(L, root, p[0], "Span")
        out += drawbridge(L, root, p[1], "Drawbridge")
    elif n == 14:
        band, _ = endless_band()
        refs = [ref("/%s/Band/%s" % (root, s["name"])) for s in band["children"]]
        band["components"] = [comp("LoopTrack", Objects=refs)]
        out.append(band)
        out += struck_filler(L, root, pools(L)[0], "Struck")
    elif n == 15:
        # The finale: a filler over the second island's pool, a log swinging across the mesa top
        # between the two last jumps.
        out += pool_planks(L, root, pools(L)[1], "Filler")
        out.append(pendulum("Pendulum", *flats(L, 10)[0]))
    return out


def _world2(L, root):
    n = L.number
    out = []
    if n == 1:
        f = flats(L, 6)
        out += [wind_pump("Windmill1", f[0][0], f[0][1], speed=60), wind_pump("Windmill2", f[1][0], f[1][1], speed=75),
                haze("Clouds", 200, 30, 0.01, z=95, height=14)]
    elif n == 4:
        out += boats(L)
    elif n == 7:
        out += ripples(L, "River", rate=(0.4, 0.0))
    elif n == 8:
        f = flats(L, 6)
        out += [wind_pump("Windmill", f[0][0], f[0][1], speed=70)]
        out.append(obj("Gears", [f[-1][0], f[-1][1] + 3, SIDE], components=[comp("objectRotation", Z_axsis=-2)],
                       children=[drawn("Tooth%d" % i, box([3.0, 0.5, 0.3]), "props_metal",
                                       position=[0, 0, 0.01 * i], rotation=[0, 0, 30 * i])
                                 for i in range(6)]))
    elif n == 9:
        for i, (x, y) in enumerate(flats(L, 10)[:2]):
            out.append(pendulum("PendulumLog%d" % (i + 1), x, y))
    elif n == 10:
        p = pools(L)
        out += pool_planks(L, root, p[1], "Filler")
        out += pool_planks(L, root, p[3], "Filler3", count=3, kind="TrackFill3")
    elif n == 13:
        p = pools(L)
        x0, x1, water, bank = p[0]
        out.append(drawn("Waterfall", box([x1 - x0 - 0.6, 9, 0.05]), "props_waterfall",
                         position=[(x0 + x1) / 2, water + 4.5, TRACK_HALF_DEPTH + 1.5], layer=LAYER_IGNORE_RAYCAST,
                         components=[comp("MaterialMover", uvAnimationRate=[0, -0.8])]))
        out += homing_span(L, root, p[2], "Span")
    elif n == 15:
        # The finale: a span homing into the second lake, a windmill on the high step and a log
        # swinging across the road before the last drop.
        f = flats(L, 10)
        out += homing_span(L, root, pools(L)[1], "Span")
        out.append(wind_pump("Windmill", f[0][0], f[0][1], speed=80))
        out.append(pendulum("PendulumLog", *f[1]))
    return out


def props(level, root):
    """The extra children of `level`'s root object (named `root`)."""
    if level.world == 1:
        return _world1(level, root)
    if level.world == 2:
        return _world2(level, root)
    return []


def _texture(kind, w=64, h=64):
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            if kind == "ripple":
                v = 0.5 + 0.5 * math.sin(2 * math.pi * (x / w * 3 + 0.25 * math.sin(2 * math.pi * y / h * 2)))
                row.append((int(170 + 85 * v), int(215 + 40 * v), 255, int(90 + 120 * v)))
            else:
                v = 0.5 + 0.5 * math.sin(2 * math.pi * (x / w * 2)) * math.sin(math.pi * y / h)
                row.append((255, 246, 230, int(40 + 120 * v)))
        img.append(row)
    return img


def write_assets(out):
    import os
    for name, m in MATERIALS.items():
        out.compact_json(os.path.join("materials", name + ".mat.json"), m)
    out.png("textures/props/ripple.png", _texture("ripple"))
    out.png("textures/props/haze.png", _texture("haze"))
    out.owns("materials", "props_*.mat.json")
    out.owns("textures/props", "*.png")
