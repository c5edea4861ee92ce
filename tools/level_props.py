"""The level props of the trigger relay, the carriers and the falling and blasting props: their
materials, effect templates and the builders that place them in the level templates
(tools/make_levels.py) and in the prop gallery (tools/make_prop_gallery.py).

Each builder returns one group object placed at a point on the ground (x, y), its parts in local
coordinates, and takes the path of the object it will hang under (`base`, e.g. "/W1_Level02") so
that the references between its parts resolve. Every prop that answers a trigger zone sits in a
group of its own with its zone, because the props find their zone on their parent or below it.

Layers: the props' solid parts (2D colliders the bike rides on, 3D colliders a wreck meets) are on
"Props"; trigger zones on "Ignore Raycast". The riding bike is 2D and its 3D copy kinematic, so the
2D trigger zones and 3D trigger zones are what the riding bike sets off; 3D contacts come from
loose bodies only (a wreck, blasted bricks, a rolling rock).
Axes: x along the track, y up, z into the screen (the camera looks along +z from z < 0).
"""
from scenelib import scene_object

LAYER_IGNORE_RAYCAST = 2
LAYER_BIKE = 8
LAYER_PROPS = 11
TRACK_DEPTH = 4.0   # the road's width across the screen, as in make_levels

MATERIALS = {
    "track_prop_steel": {"shader": "Standard", "color": [0.55, 0.58, 0.62, 1]},
    "track_prop_dark": {"shader": "Standard", "color": [0.18, 0.19, 0.21, 1]},
    "track_prop_red": {"shader": "Standard", "color": [0.85, 0.16, 0.12, 1]},
    "track_prop_white": {"shader": "Standard", "color": [0.95, 0.95, 0.92, 1]},
    "track_prop_yellow": {"shader": "Standard", "color": [0.98, 0.78, 0.10, 1]},
    "track_prop_wood": {"shader": "Standard", "color": [0.62, 0.42, 0.22, 1]},
    "track_prop_plank": {"shader": "Standard", "color": [0.74, 0.55, 0.32, 1]},
    "track_prop_brick": {"shader": "Standard", "color": [0.70, 0.32, 0.22, 1]},
    "track_prop_truck": {"shader": "Standard", "color": [0.16, 0.42, 0.78, 1]},
    "track_prop_rock": {"shader": "Standard", "color": [0.48, 0.40, 0.34, 1]},
    "track_prop_pad": {"shader": "Unlit", "color": [0.20, 0.85, 0.35, 1]},
    "track_prop_blast": {"shader": "Particles", "color": [1.0, 0.62, 0.18, 1], "transparent": True},
    "track_prop_dust": {"shader": "Particles", "color": [0.86, 0.76, 0.58, 1], "transparent": True},
}

PREFAB_BLAST = "prefabs/props/Blast.json"
PREFAB_DUST = "prefabs/props/Dust.json"


def r2(v):
    return round(float(v) + 0.0, 3)


def v3(v):
    return [r2(x) for x in v]


def obj(name, *, layer=None, tag=None, position=None, rotation=None, scale=None, components=None,
        children=None, active=None):
    return scene_object(name, tag=tag, layer=layer, active=active, position=position, rotation=rotation,
                        scale=scale, components=components, children=children)


def comp(kind, enabled=None, **fields):
    c = {"type": kind}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"ref": path}


def asset(path):
    return {"asset": path}


def mat(name):
    return asset("materials/%s" % name)


def box(size):
    return {"builder": "box", "size": v3(size)}


def drawn(mesh, material):
    return [comp("MeshFilter", mesh=mesh), comp("MeshRenderer", materials=[mat(material)])]


def visual(name, mesh, material, position=None, rotation=None, scale=None, layer=LAYER_PROPS):
    return obj(name, layer=layer, position=position, rotation=rotation, scale=scale, components=drawn(mesh, material))


