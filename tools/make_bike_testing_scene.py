#!/usr/bin/env python3
"""Writes the bike-testing scene: the wheel-collider bike (Pro_Bike) on a short track with ramps,
a crate table and the helmet at its end.

    python3 tools/make_bike_testing_scene.py [--check | --list]

Output (under assets/):
  scenes/BikeTestingScene.json      the whole scene: track, bike and rider, cameras, controls
  materials/biketesting/*.mat.json  its colours

Axes: y up, z into the screen of the other scenes. The track lies at x 1250-1400 so that the main
camera's two fixed vantage points (both at +z) frame it; seen from +z the world's -x runs to the
right, so the bike rides toward -x, from x 1398 to the helmet at x 1252. Positions along the track
are written as distances u from its far end and placed at x = MIRROR - u. The bike's root is
turned -90 degrees about y, so its forward (+z) is the world's -x and its wheel colliders roll
about the world's z axis. The rider's body is a rigid body of its own on "Ragdoll",
held upright on the bike by a hinge without play, so that leaning pushes turn the bike; the project
keeps "Motorcycle" and "Ragdoll" apart, so the rider never collides with the bike it rides.
Touch zones come from prefabs/UICamera(Controls).json, pressed by the key bindings.
"""
import math
import sys

import genlib
from scenelib import asset, comp, instance, ref

SCENE = "scenes/BikeTestingScene.json"
LAYER_IGNORE_RAYCAST = 2
LAYER_CONTROLS = 12
LAYER_MOTORCYCLE = 16
LAYER_RAGDOLL = 17
# Freeze position z and rotation about x and y (world axes): the bike keeps its plane.
PLANE_CONSTRAINTS = 8 + 16 + 32
TRACK_DEPTH = 6.0
MIRROR = 2650.0  # x = MIRROR - u for a distance u along the track

START_U = 1252.0  # the bike starts this far along the track (x 1398)
WHEEL_RADIUS = 0.35
WHEEL_BASE = 0.7  # half the distance between the wheel colliders
RIDE_HEIGHT = 0.62  # the bike root's height above the ground at the start

BIKE_TUNING = {
    "mass": 150.0,
    "rider_mass": 20.0,
    "normalCoM": -0.15,
    "tmpMassShift": 0.0,
    "airRes": 1.0,
    "frontBrakePower": 10.0,
    "MaxEngineRPM": 3000.0,
    "EngineRedline": 2900.0,
    "MinEngineRPM": 1000.0,
    "GearRatio": [11.0, 7.5, 5.5, 4.0],
    "spring": {"spring": 22000, "damper": 2600, "targetPosition": 0.5},
    "suspension": 0.2,
    "wheel_mass": 10.0,
}

COLOURS = {
    "ground": [0.36, 0.42, 0.3, 1],
    "ramp": [0.62, 0.5, 0.34, 1],
    "crate": [0.72, 0.52, 0.26, 1],
    "loose_crate": [0.85, 0.62, 0.22, 1],
    "wall": [0.45, 0.45, 0.48, 1],
    "bike": [0.8, 0.12, 0.1, 1],
    "metal": [0.55, 0.56, 0.6, 1],
    "wheel": [0.06, 0.06, 0.06, 1],
    "rider": [0.15, 0.25, 0.6, 1],
    "helmet": [0.95, 0.78, 0.1, 1],
    "reset": [0.85, 0.15, 0.15, 1],
}


def r(v):
    return round(float(v), 4)


def vec(v):
    return [r(x) for x in v]


def mat(name):
    return asset(f"materials/biketesting/{name}.mat.json")


def obj(name, position, components=(), children=(), rotation=None, layer=None, tag=None, active=None):
    o = {"name": name, "transform": {"position": vec(position)}}
    if rotation is not None:
        o["transform"]["rotation"] = vec(rotation)
    if layer is not None:
        o["layer"] = layer
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(description, material):
    return [comp("MeshFilter", {"mesh": description}), comp("MeshRenderer", {"materials": [mat(material)]})]