def zone2d(name, refobj=None, height=40.0, width=0.6, position=(0, 0, 0)):
    """A relay zone the front wheel passes: from 12 m below its group's ground (a zone ahead of the
    prop may stand over lower ground) to high enough to take the wheel in a jump too."""
    fields = {"Refobj": ref(refobj)} if refobj else {}
    return obj(name, layer=LAYER_IGNORE_RAYCAST, position=(position[0], position[1] + height / 2 - 12, 0),
               components=[comp("BoxCollider2D", isTrigger=True, size=[width, height]),
                           comp("Checktriggeraction", **fields)])


# ---- effect templates -----------------------------------------------------------------------------

def effect(name, material, colour, end_colour, speed, size, count, lifetime, gravity):
    burst = comp("ParticleSystem", materials=[mat(material)],
                 main={"duration": 0.2, "loop": False, "startLifetime": lifetime, "startSpeed": speed,
                       "startSize": size, "startColor": colour, "gravityModifier": gravity,
                       "simulationSpace": "World", "playOnAwake": True, "maxParticles": count},
                 emission={"enabled": True, "rateOverTime": count * 5},
                 shape={"enabled": True, "shapeType": "Sphere", "radius": 0.3},
                 overLifetime={"enabled": True, "startColor": [1, 1, 1, 1], "endColor": end_colour,
                               "startSize": 1.0, "endSize": 2.5})
    return {"format": 1, "root": obj(name, layer=LAYER_IGNORE_RAYCAST, components=[burst])}


def effect_prefabs():
    return {
        PREFAB_BLAST: effect("Blast", "track_prop_blast", [1.0, 0.75, 0.25, 1], [0.4, 0.1, 0.0, 0], 6.0, 0.45, 40,
                             0.7, 0.2),
        PREFAB_DUST: effect("Dust", "track_prop_dust", [0.9, 0.82, 0.65, 0.9], [0.8, 0.7, 0.55, 0], 1.6, 0.6, 24,
                            1.4, -0.05),
    }


# ---- Part builders: the relay and what it starts ---------------------------------------------------

def relay_barrier(base, name, x, y, zone_ahead=24.0, rise=4.5):
    """A boom across the road that rises out of the way when the front wheel passes its zone."""
    group = "%s/%s" % (base, name)
    gate = obj("Barrier", layer=LAYER_PROPS, components=[
        comp("BoxCollider2D", size=[0.4, 3.0], offset=[0, 1.5]),
        comp("BoxCollider", size=[0.4, 3.0, TRACK_DEPTH + 0.6], center=[0, 1.5, 0]),
        comp("Simplemove", Axisname="y", timetofinish=0.5, Valuetomove=rise, delayvalue=0)],
        children=[visual("Boom", box((0.36, 2.96, TRACK_DEPTH + 0.56)), "track_prop_red", position=(0, 1.5, 0)),
                  visual("Stripe", box((0.38, 0.4, TRACK_DEPTH + 0.58)), "track_prop_white", position=(0, 2.4, 0))])
    return obj(name, position=(x, y, 0), children=[
        zone2d("Zone", group + "/Barrier", position=(-zone_ahead, 0, 0)), gate,
        visual("PostNear", box((0.3, 4.0, 0.3)), "track_prop_dark", position=(0.5, 2.0, -TRACK_DEPTH / 2 - 0.5)),
        visual("PostFar", box((0.3, 4.0, 0.3)), "track_prop_dark", position=(0.5, 2.0, TRACK_DEPTH / 2 + 0.5))])


def relay_sign(base, name, x, y, zone_ahead=18.0):
    """A road sign over the far half of the road that turns edge-on and slides aside."""
    group = "%s/%s" % (base, name)
    sign = obj("Sign", layer=LAYER_PROPS, position=(0, 0, 1.4), components=[
        comp("Rotatobjectto", Timetofinish=1.0, delayvalue=0.2, Xamout=r2(x + 7.0), Anglevalue=80, Axisname="y",
             MoveX=True)],
        children=[visual("Post", box((0.16, 2.6, 0.16)), "track_prop_dark", position=(0, 1.3, 0)),
                  visual("Board", box((1.6, 1.0, 0.08)), "track_prop_yellow", position=(0, 2.4, -0.1))])
    return obj(name, position=(x, y, 0), children=[zone2d("Zone", group + "/Sign", position=(-zone_ahead, 0, 0)),
                                                   sign])


def relay_cart(base, name, x, y, rail=36.0, height=7.5):
    """A cart on a rail high above the road, pushed along the rail once the bike passes its zone."""
    group = "%s/%s" % (base, name)
    rail_obj = obj("Constant (4)", layer=LAYER_PROPS, position=(rail / 2, height - 0.1, 2.0), components=[
        comp("BoxCollider2D", size=[rail, 0.2], friction=0.0)] + drawn(box((rail, 0.2, 0.6)), "track_prop_steel"),
        children=[obj("EndStop", layer=LAYER_PROPS, position=(rail / 2 - 0.2, 0.6, 0), components=[
            comp("BoxCollider2D", size=[0.4, 1.0])] + drawn(box((0.4, 1.0, 0.7)), "track_prop_dark"))])
    cart = obj("Cart", layer=LAYER_PROPS, position=(1.5, height + 0.35, 2.0), components=[
        comp("Rigidbody2D", mass=2.0, interpolation="Interpolate"),
        comp("BoxCollider2D", size=[1.6, 0.5], friction=0.0),
        comp("Movefwd", Speedmove=5, Maxspeed=5, Isstart=False)],
        children=[visual("Body", box((1.6, 0.5, 1.0)), "track_prop_yellow")])
    return obj(name, position=(x, y, 0), children=[zone2d("Zone", group + "/Cart", position=(-12, 0, 0)),
                                                   rail_obj, cart])


def relay_point_slab(base, name, x, y, zone_ahead=16.0):
    """A slab beside the road that hops up and glides to a mark ahead, re-armed twice."""
    group = "%s/%s" % (base, name)
    slab = obj("Slab", layer=LAYER_PROPS, position=(0, 0.3, 3.4), components=[
        comp("BoxCollider", size=[3.0, 0.6, 1.8]),
        comp("Moveinpath", Timetofinish=2.0, Pointmove=ref(group + "/Goal"), Heightvalue=2.0,
             Movepos=[[0, 0, 0], [0, 0, 0], [0, 0, 0]], Ismove=True)],
        children=[visual("Top", box((3.0, 0.6, 1.8)), "track_prop_steel")])
    goal = obj("Goal", position=(14.0, 2.5, 3.4))
    return obj(name, position=(x, y, 0), children=[zone2d("Zone", group + "/Slab", position=(-zone_ahead, 0, 0)),
                                                   slab, goal])


def relay_path_slab(base, name, x, y, path_name, zone_ahead=14.0):
    """A slab that flies a named path over the road. A path mover takes its path's points as local
    coordinates, so it hangs under an object at the origin (`base`'s root) with its own zone."""
    nodes = [(x - 4, y + 6, 3.0), (x + 6, y + 9, 1.0), (x + 16, y + 7, -1.0), (x + 26, y + 10, 2.0)]
    path = obj(path_name, components=[comp("NamedPath", pathName=path_name,
                                           nodes=[ref("%s/%s/N%d" % (base, path_name, i)) for i in range(len(nodes))])],
               children=[obj("N%d" % i, position=p) for i, p in enumerate(nodes)])
    slab = obj(name, layer=LAYER_PROPS, position=nodes[0], components=[
        comp("BoxCollider", size=[2.4, 0.4, 1.6]),
        comp("Moveinpath", Timetofinish=3.0, Ismove=False, Pathstring=path_name)],
        children=[visual("Top", box((2.4, 0.4, 1.6)), "track_prop_yellow")])
    zone = zone2d(name + "_Zone", "%s/%s" % (base, name), position=(x - zone_ahead, y, 0))
    return [path, slab, zone]