def box(size):
    return {"builder": "box", "size": vec(size)}


def at(u, y=0.0, z=0.0):
    """The world position of the point u metres along the track."""
    return (MIRROR - u, y, z)


def solid(name, centre, size, material, rotation=None):
    """A static box of the track at `centre` (u, y, z), drawn and solid."""
    return obj(name, at(*centre), rotation=rotation,
               components=[comp("BoxCollider", {"size": vec(size)})] + mesh(box(size), material))


def slab(name, x0, top_start, length, degrees, material, thickness=0.4):
    """A ramp: a tilted slab whose top face starts at (u = x0, top_start) and rises by `degrees`
    along the track (toward -x, so the box turns by -degrees about z)."""
    a = math.radians(degrees)
    top_centre = (x0 + math.cos(a) * length / 2, top_start + math.sin(a) * length / 2)
    centre = (top_centre[0] + math.sin(a) * thickness / 2, top_centre[1] - math.cos(a) * thickness / 2, 0)
    return solid(name, centre, (length, thickness, TRACK_DEPTH), material, rotation=(0, 0, -degrees))


def ramp_end(x0, top_start, length, degrees):
    a = math.radians(degrees)
    return x0 + math.cos(a) * length, top_start + math.sin(a) * length


def track():
    objs = [solid("Ground", (1325, -1, 0), (180, 2, TRACK_DEPTH), "ground"),
            solid("StartWall", (1238, 2, 0), (1, 6, TRACK_DEPTH), "wall"),
            solid("EndWall", (1413, 2, 0), (1, 6, TRACK_DEPTH), "wall")]
    # A kicker onto the flat.
    objs.append(slab("Ramp1", 1272, 0, 6, 11, "ramp"))
    # A crate table: kicker up, four crates side by side, a slope down.
    up_end = ramp_end(1302, 0, 5, 11)
    objs.append(slab("Ramp2", 1302, 0, 5, 11, "ramp"))
    crate_top = r(up_end[1])
    x = up_end[0]
    for i in range(4):
        objs.append(solid(f"Crate{i + 1}", (x + 0.5, crate_top / 2, 0), (1, crate_top, 2.4), "crate"))
        x += 1
    down = -11
    length = crate_top / math.sin(math.radians(-down))
    objs.append(slab("Ramp3", x, crate_top, length, down, "ramp"))
    # A last, steeper kicker.
    objs.append(slab("Ramp4", 1350, 0, 6, 14, "ramp"))
    # The sensor on the track that writes to the log when the bike passes.
    objs.append(obj("CameSensor", at(1336, 1.5), layer=LAYER_IGNORE_RAYCAST, components=[
        comp("BoxCollider", {"isTrigger": True, "size": [1, 3, TRACK_DEPTH]}), comp("came")]))
    # The helmet: touching it restarts the scene.
    objs.append(obj("helmet", at(1398, 0.9), layer=LAYER_IGNORE_RAYCAST, components=[
        comp("SphereCollider", {"isTrigger": True, "radius": 0.7}), comp("ButtonClick")] +
        mesh({"builder": "sphere", "radius": 0.4, "segments": 20, "rings": 10}, "helmet")))
    # Loose crates beside the line, for the drag tool.
    for i, cx in enumerate((1262, 1263.2, 1330, 1384)):
        objs.append(obj(f"LooseCrate{i + 1}", at(cx, 0.4, 1.9), components=[
            comp("BoxCollider", {"size": [0.8, 0.8, 0.8]}), comp("Rigidbody", {"mass": 8})] +
            mesh(box((0.8, 0.8, 0.8)), "loose_crate")))
    return objs


def wheel_outline(radius, segments=20):
    return [[r(radius * math.cos(2 * math.pi * i / segments)), r(radius * math.sin(2 * math.pi * i / segments))]
            for i in range(segments)]