def planks(base, name, x0, x1, y, zone_back=0.6, thickness=0.3):
    """A span of planks over a gap that drop half a second after the front wheel reaches its far end."""
    n = max(2, int(round(x1 - x0)))
    w = (x1 - x0) / n
    group = "%s/%s" % (base, name)
    parts = []
    for i in range(n):
        cx = (i + 0.5) * w
        parts.append(obj("Plank_%02d" % (i + 1), layer=LAYER_PROPS, position=(cx, -thickness / 2, 0), components=[
            comp("Rigidbody2D", mass=4.0, interpolation="Interpolate"),
            comp("BoxCollider2D", size=[r2(w - 0.02), thickness], friction=0.7),
            comp("BoxCollider", size=[r2(w - 0.02), thickness, TRACK_DEPTH])],
            children=[visual("Board", box((w - 0.04, thickness - 0.02, TRACK_DEPTH - 0.06)), "track_prop_plank")]))
    span = obj("Planks", position=(0, 0, 0), components=[comp("Enablegravity")], children=parts)
    return obj(name, position=(x0, y, 0), children=[zone2d("Zone", group + "/Planks",
                                                           position=(x1 - x0 - zone_back, 0, 0)), span])


def bounce_pad(base, name, x, y, length=3.0):
    """A pad on the road: its zone launches the bike (the bounce sequence); a wreck that lands on it
    is lifted for 3 seconds."""
    group = "%s/%s" % (base, name)
    pad = obj("Pad", layer=LAYER_PROPS, position=(0, -0.12, 0), components=[
        comp("Rigidbody2D", mass=10.0),
        comp("BoxCollider2D", size=[length, 0.3], friction=0.8),
        comp("BoxCollider", size=[length, 0.3, TRACK_DEPTH]),
        comp("Bounceobj"), comp("Bikejump")],
        children=[visual("Top", box((length - 0.02, 0.3, TRACK_DEPTH + 0.08)), "track_prop_pad")])
    return obj(name, position=(x, y, 0), children=[zone2d("Zone", group + "/Pad", position=(-length / 2 + 0.4, 0, 0)),
                                                   pad])


# ---- lifts, plates, springs, the truck ----------------------------------------------------------------

def lift(base, name, x, y, top_y, ahead=4.0):
    """A lift platform at (x, y) in a pool: a wreck that lands on it starts it; it climbs to the bank
    top at `top_y` and goes `ahead` metres on, carrying the wreck; 10 s after the wreck leaves it, it
    is back at the start."""
    group = "%s/%s" % (base, name)
    wp = [(x, top_y + 0.2, 0), (x + ahead, top_y + 0.2, 0)]
    platform = obj("Platform", layer=LAYER_PROPS, position=(x, y, 0), components=[
        comp("BoxCollider", size=[3.2, 0.3, TRACK_DEPTH]),
        comp("Loopmove", enabled=False, waypoints=[ref("%s/WP%d" % (group, i)) for i in range(len(wp))],
             waypointRadius=0.2, loop=False, speed=2.0)],
        children=[visual("Deck", box((3.2, 0.3, TRACK_DEPTH - 0.1)), "track_prop_steel"),
                  obj("StartSensor", layer=LAYER_PROPS, position=(0, 0.2, 0), components=[
                      comp("BoxCollider", size=[3.0, 0.12, TRACK_DEPTH - 0.2]), comp("enabellift")]),
                  obj("ReturnSensor", layer=LAYER_PROPS, position=(0, 0.2, 0), components=[
                      comp("BoxCollider", size=[3.0, 0.1, TRACK_DEPTH - 0.3]), comp("Disablelift")])])
    return obj(name, children=[platform] + [obj("WP%d" % i, position=p) for i, p in enumerate(wp)])


def gear_plate(name, x, y, z=3.5, speed=1.5, radius=2.2):
    """A toothed plate turning beside the road."""
    # Each tooth bar a little thicker than the last, so that no two share a face's plane.
    teeth = [visual("Tooth%d" % i, box((0.5, radius * 2 + 0.6, 0.44 + 0.02 * i)), "track_prop_dark",
                    rotation=(0, 0, i * 30)) for i in range(6)]
    return obj(name, layer=LAYER_PROPS, position=(x, y + radius + 0.8, z), components=[
        comp("BoxCollider", size=[radius * 2, radius * 2, 0.4]), comp("gearrotate", dirZ=True, speed=speed)],
        children=[visual("Disc", {"builder": "cylinder", "radius": radius, "height": 0.4, "segments": 24},
                         "track_prop_steel", rotation=(90, 0, 0))] + teeth)


def spring_and_barrel(base, name, x, y, force=600.0):
    """A spring that pops up under whatever falls on it and blasts the barrel beside it."""
    group = "%s/%s" % (base, name)
    spring = obj("Spring", layer=LAYER_PROPS, position=(0, 0.15, 0), components=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("BoxCollider", size=[3.0, 0.3, 2.0]),
        comp("springPush", bikeBody=ref(group + "/Barrel"), force=force, Delay=0.1, totalTime=1.2)],
        children=[visual("Plate", box((3.0, 0.3, 2.0)), "track_prop_red"),
                  visual("Coil", {"builder": "cylinder", "radius": 0.5, "height": 10.0, "segments": 12},
                         "track_prop_steel", position=(0, -5.1, 0)),
                  obj("Zone", layer=LAYER_IGNORE_RAYCAST, position=(0, 0.8, 0), components=[
                      comp("BoxCollider", isTrigger=True, size=[2.8, 1.2, 1.8])])])
    barrel = obj("Barrel", layer=LAYER_PROPS, position=(3.2, 1.4, 0.6), components=[
        comp("Rigidbody", mass=2.0, interpolation="Interpolate"),
        comp("CapsuleCollider", radius=0.4, height=1.1)],
        children=[visual("Drum", {"builder": "cylinder", "radius": 0.4, "height": 1.1, "segments": 16},
                         "track_prop_red")])
    stand = obj("Stand", layer=LAYER_PROPS, position=(3.2, 0.4, 0.6), components=[
        comp("BoxCollider", size=[1.2, 0.8, 1.2])] + drawn(box((1.2, 0.8, 1.2)), "track_prop_dark"))
    return obj(name, position=(x, y, 0), children=[spring, barrel, stand])


def truck(base, name, x, y, drive=12.0, bed=14.0, gate=1.2):
    """A flatbed truck on flat ground: the bike rides in over the lowered back gate, the gate closes,
    the truck drives `drive` metres to its mark and lowers its front gate."""
    group = "%s/%s" % (base, name)
    half = bed / 2
    back = obj("BackGate", layer=LAYER_PROPS, position=(-half - 0.15, -gate / 2 + 0.06, 0), components=[
        comp("BoxCollider2D", size=[0.3, gate])] + drawn(box((0.3, gate, TRACK_DEPTH - 0.2)), "track_prop_dark"))
    front = obj("FrontGate", layer=LAYER_PROPS, position=(half + 0.15, gate / 2 + 0.06, 0), components=[
        comp("BoxCollider2D", size=[0.3, gate])] + drawn(box((0.3, gate, TRACK_DEPTH - 0.2)), "track_prop_dark"))
    body = obj("Truck", layer=LAYER_PROPS, tag="moveObj", position=(half + 1.0, 0, 0), components=[
        comp("BoxCollider2D", size=[bed, 0.12], friction=0.9),
        comp("BoxCollider", size=[bed, 0.12, TRACK_DEPTH - 0.2])],
        children=[visual("Bed", box((bed, 0.1, TRACK_DEPTH - 0.24)), "track_prop_truck", position=(0, 0.0, 0)),
                  visual("Cab", box((3.0, 2.6, 1.6)), "track_prop_truck", position=(half - 1.5, 1.3, TRACK_DEPTH / 2 + 0.9)),
                  visual("Window", box((1.0, 0.9, 1.62)), "track_prop_dark", position=(half - 0.4, 2.0, TRACK_DEPTH / 2 + 0.9)),
                  visual("SideRail", box((bed, 0.5, 0.1)), "track_prop_steel", position=(0, 0.3, TRACK_DEPTH / 2 - 0.05)),
                  back, front])
    carrier = obj("Loader", layer=LAYER_IGNORE_RAYCAST, position=(1.4, 2.0, 0), components=[
        comp("BoxCollider2D", isTrigger=True, size=[0.6, 6.0]),
        comp("truckCarrier", backGate=ref(group + "/Truck/BackGate"), frontGate=ref(group + "/Truck/FrontGate"),
             MoveObj=ref(group + "/Truck"), targetObj=ref(group + "/Mark"), posToIncrease=gate)])
    mark = obj("Mark", position=(half + 1.0 + drive, 0, 0))
    return obj(name, position=(x, y, 0), children=[body, carrier, mark])