def wheel(name, visible, z, front):
    """A wheel collider whose first child is the visible wheel (spun about its local z)."""
    t = BIKE_TUNING
    tyre = {"builder": "extrude", "outline": wheel_outline(WHEEL_RADIUS), "depth": 0.14}
    children = [obj(visible, (0, 0, 0), layer=LAYER_MOTORCYCLE, components=[
        comp("wheelalignment", {"corresponding": ref(f"/Pro_Bike/{name}:WheelCollider")})] + mesh(tyre, "wheel"))]
    if front:
        children.append(obj("fork lower", (0, -0.25, 0), layer=LAYER_MOTORCYCLE,
                            components=mesh(box((0.22, 0.45, 0.06)), "metal")))
    return obj(name, (0, 0, z), layer=LAYER_MOTORCYCLE, components=[comp("WheelCollider", {
        "radius": WHEEL_RADIUS, "suspensionDistance": t["suspension"], "suspensionSpring": t["spring"],
        "mass": t["wheel_mass"]})], children=children)


def bike():
    t = BIKE_TUNING
    drive = comp("Pro_Bike", {
        "coll_frontWheel": ref("/Pro_Bike/coll_front_wheel:WheelCollider"),
        "coll_rearWheel": ref("/Pro_Bike/coll_rear_wheel:WheelCollider"),
        "meshFrontWheel": ref("/Pro_Bike/coll_front_wheel/front wheel"),
        "meshRearWheel": ref("/Pro_Bike/coll_rear_wheel/rear wheel"),
        "tmpMassShift": t["tmpMassShift"], "CoM": ref("/Pro_Bike/CoM"), "normalCoM": t["normalCoM"],
        "rearPendulumn": ref("/Pro_Bike/swing arm"),
        "suspensionFront_down": ref("/Pro_Bike/coll_front_wheel/fork lower"),
        "frontBrakePower": t["frontBrakePower"], "airRes": t["airRes"], "MaxEngineRPM": t["MaxEngineRPM"],
        "EngineRedline": t["EngineRedline"], "MinEngineRPM": t["MinEngineRPM"], "GearRatio": t["GearRatio"],
        "CharBody": ref("/RiderBody:Rigidbody"), "UICamera": ref("/UICamera(Controls):Camera")})
    sound = comp("BikeSound", {"engineStartSound": asset("audio/classic/engine_start"),
                               "gearingSound": asset("audio/classic/engine_gear"),
                               "IdleRPM": asset("audio/classic/engine_idle"),
                               "highRPM": asset("audio/classic/engine_high"), "skid": asset("audio/classic/skid")})
    body_size = (0.28, 0.3, 1.1)
    return obj("Pro_Bike", at(START_U, RIDE_HEIGHT), rotation=(0, -90, 0), layer=LAYER_MOTORCYCLE, tag="Player",
               components=[
                   comp("Rigidbody", {"mass": t["mass"], "angularDrag": 7, "constraints": PLANE_CONSTRAINTS}),
                   comp("BoxCollider", {"center": [0, 0.36, 0], "size": vec(body_size)}),
                   comp("AudioSource", {"loop": True, "playOnAwake": False}), drive, sound],
               children=[
                   obj("CoM", (0, t["normalCoM"], 0)),
                   obj("frame", (0, 0.36, 0), layer=LAYER_MOTORCYCLE, components=mesh(box(body_size), "bike")),
                   obj("tank", (0, 0.56, 0.2), layer=LAYER_MOTORCYCLE, components=mesh(box((0.3, 0.14, 0.4)), "bike")),
                   obj("handle bar", (0, 0.72, 0.5), layer=LAYER_MOTORCYCLE,
                       components=mesh(box((0.6, 0.05, 0.05)), "metal")),
                   obj("swing arm", (0, 0.12, -0.38), layer=LAYER_MOTORCYCLE,
                       components=mesh(box((0.2, 0.06, 0.56)), "metal")),
                   wheel("coll_front_wheel", "front wheel", WHEEL_BASE, True),
                   wheel("coll_rear_wheel", "rear wheel", -WHEEL_BASE, False)])