# ---- falling and blasting ------------------------------------------------------------------------------

def ledge_lip(base, name, x, y, width=1.2, drop_to=4.0):
    """A block that sticks out over the edge of a ledge at (x, y) and drops from under the wheels;
    a "Reset" zone below puts it back where it was (it keeps falling)."""
    block = obj("LipBlock", layer=LAYER_PROPS, position=(width / 2 + 0.02, -0.3, 0), components=[
        comp("BoxCollider", size=[width, 0.6, TRACK_DEPTH + 0.12]), comp("Resetpos")],
        children=[visual("Stone", box((width, 0.6, TRACK_DEPTH + 0.12)), "track_prop_rock"),
                  obj("Top", layer=LAYER_PROPS, position=(0, 0.31, 0), components=[
                      comp("BoxCollider2D", size=[width, 0.04], friction=0.7), comp("fallingCube", secsToWait=0.4)])])
    reset = obj("Reset", layer=LAYER_IGNORE_RAYCAST, position=(width / 2, -drop_to, 0), components=[
        comp("BoxCollider", isTrigger=True, size=[width + 1.0, 2.0, TRACK_DEPTH + 1.0])])
    return obj(name, position=(x, y, 0), children=[block, reset])


def blast_wall(base, name, x, y, zone_ahead=20.0, rows=5, cols=3):
    """A brick wall beside the road over a spring: a second after the bike's front wheel passes its
    zone it blasts apart; falling bricks pop the spring, which blasts a barrel."""
    group = "%s/%s" % (base, name)
    bricks = []
    for r in range(rows):
        for c in range(cols):
            bricks.append(obj("Brick_%d%d" % (r + 1, c + 1), layer=LAYER_PROPS,
                              position=(-0.7 + c * 0.7, 0.45 + r * 0.62, 0), components=[
                                  comp("BoxCollider", enabled=False, size=[0.66, 0.58, 0.9])] +
                              drawn(box((0.66, 0.58, 0.9)), "track_prop_brick")))
    wall = obj("Bricks", position=(0, 0, 3.4), children=bricks)
    zone = obj("BlastZone", layer=LAYER_IGNORE_RAYCAST, position=(-zone_ahead, 8.0, 0), components=[
        comp("BoxCollider", isTrigger=True, size=[0.8, 40.0, TRACK_DEPTH + 2.0]),
        comp("enablerigids", blastobj=ref(group + "/Bricks"), blasteffect=asset(PREFAB_BLAST))])
    yard = obj("Yard", layer=LAYER_PROPS, position=(1.5, -0.25, 4.4), components=[
        comp("BoxCollider", size=[12.0, 0.5, 4.6])] + drawn(box((12.0, 0.5, 4.6)), "track_prop_dark"))
    spring = spring_and_barrel(group, "SpringYard", 0, 0)
    spring["transform"] = {"position": [0, 0, 3.4]}
    return obj(name, position=(x, y, 0), children=[zone, wall, yard, spring])