def rider():
    """The rider's body: pushed by leaning, its head stops the bike when it hits something."""
    t = BIKE_TUNING
    base_y = RIDE_HEIGHT + 0.55
    return obj("RiderBody", at(START_U - 0.1, base_y + 0.3), layer=LAYER_RAGDOLL, components=[
        comp("Rigidbody", {"mass": t["rider_mass"], "angularDrag": 1, "constraints": PLANE_CONSTRAINTS}),
        comp("BoxCollider", {"size": [0.3, 0.6, 0.3]}),
        comp("HingeJoint", {"connectedBody": ref("/Pro_Bike:Rigidbody"), "anchor": [0, -0.3, 0], "axis": [0, 0, 1],
                            "useLimits": True, "limits": {"min": 0, "max": 0}}),
        comp("CharController")], children=[
        obj("torso", (0, 0, 0), layer=LAYER_RAGDOLL, components=mesh(box((0.3, 0.6, 0.3)), "rider")),
        obj("Head", (0.05, 0.45, 0), layer=LAYER_RAGDOLL, components=[
            comp("SphereCollider", {"radius": 0.16}),
            comp("PlayerTrigger", {"resetButton": ref("/resetbtn"), "BikeRef": ref("/Pro_Bike")})] +
            mesh({"builder": "sphere", "radius": 0.16, "segments": 16, "rings": 8}, "helmet"))])


def cameras():
    main = obj("Main Camera", (1304, 6, 22), rotation=(10, 180, 0), tag="MainCamera", components=[
        comp("Camera", {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 600, "depth": 0}),
        comp("AudioListener"),
        comp("camera", {"smooth": 3, "player": ref("/Pro_Bike"), "relCameraPos": [-2, 3, 13]}),
        comp("camnew10", {"NeedMouseOver": True}), comp("MainCamera"),
        # The legacy GUI layer and the crane control that looks it up.
        comp("GuiLayer"), comp("camControlKran")])
    corner = obj("CornerCamera", at(START_U + 6, 4), components=[
        comp("Camera", {"fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 300, "depth": 5,
                        "clearFlags": "Depth", "rect": [0.7, 0.66, 0.28, 0.3]}),
        comp("camfollow", {"distance": 6, "heightDamping": 2, "rotationDamping": 3})])
    proxy = obj("Player1", at(START_U, RIDE_HEIGHT), rotation=(0, -90, 0))
    light = obj("Directional Light", (0, 10, 0), rotation=(50, 150, 0), components=[
        comp("Light", {"type": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.1})])
    return [main, corner, proxy, light]


def controls():
    """The touch zones (pressed by the key bindings) and the reset button the head knock shows."""
    button = obj("resetbtn", (0, -5000 + 1.5, 10), layer=LAYER_CONTROLS, active=False, components=[
        comp("BoxCollider", {"size": [2.4, 1, 0.2]}), comp("ButtonClick")] + mesh(
        {"builder": "quad", "size": [2.4, 1]}, "reset"), children=[
        obj("label", (0, 0, -0.05), layer=LAYER_CONTROLS, components=[comp("TextMesh", {
            "text": "RESET", "font": "DejaVu Sans Bold", "fontSize": 48, "characterSize": 0.06,
            "anchor": "MiddleCenter", "alignment": "Center", "color": [1, 1, 1, 1]})])])
    return [instance("prefabs/UICamera(Controls).json", "UICamera(Controls)"), button]


def scene():
    return {"format": 1,
            "renderSettings": {"skybox": "materials/sky_world1", "fog": True, "fogColor": [0.8, 0.85, 0.9, 1],
                               "fogDensity": 0.004, "ambientSkyColor": [0.5, 0.5, 0.55, 1]},
            "objects": cameras() + track() + [bike(), rider()] + controls()}


def main(argv):
    out = genlib.Output()
    out.json(SCENE, scene())
    for name, colour in COLOURS.items():
        m = {"shader": "Standard", "color": colour}
        if colour[3] < 1:
            m["transparent"] = True
        out.json(f"materials/biketesting/{name}.mat.json", m)
    out.owns("materials/biketesting", "*.json")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