def rock_and_dust(base, name, x, y, z=3.4):
    """A rock that rolls down a ramp beside the road onto a dust pad, put back every 5 seconds."""
    rock = obj("Rock", layer=LAYER_PROPS, position=(-7.0, 4.6, z), components=[
        comp("Rigidbody", mass=20.0, constraints="FreezePositionZ", interpolation="Interpolate"),
        comp("SphereCollider", radius=0.6), comp("createcubes")],
        children=[visual("Stone", {"builder": "sphere", "radius": 0.6, "segments": 14, "rings": 8}, "track_prop_rock")])
    ramp = obj("Ramp", layer=LAYER_PROPS, position=(-4.5, 1.8, z), rotation=(0, 0, -20), components=[
        comp("BoxCollider", size=[8.0, 0.4, 1.6])] + drawn(box((8.0, 0.4, 1.6)), "track_prop_wood"))
    markers = [obj("Puff%d" % i, position=(dx, 0.3, 0)) for i, dx in enumerate((-0.8, 0.0, 0.8))]
    pad = obj("DustPad", layer=LAYER_PROPS, position=(1.0, 0.1, z), components=[
        comp("BoxCollider", size=[4.0, 0.2, 1.8]),
        comp("Particlecreator", effect=asset(PREFAB_DUST), Timet=0.05, Destroytime=1.6)] +
        drawn(box((4.0, 0.2, 1.8)), "track_prop_plank"), children=markers)
    return obj(name, position=(x, y, 0), children=[ramp, rock, pad])


# ---- the classic family's rig (kept out of the levels) ----------------------------------------------------

def classic_rig(base, name, x, y):
    """A two-wheeled 3D rig (wheels as their own bodies, named and tagged as the classic bikes' wheels)
    over a collapsing bridge and a sensor that drops a group of pieces."""
    group = "%s/%s" % (base, name)

    def wheel(wname, tag, wx):
        return obj(wname, layer=LAYER_BIKE, tag=tag, position=(wx, 1.0, 0), components=[
            comp("Rigidbody", mass=10.0, constraints="FreezePositionZ"),
            comp("SphereCollider", radius=0.35)],
            children=[visual("Tyre", {"builder": "sphere", "radius": 0.35, "segments": 12, "rings": 6},
                             "track_prop_dark", layer=LAYER_BIKE)])
    bridge = obj("Bridge", layer=LAYER_PROPS, position=(2.0, -0.15, 0), components=[
        comp("Rigidbody", isKinematic=True, useGravity=False, mass=50.0),
        comp("BoxCollider", size=[4.0, 0.3, 2.0]),
        comp("Bridge", effect=ref(group + "/BlastMark"), Blast=asset(PREFAB_BLAST))],
        children=[visual("Deck", box((4.0, 0.3, 2.0)), "track_prop_wood")])
    pieces = obj("Pieces", position=(9.0, 0, 0), children=[
        obj("Piece%d" % i, layer=LAYER_PROPS, position=(i * 1.1, -0.15, 0), components=[
            comp("BoxCollider", size=[1.0, 0.3, 2.0])] + drawn(box((1.0, 0.3, 2.0)), "track_prop_plank"))
        for i in range(3)])
    sensor = obj("DropSensor", layer=LAYER_PROPS, position=(7.5, -0.1, 0), components=[
        comp("BoxCollider", size=[1.0, 0.2, 2.0]),
        comp("fallingObjectTrigger", objtoFall=ref(group + "/Pieces"))])
    return obj(name, position=(x, y, 0), children=[
        wheel("front wheel", "Frontwheel", 0.7), wheel("rear wheel", "Rearwheel", -0.7),
        obj("BlastMark", position=(2.0, 0.5, 0)), bridge, pieces, sensor])


# ---- where the levels put them ------------------------------------------------------------------------

def flat_spot(L, start, before=3.0, after=3.0, step=0.5):
    """The first x from `start` on where the ground is level from x − before to x + after."""
    x = start
    while x < L.finish_x:
        y = L.ground_at(x)
        if y is not None:
            ok = True
            t = x - before
            while t <= x + after:
                g = L.ground_at(t)
                if g is None or abs(g - y) > 0.02:
                    ok = False
                    break
                t += 0.5
            if ok:
                return x, y
        x += step
    raise ValueError("%s: no level ground for a prop after x %.0f" % (L.title, start))


def pit_with_drop(L, drop):
    """The pit whose far bank lies `drop` metres (or more) below its near bank."""
    for p in L.pits:
        if p[4] - p[5] >= drop - 1e-6:
            return p
    raise ValueError("%s: no pit with a %.1f m drop" % (L.title, drop))


def _at(builder, start, before=3.0, after=3.0, **kw):
    def make(L, base, name):
        x, y = flat_spot(L, start, before, after)
        return [builder(base, name, x, y, **kw)]
    return make


def _gear(start):
    def make(L, base, name):
        x, y = flat_spot(L, start)
        return [gear_plate(name, x, y)]
    return make


def _path_slab(start):
    def make(L, base, name):
        x, y = flat_spot(L, start)
        return relay_path_slab(base, name, x, y, "SlabPath_%d_%02d" % (L.world, L.number))
    return make


def _lift_in_drop(drop):
    def make(L, base, name):
        x0, x1, floor, water, yl, yr = pit_with_drop(L, drop)
        return [lift(base, name, x1 - 2.2, water - 0.45, yr)]
    return make


def _planks(index):
    def make(L, base, name):
        x0, x1, y = L.spans[index]
        return [planks(base, name, x0, x1, y)]
    return make


def _ledge(drop):
    def make(L, base, name):
        x0, x1, floor, water, yl, yr = pit_with_drop(L, drop)
        return [ledge_lip(base, name, x0, yl)]
    return make


def _after_span(builder, index, ahead, **kw):
    def make(L, base, name):
        x, y = flat_spot(L, L.spans[index][1] + ahead)
        return [builder(base, name, x, y, **kw)]
    return make


def _before_finish(builder, distance, before=3.0, after=3.0, **kw):
    def make(L, base, name):
        x, y = flat_spot(L, L.finish_x - distance, before, after)
        if x > L.finish_x - 20:
            raise ValueError("%s: no level ground for a prop well before the finish" % L.title)
        return [builder(base, name, x, y, **kw)]
    return make


# (world, level) -> [(group name, maker(L, base, name))]. Scenery props stand beside or above the
# road; the barrier stands across it on level ground and is up before the bike gets there.
PLACEMENTS = {
    (1, 2): [("Relay_Barrier", _at(relay_barrier, 60)), ("Relay_Sign", _at(relay_sign, 110))],
    (1, 3): [("RockDust", _at(rock_and_dust, 30, before=8, after=4))],
    (1, 4): [("Ledge", _ledge(3.0))],
    (1, 5): [("Planks", _planks(0)), ("BouncePad", _after_span(bounce_pad, 0, 14))],
    (1, 7): [("Relay_PointSlab", _at(relay_point_slab, 40))],
    (1, 8): [("Gear", _gear(50))],
    (1, 9): [("Truck", _at(truck, 100, before=2, after=30))],
    (1, 11): [("BlastWall", _at(blast_wall, 40, before=4, after=8))],
    (1, 12): [("PathSlab", _path_slab(60))],
    (1, 13): [("Relay_Cart", _at(relay_cart, 20, before=1, after=1))],
    (1, 14): [("Lift", _lift_in_drop(5.0))],
    (1, 15): [("Gear", _gear(-10)), ("Relay_Sign", _at(relay_sign, 330))],
    (2, 1): [("Relay_Sign", _at(relay_sign, 60))],
    (2, 5): [("BouncePad", _before_finish(bounce_pad, 61, before=1, after=9))],
    (2, 8): [("Gear", _gear(40)), ("Gear2", _gear(120))],
    (2, 11): [("Truck", _at(truck, 40, before=2, after=30))],
    (2, 12): [("BlastWall", _at(blast_wall, 40, before=4, after=8))],
    (2, 13): [("Planks", _planks(0))],
    (2, 14): [("BlastWall", _at(blast_wall, 120, before=4, after=8)),
              ("BouncePad", _at(bounce_pad, 172, before=1, after=9))],
    (2, 15): [("Gear", _gear(-10)), ("Relay_Sign", _at(relay_sign, 330))],
}


def place(L, base):
    """The prop groups of a level, built against its finished ground profile."""
    out = []
    for name, make in PLACEMENTS.get((L.world, L.number), []):
        out.extend(make(L, base, name))
    return out
