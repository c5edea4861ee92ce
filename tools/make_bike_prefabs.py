#!/usr/bin/env python3
"""Writes the bike and rider prefabs, their materials and the control camera resource.

    python3 tools/make_bike_prefabs.py [--check | --list]

Output (all under assets/):
  prefabs/bikes/Bike.json          the base bike: 2D frame and wheels, animated rider, ragdoll
                                   rider, the kinematic 3D copy and the limb holders
  prefabs/bikes/Bike1..Bike10.json the ten bikes: the base with their own colours and shapes
  prefabs/bikes/OpponentBase.json  the base bike as the multiplayer opponent (tag and layer "Opponent")
  prefabs/bikes/BikeHolder.json    the in-level holder with all ten bikes, the outfit tables, the
                                   dormant opponent and the race widgets
  prefabs/bikes/ShowroomBike.json  the showroom's model: the base bike's drawn parts and rider
                                   without physics, dressed through RBike_Upgrade
  prefabs/bikes/ShowroomBike1..10.json  the ten bikes' showroom models (same colours and shapes)
  prefabs/UICamera(Controls).json  the control camera with the four on-screen controls
  materials/bikes/*.mat.json, materials/controls/*.mat.json
  and the classic bike, its materials and part textures (tools/classic_bike.py)

The physics numbers live in the TUNING table below and end up in Bike.json. The generated files
are the ones the game reads: try a change there, then copy it back here and rerun (the unit tests
fail while a generated file differs from what this script writes).
Axes: x forward along the bike, y up, z into the screen (the camera looks along +z from z < 0).
"""
import json
import math
import sys

import classic_bike
import genlib

LAYER_BIKE = 8
LAYER_RIDER = 9
LAYER_CONTROLS = 12

TUNING = {
    "frame_mass": 80.0,
    "frame_angular_drag": 0.3,
    "frame_friction": 0.2,
    "wheel_mass": 10.0,
    "wheel_radius": 0.34,
    "wheel_friction": 1.0,
    "wheel_angular_drag": 0.1,
    "suspension_hz": 5.0,
    "suspension_damping": 0.8,
    "com": (-0.05, 0.0),
    "copy_mass": 100.0,
    "ragdoll_masses": {"hips": 12, "spine": 14, "head": 4, "upper_arm": 2.5, "fore_arm": 1.5,
                        "thigh": 6, "shin": 4},
    "ragdoll_drag": 0.05,
    "ragdoll_angular_drag": 0.5,
}

# Physics steps at 50 Hz and frames come at the display's rate: every moving body of the bike is
# drawn at a pose blended between its last two steps, so that no frame repeats the last one's.
INTERPOLATE = "Interpolate"

R = TUNING["wheel_radius"]
FRONT_AXLE = (0.72, 0.0)
REAR_AXLE = (-0.72, 0.0)
HANDLEBAR = (0.40, 0.98)
STEER_HEAD = (0.46, 0.80)
SWING_PIVOT = (-0.12, 0.14)
PEG = (-0.12, 0.22)
HIP = (-0.28, 0.70)
SIDE_ARM = 0.23   # shoulder and hand distance from the bike's middle plane
SIDE_LEG = 0.20   # clear of every solid collider of the 3D copy, so the legs never touch it

THIGH, SHIN = 0.38, 0.42
TORSO, UPPER_ARM, FORE_ARM = 0.52, 0.30, 0.32
SPINE_BASE = 0.06   # spine pivot above the hip point
SHOULDER = 0.47     # shoulders along the spine from its pivot
NECK = 0.53         # head pivot along the spine

# Rider poses on "CharPoseNo": hip shift (x, y), spine angle (negative leans toward the front),
# head angle relative to the spine.
POSES = [
    ("Neutral", (0.0, 0.0), -25.0, 15.0),
    ("LeanForward", (0.10, 0.04), -55.0, 40.0),
    ("LeanBack", (-0.10, 0.02), 0.0, 0.0),
    ("Ride", (0.04, 0.06), -42.0, 30.0),
]


# ---- small helpers ------------------------------------------------------------------------------

def r3(v):
    return [round(float(x), 4) for x in v]


def obj(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, layer=None, tag=None,
        active=None):
    o = {"name": name, "transform": {"position": r3(pos if len(pos) == 3 else (pos[0], pos[1], 0))}}
    if rot is not None:
        o["transform"]["rotation"] = r3(rot)
    if scale is not None:
        o["transform"]["scale"] = r3(scale)
    if layer is not None:
        o["layer"] = layer
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"ref": path}


def asset(path):
    return {"asset": path}


def mat(name):
    return asset(f"materials/{name}.mat.json")


def mesh(name, desc, material, pos=(0, 0, 0), rot=None, scale=None, layer=None, children=None):
    return obj(name, pos, rot, scale, comps=[comp("MeshFilter", mesh=desc), comp("MeshRenderer", materials=[mat(material)])],
               layer=layer, children=children)


def box(size):
    return {"builder": "box", "size": r3(size)}


def cyl(radius, height, segments=20):
    return {"builder": "cylinder", "radius": radius, "height": height, "segments": segments}


def sphere(radius, segments=18, rings=10):
    return {"builder": "sphere", "radius": radius, "segments": segments, "rings": rings}


def capsule(radius, height, segments=14):
    return {"builder": "capsule", "radius": radius, "height": height, "segments": segments}


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def length(v):
    return math.hypot(v[0], v[1])


def angle_of(v):
    return math.degrees(math.atan2(v[1], v[0]))


def unit(deg):
    return (math.cos(math.radians(deg)), math.sin(math.radians(deg)))


def scale2(v, s):
    return (v[0] * s, v[1] * s)


def spine_dir(spine_deg):
    """The spine grows along its local +y."""
    t = math.radians(spine_deg)
    return (-math.sin(t), math.cos(t))


def limb_rotation(direction_deg):
    """Limb meshes hang along their local −y; this is the z angle that points them at a direction."""
    return direction_deg + 90.0


def ik(root, target, a, b, bend):
    """Two-link reach from root toward target: (upper direction, lower direction) in degrees.

    bend +1 puts the middle joint counter-clockwise of the root-target line (knees forward for a
    leg reaching down), −1 clockwise (elbows down for an arm reaching forward)."""
    d = sub(target, root)
    dist = max(min(length(d), a + b - 1e-3), abs(a - b) + 1e-3)
    base = angle_of(d)
    alpha = math.degrees(math.acos(max(-1.0, min(1.0, (a * a + dist * dist - b * b) / (2 * a * dist)))))
    upper = base + bend * alpha
    joint = add(root, scale2(unit(upper), a))
    end = add(root, scale2(unit(base), dist))
    lower = angle_of(sub(end, joint))
    return upper, lower, joint


def solve_pose(pose):
    """World (frame-space) pivots and z angles of every rider bone for one pose."""
    _, shift, spine, head_rel = pose
    hip = add(HIP, shift)
    spine_pivot = add(hip, (0, SPINE_BASE))
    sd = spine_dir(spine)
    shoulder = add(spine_pivot, scale2(sd, SHOULDER))
    neck = add(spine_pivot, scale2(sd, NECK))
    ua, fa, elbow = ik(shoulder, HANDLEBAR, UPPER_ARM, FORE_ARM, -1)
    leg_root = add(hip, (0, -0.04))
    th, sh, knee = ik(leg_root, PEG, THIGH, SHIN, +1)
    return {
        "hip": hip, "spine_pivot": spine_pivot, "spine": spine, "neck": neck, "head": spine + head_rel,
        "shoulder": shoulder, "upper_arm": limb_rotation(ua), "elbow": elbow, "fore_arm": limb_rotation(fa),
        "leg_root": leg_root, "thigh": limb_rotation(th), "knee": knee, "shin": limb_rotation(sh),
    }


# ---- rider meshes (shared by the animated rider and the ragdoll) --------------------------------

def torso_meshes(prefix):
    return [mesh(prefix + "TorsoMesh", box((0.30, TORSO, 0.34)), "rider/jacket", (0, TORSO / 2, 0))]


def head_meshes(prefix):
    return [mesh(prefix + "HelmetMesh", sphere(0.15), "rider/helmet", (0.01, 0.13, 0)),
            mesh(prefix + "Visor", box((0.05, 0.09, 0.22)), "rider/visor", (0.135, 0.13, 0))]


def upper_arm_meshes(prefix):
    return [mesh(prefix + "Mesh", box((0.10, UPPER_ARM, 0.10)), "rider/jacket", (0, -UPPER_ARM / 2, 0))]


def fore_arm_meshes(prefix):
    return [mesh(prefix + "Mesh", box((0.09, FORE_ARM - 0.05, 0.09)), "rider/jacket", (0, -(FORE_ARM - 0.05) / 2, 0)),
            mesh(prefix + "Glove", box((0.10, 0.08, 0.10)), "rider/glove", (0, -FORE_ARM + 0.04, 0))]


def hips_meshes(prefix):
    return [mesh(prefix + "HipsMesh", box((0.30, 0.20, 0.34)), "rider/pant", (0, 0, 0))]


def thigh_meshes(prefix):
    return [mesh(prefix + "Mesh", box((0.13, THIGH, 0.13)), "rider/pant", (0, -THIGH / 2, 0))]


def shin_meshes(prefix):
    return [mesh(prefix + "Mesh", box((0.11, SHIN - 0.06, 0.11)), "rider/pant", (0, -(SHIN - 0.06) / 2, 0)),
            mesh(prefix + "Boot", box((0.20, 0.09, 0.12)), "rider/boot", (0.04, -SHIN + 0.03, 0))]


# ---- animated rider ------------------------------------------------------------------------------

def animated_rider():
    n = solve_pose(POSES[0])

    def arm(side, z):
        return obj("UpperArm_" + side, (0, SHOULDER, z), (0, 0, n["upper_arm"] - n["spine"]),
                   children=upper_arm_meshes("UpperArm_" + side) + [
                       obj("LowerArm_" + side, (0, -UPPER_ARM, 0), (0, 0, n["fore_arm"] - n["upper_arm"]),
                           children=fore_arm_meshes("LowerArm_" + side))])

    def leg(side, z):
        return obj("UpperLeg_" + side, (0, -0.04, z), (0, 0, n["thigh"]),
                   children=thigh_meshes("UpperLeg_" + side) + [
                       obj("LowerLeg_" + side, (0, -THIGH, 0), (0, 0, n["shin"] - n["thigh"]),
                           children=shin_meshes("LowerLeg_" + side))])

    spine = obj("Spine", (0, SPINE_BASE, 0), (0, 0, n["spine"]),
                children=torso_meshes("") + [
                    obj("Head", (0, NECK, 0), (0, 0, n["head"] - n["spine"]), children=head_meshes("")),
                    arm("R", -SIDE_ARM), arm("L", SIDE_ARM)])
    hips = obj("Hips", (0, 0, 0), children=hips_meshes("") + [leg("R", -SIDE_LEG), leg("L", SIDE_LEG), spine])

    states = []
    for pose in POSES:
        p = solve_pose(pose)
        shift = sub(p["hip"], HIP)
        poses = [{"path": "Hips", "position": r3((shift[0], shift[1], 0))},
                 {"path": "Hips/Spine", "rotation": r3((0, 0, p["spine"]))},
                 {"path": "Hips/Spine/Head", "rotation": r3((0, 0, p["head"] - p["spine"]))}]
        for side in ("R", "L"):
            poses += [
                {"path": f"Hips/Spine/UpperArm_{side}", "rotation": r3((0, 0, p["upper_arm"] - p["spine"]))},
                {"path": f"Hips/Spine/UpperArm_{side}/LowerArm_{side}",
                 "rotation": r3((0, 0, p["fore_arm"] - p["upper_arm"]))},
                {"path": f"Hips/UpperLeg_{side}", "rotation": r3((0, 0, p["thigh"]))},
                {"path": f"Hips/UpperLeg_{side}/LowerLeg_{side}", "rotation": r3((0, 0, p["shin"] - p["thigh"]))},
            ]
        states.append({"name": pose[0], "poses": poses})
    transitions = [{"from": "Any", "to": pose[0], "duration": 0.15,
                    "conditions": [{"parameter": "CharPoseNo", "mode": "Equals", "threshold": i}]}
                   for i, pose in enumerate(POSES)]
    animator = comp("Animator", states=states, parameters=[{"name": "CharPoseNo", "type": "Int", "default": 0}],
                    transitions=transitions, defaultState="Neutral")
    return obj("AnChar", HIP, comps=[animator, comp("CharController")], children=[hips])


def anim_outfit_paths(root):
    a = root + "/AnChar/Hips"
    helmet = [a + "/Spine/Head/HelmetMesh"]
    jacket = [a + "/Spine/TorsoMesh"]
    pant = [a + "/HipsMesh"]
    for s in ("R", "L"):
        jacket += [f"{a}/Spine/UpperArm_{s}/UpperArm_{s}Mesh", f"{a}/Spine/UpperArm_{s}/LowerArm_{s}/LowerArm_{s}Mesh"]
        pant += [f"{a}/UpperLeg_{s}/UpperLeg_{s}Mesh", f"{a}/UpperLeg_{s}/LowerLeg_{s}/LowerLeg_{s}Mesh"]
    return helmet, jacket, pant


# ---- ragdoll rider -------------------------------------------------------------------------------

RAGDOLL_BONES = [
    # name, pivot key, angle key, z, mass key, collider (center, size), parent, hinge limits
    ("Hips001", "hip", None, 0.0, "hips", ((0, 0, 0), (0.30, 0.20, 0.30)), None, None),
    ("Spine001", "spine_pivot", "spine", 0.0, "spine", ((0, TORSO / 2, 0), (0.28, TORSO, 0.30)), "Hips001", (-40, 45)),
    ("Head001", "neck", "head", 0.0, "head", ((0.01, 0.13, 0), (0.26, 0.26, 0.26)), "Spine001", (-45, 45)),
    ("RightArm001", "shoulder", "upper_arm", -SIDE_ARM, "upper_arm", ((0, -UPPER_ARM / 2, 0), (0.09, UPPER_ARM - 0.02, 0.09)),
     "Spine001", (-150, 150)),
    ("RightForeArm001", "elbow", "fore_arm", -SIDE_ARM, "fore_arm", ((0, -FORE_ARM / 2, 0), (0.08, FORE_ARM - 0.02, 0.08)),
     "RightArm001", (-150, 5)),
    ("LeftArm001", "shoulder", "upper_arm", SIDE_ARM, "upper_arm", ((0, -UPPER_ARM / 2, 0), (0.09, UPPER_ARM - 0.02, 0.09)),
     "Spine001", (-150, 150)),
    ("LeftForeArm001", "elbow", "fore_arm", SIDE_ARM, "fore_arm", ((0, -FORE_ARM / 2, 0), (0.08, FORE_ARM - 0.02, 0.08)),
     "LeftArm001", (-150, 5)),
    ("RightUpLeg001", "leg_root", "thigh", -SIDE_LEG, "thigh", ((0, -THIGH / 2, 0), (0.12, THIGH - 0.02, 0.12)),
     "Hips001", (-120, 60)),
    ("RightLeg001", "knee", "shin", -SIDE_LEG, "shin", ((0, -SHIN / 2, 0), (0.10, SHIN - 0.02, 0.10)),
     "RightUpLeg001", (-5, 150)),
    ("LeftUpLeg001", "leg_root", "thigh", SIDE_LEG, "thigh", ((0, -THIGH / 2, 0), (0.12, THIGH - 0.02, 0.12)),
     "Hips001", (-120, 60)),
    ("LeftLeg001", "knee", "shin", SIDE_LEG, "shin", ((0, -SHIN / 2, 0), (0.10, SHIN - 0.02, 0.10)),
     "LeftUpLeg001", (-5, 150)),
]

RAGDOLL_MESHES = {
    "Hips001": hips_meshes, "Spine001": torso_meshes, "Head001": head_meshes,
    "RightArm001": upper_arm_meshes, "LeftArm001": upper_arm_meshes,
    "RightForeArm001": fore_arm_meshes, "LeftForeArm001": fore_arm_meshes,
    "RightUpLeg001": thigh_meshes, "LeftUpLeg001": thigh_meshes,
    "RightLeg001": shin_meshes, "LeftLeg001": shin_meshes,
}

# Which ragdoll pieces wear which outfit part.
RAGDOLL_OUTFIT = {
    "helmet": [("Head001", "HelmetMesh")],
    "jacket": [("Spine001", "TorsoMesh"), ("RightArm001", "Mesh"), ("RightForeArm001", "Mesh"),
               ("LeftArm001", "Mesh"), ("LeftForeArm001", "Mesh")],
    "pant": [("Hips001", "HipsMesh"), ("RightUpLeg001", "Mesh"), ("RightLeg001", "Mesh"),
             ("LeftUpLeg001", "Mesh"), ("LeftLeg001", "Mesh")],
}


# The animated rider's bone (under AnChar) that each ragdoll bone follows until the crash.
RIDER_BONES = {
    "Hips001": "Hips", "Spine001": "Hips/Spine", "Head001": "Hips/Spine/Head",
    "RightArm001": "Hips/Spine/UpperArm_R", "RightForeArm001": "Hips/Spine/UpperArm_R/LowerArm_R",
    "LeftArm001": "Hips/Spine/UpperArm_L", "LeftForeArm001": "Hips/Spine/UpperArm_L/LowerArm_L",
    "RightUpLeg001": "Hips/UpperLeg_R", "RightLeg001": "Hips/UpperLeg_R/LowerLeg_R",
    "LeftUpLeg001": "Hips/UpperLeg_L", "LeftLeg001": "Hips/UpperLeg_L/LowerLeg_L",
}

# The bone whose leaving the 3D copy crashes the bike.
SENSED_LEG = "RightLeg001"


def ragdoll_rider(root):
    """The ragdoll: its bones wait out of the world on the animated rider's bones until the crash."""
    n = solve_pose(POSES[0])
    bones = []
    for name, pivot, angle, z, mass, (center, size), parent, limits in RAGDOLL_BONES:
        p = sub(n[pivot], HIP)  # PhChar sits at the hip point, like the animated rider
        rot = (0, 0, n[angle]) if angle else None
        # Until the crash the bones are inactive, out of the 3D world, except the right lower
        # leg: a kinematic body in the trigger round the 3D copy's right foot peg.
        sensed = name == SENSED_LEG
        comps = [comp("Rigidbody", mass=TUNING["ragdoll_masses"][mass], drag=TUNING["ragdoll_drag"],
                      angularDrag=TUNING["ragdoll_angular_drag"], interpolation=INTERPOLATE, isKinematic=sensed),
                 comp("BoxCollider", center=r3(center), size=r3(size))]
        if parent:
            comps.append(comp("HingeJoint", connectedBody=ref(f"{root}/PhChar/{parent}:Rigidbody"), anchor=[0, 0, 0],
                              axis=[0, 0, 1], useLimits=True, limits={"min": limits[0], "max": limits[1]}))
        else:
            # The hips keep the ragdoll in the track's plane; the hinges keep the limbs there.
            comps[0]["fields"]["constraints"] = 8 | 16 | 32
        meshes = RAGDOLL_MESHES[name]("")
        bones.append(obj(name, (p[0], p[1], z), rot, comps=comps, children=meshes, layer=LAYER_RIDER,
                         active=None if sensed else False))
    follow = comp("RiderRagdoll", bones=[
        {"body": ref(f"{root}/PhChar/{name}:Rigidbody"), "rider": ref(f"{root}/AnChar/{RIDER_BONES[name]}")}
        for name, *_ in RAGDOLL_BONES])
    return obj("PhChar", HIP, comps=[follow], children=bones, layer=LAYER_RIDER)


def ragdoll_outfit_paths(root):
    out = {}
    for part, pieces in RAGDOLL_OUTFIT.items():
        out[part] = [f"{root}/PhChar/{bone}/{piece}" for bone, piece in pieces]
    return out


# ---- the bike ------------------------------------------------------------------------------------

def wheel(name, collider_name, axle, parts_material):
    tyre = mesh("Tyre", cyl(R, 0.16, 28), "bikes/tyre", rot=(90, 0, 0))
    rim = mesh("Rim", cyl(R * 0.68, 0.17, 24), parts_material, rot=(90, 0, 0))
    hub = mesh("Hub", cyl(0.07, 0.2, 12), "bikes/chrome", rot=(90, 0, 0))
    spokes = [mesh(f"Spoke{i}", box((R * 1.3, 0.035, 0.05)), "bikes/chrome", rot=(0, 0, i * 45)) for i in range(4)]
    visual = obj("Visual", children=[tyre, rim, hub] + spokes)
    collider = obj(collider_name, layer=LAYER_BIKE,
                   comps=[comp("CircleCollider2D", radius=R, friction=TUNING["wheel_friction"]),
                          comp("CollisionTester2D")])
    body = comp("Rigidbody2D", mass=TUNING["wheel_mass"], angularDrag=TUNING["wheel_angular_drag"],
                interpolation=INTERPOLATE)
    return obj(name, axle, comps=[body], children=[collider, visual], layer=LAYER_BIKE)


def bike_body_visuals():
    """The frame's drawn parts. Names are what the bikes override."""
    fork_len = length(sub(STEER_HEAD, FRONT_AXLE)) + 0.1
    parts = [
        mesh("Engine", box((0.46, 0.36, 0.30)), "bikes/dark", (-0.02, 0.24, 0)),
        mesh("Cylinder", box((0.20, 0.22, 0.26)), "bikes/chrome", (0.12, 0.46, 0), rot=(0, 0, -20)),
        mesh("Tank", box((0.52, 0.22, 0.34)), "bikes/main", (0.12, 0.66, 0), rot=(0, 0, -8)),
        mesh("TankStripe", box((0.50, 0.05, 0.35)), "bikes/accent", (0.12, 0.69, 0), rot=(0, 0, -8)),
        mesh("Seat", box((0.56, 0.09, 0.28)), "bikes/seat", (-0.36, 0.62, 0), rot=(0, 0, 3)),
        mesh("SideCover", box((0.40, 0.20, 0.30)), "bikes/main", (-0.38, 0.47, 0), rot=(0, 0, 8)),
        mesh("Tail", box((0.34, 0.10, 0.22)), "bikes/accent", (-0.72, 0.62, 0), rot=(0, 0, 14)),
        mesh("RearFender", box((0.50, 0.05, 0.22)), "bikes/main", (-0.74, 0.42, 0), rot=(0, 0, 18)),
        mesh("FrameTube", box((0.90, 0.07, 0.08)), "bikes/dark", (-0.05, 0.44, 0), rot=(0, 0, 10)),
        mesh("Exhaust", cyl(0.055, 0.70, 12), "bikes/chrome", (-0.45, 0.16, -0.2), rot=(0, 0, 80)),
        mesh("Fairing", box((0.30, 0.36, 0.36)), "bikes/main", (0.52, 0.78, 0), rot=(0, 0, -30)),
        mesh("Windscreen", box((0.04, 0.20, 0.30)), "bikes/visor", (0.58, 1.0, 0), rot=(0, 0, -35)),
        mesh("Headlight", sphere(0.08), "bikes/light", (0.62, 0.80, 0)),
        mesh("NumberPlate", box((0.04, 0.22, 0.26)), "bikes/accent", (0.60, 0.80, 0), rot=(0, 0, -20)),
        mesh("Handlebar", cyl(0.025, 0.62, 10), "bikes/dark", HANDLEBAR, rot=(90, 0, 0)),
        mesh("SteerHead", cyl(0.05, 0.20, 12), "bikes/dark", STEER_HEAD, rot=(0, 0, 18)),
    ]
    # The number plate belongs to the off-road bikes; the base bike is a road bike.
    parts[13]["active"] = False
    fork = obj("FSuspension", FRONT_AXLE, children=[
        mesh("ForkR", box((0.05, fork_len, 0.05)), "bikes/chrome", (-0.13, fork_len / 2 - 0.05, -0.12), rot=(0, 0, 18)),
        mesh("ForkL", box((0.05, fork_len, 0.05)), "bikes/chrome", (-0.13, fork_len / 2 - 0.05, 0.12), rot=(0, 0, 18)),
        mesh("FrontFender", box((0.46, 0.05, 0.2)), "bikes/main", (0.0, R + 0.06, 0))])
    rod_to_wheel = sub(REAR_AXLE, SWING_PIVOT)
    rod_len = length(rod_to_wheel)
    rod = obj("BWheelRod", SWING_PIVOT, (0, 0, angle_of(rod_to_wheel)), children=[
        mesh("ArmR", box((rod_len, 0.06, 0.05)), "bikes/dark", (rod_len / 2, 0, -0.1)),
        mesh("ArmL", box((rod_len, 0.06, 0.05)), "bikes/dark", (rod_len / 2, 0, 0.1)),
        mesh("Shock", box((0.05, 0.36, 0.05)), "bikes/accent", (rod_len * 0.45, 0.17, 0), rot=(0, 0, -25))])
    return obj("Body", children=parts), fork, rod


def sensors():
    n = solve_pose(POSES[0])
    sd = spine_dir(n["spine"])
    chest = add(n["spine_pivot"], scale2(sd, TORSO / 2))
    head = add(n["neck"], scale2(spine_dir(n["head"]), 0.13))
    arm_mid = scale2(add(n["shoulder"], HANDLEBAR), 0.5)
    arm_dir = angle_of(sub(HANDLEBAR, n["shoulder"]))
    tester = comp("RCollisionTester")
    return [
        obj("BikeCollisionBody", chest, (0, 0, n["spine"]), layer=LAYER_RIDER,
            comps=[comp("BoxCollider2D", size=[0.32, TORSO + 0.1]), tester]),
        obj("HeadCollision", head, layer=LAYER_RIDER, comps=[comp("CircleCollider2D", radius=0.16), tester]),
        obj("ArmsCollision", arm_mid, (0, 0, arm_dir), layer=LAYER_RIDER,
            comps=[comp("BoxCollider2D", size=[length(sub(HANDLEBAR, n["shoulder"])) * 0.8, 0.12]), tester]),
    ]


def wheel_collider_3d(sides=16, half_depth=0.06, radius=R - 0.04):
    """A thin convex disc: a sphere would reach out sideways to the rider's legs. It is a little
    smaller than the tyre, so that it is clear of the ground when the suspension sags."""
    verts, tris = [], []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        x, y = radius * math.cos(a), radius * math.sin(a)
        verts += [[round(x, 4), round(y, 4), -half_depth], [round(x, 4), round(y, 4), half_depth]]
    for i in range(sides):
        j = (i + 1) % sides
        a0, a1, b0, b1 = 2 * i, 2 * i + 1, 2 * j, 2 * j + 1
        tris += [a0, b0, a1, a1, b0, b1]
    for i in range(1, sides - 1):
        tris += [0, 2 * i, 2 * (i + 1), 1, 2 * (i + 1) + 1, 2 * i + 1]
    return comp("MeshCollider", convex=True, vertices=verts, triangles=tris)


def bike_copy_3d(root):
    """The kinematic 3D copy that rides along and takes over at a crash, with the limb holders."""
    n = solve_pose(POSES[0])
    holders = []
    for name, point, z, limb in (("RightHandHold", HANDLEBAR, -SIDE_ARM, "RightForeArm001"),
                                 ("LeftHandHold", HANDLEBAR, SIDE_ARM, "LeftForeArm001"),
                                 ("RightFootHold", PEG, -SIDE_LEG, "RightLeg001"),
                                 ("LeftFootHold", PEG, SIDE_LEG, "LeftLeg001")):
        holders.append(obj(name, (point[0], point[1], z), layer=LAYER_BIKE, comps=[
            comp("Rigidbody", isKinematic=True, mass=1),
            comp("HingeJoint", connectedBody=ref(f"{root}/PhChar/{limb}:Rigidbody"), anchor=[0, 0, 0], axis=[0, 0, 1])]))
    del n
    cols = [
        # Narrow, so that the rider's legs beside it do not touch it while riding.
        obj("ColBody", (-0.05, 0.32, 0), layer=LAYER_BIKE, comps=[comp("BoxCollider", size=[1.15, 0.34, 0.08])]),
        # Tagged for the props whose 3D triggers look for the front wheel (the blasting wall).
        obj("ColFront", FRONT_AXLE, layer=LAYER_BIKE, tag="Frontwheel", comps=[wheel_collider_3d()]),
        obj("ColRear", REAR_AXLE, layer=LAYER_BIKE, comps=[wheel_collider_3d()]),
    ]
    # A trigger round the right foot peg: the right lower leg ends in it in every pose (within a
    # centimetre while a pose blends) and leaves it when the rider comes off the bike. Kinematic
    # bodies (the hidden leg, the riding copy) meet through triggers only, and a trigger pushes
    # nothing at the hand-over.
    cols.append(obj("RightPeg", (PEG[0], PEG[1], -SIDE_LEG), layer=LAYER_BIKE,
                    comps=[comp("BoxCollider", isTrigger=True, size=[0.16, 0.14, 0.14])]))
    # Frozen in z, turning only about z; blended like the 2D bodies once it takes over at a crash.
    body = comp("Rigidbody", mass=TUNING["copy_mass"], isKinematic=True, angularDrag=0.3,
                constraints=8 | 16 | 32, interpolation=INTERPOLATE)
    return obj("bike3d_col", layer=LAYER_BIKE, tag="Player", comps=[body, comp("Collisioncheck")],
               children=cols + holders)


def base_bike():
    root = "/Bike"
    body_vis, fork, rod = bike_body_visuals()
    frame_outline = [[-0.60, 0.16], [0.30, 0.08], [0.52, 0.50], [0.36, 0.74], [-0.60, 0.62]]
    helmet, jacket, pant = anim_outfit_paths(root)
    rag = ragdoll_outfit_paths(root)
    fx = TUNING
    rbike = comp(
        "RBike",
        body=ref(root + ":Rigidbody2D"), frontwheel=ref(root + "/FrontWheel:Rigidbody2D"),
        backwheel=ref(root + "/RearWheel:Rigidbody2D"),
        frontwheeljoint=ref(root + ":WheelJoint2D#0"), backwheeljoint=ref(root + ":WheelJoint2D#1"),
        FSuspension=ref(root + "/FSuspension"), BWheelRod=ref(root + "/BWheelRod"), COM=ref(root + "/COM"),
        AnChar=ref(root + "/AnChar"), PhChar=ref(root + "/PhChar"), bike3d_col=ref(root + "/bike3d_col"),
        Hipp=ref(root + "/PhChar/Hips001"),
        rightLeg=ref(root + "/bike3d_col/RightFootHold"), leftleg=ref(root + "/bike3d_col/LeftFootHold"),
        righthand=ref(root + "/bike3d_col/RightHandHold"), lefthand=ref(root + "/bike3d_col/LeftHandHold"),
        anim_helmet=[ref(p + ":MeshRenderer") for p in helmet], anim_jacket=[ref(p + ":MeshRenderer") for p in jacket],
        anim_pant=[ref(p + ":MeshRenderer") for p in pant],
        ragdoll_helmet=[ref(p + ":MeshRenderer") for p in rag["helmet"]],
        ragdoll_jacket=[ref(p + ":MeshRenderer") for p in rag["jacket"]],
        ragdoll_pant=[ref(p + ":MeshRenderer") for p in rag["pant"]])
    suspension = {"frequency": fx["suspension_hz"], "dampingRatio": fx["suspension_damping"], "angle": 90}
    comps = [
        comp("Rigidbody2D", mass=fx["frame_mass"], angularDrag=fx["frame_angular_drag"], interpolation=INTERPOLATE),
        comp("PolygonCollider2D", points=frame_outline, friction=fx["frame_friction"]),
        comp("WheelJoint2D", connectedBody=ref(root + "/FrontWheel:Rigidbody2D"), anchor=list(FRONT_AXLE),
             suspension=suspension),
        comp("WheelJoint2D", connectedBody=ref(root + "/RearWheel:Rigidbody2D"), anchor=list(REAR_AXLE),
             suspension=suspension),
        rbike,
    ]
    children = [
        obj("COM", fx["com"]),
        body_vis, fork, rod,
        wheel("FrontWheel", "coll_front_wheel", FRONT_AXLE, "bikes/accent"),
        wheel("RearWheel", "coll_rear_wheel", REAR_AXLE, "bikes/accent"),
        animated_rider(),
        ragdoll_rider(root),
        bike_copy_3d(root),
    ] + sensors()
    return obj("Bike", comps=comps, children=children, layer=LAYER_BIKE, tag="Player")


# ---- the showroom model --------------------------------------------------------------------------

def showroom_bike():
    """The base bike as the showroom shows it: the same drawn parts under the same names (so the
    bikes' overrides apply), the rider in the neutral pose, nothing that simulates."""
    root = "/ShowroomBike"
    body_vis, fork, rod = bike_body_visuals()

    def wheel_visual(name, axle, parts_material):
        w = wheel(name, "unused", axle, parts_material)
        return obj(name, axle, children=[c for c in w["children"] if c["name"] == "Visual"])

    rider = animated_rider()
    rider = obj("AnChar", HIP, children=rider["children"])
    helmet, jacket, pant = anim_outfit_paths(root)
    dress = comp("RBike_Upgrade", anim_helmet=[ref(p + ":MeshRenderer") for p in helmet],
                 anim_jacket=[ref(p + ":MeshRenderer") for p in jacket],
                 anim_pant=[ref(p + ":MeshRenderer") for p in pant],
                 ragdoll_helmet=[], ragdoll_jacket=[], ragdoll_pant=[])
    return obj("ShowroomBike", comps=[dress], children=[
        body_vis, fork, rod,
        wheel_visual("FrontWheel", FRONT_AXLE, "bikes/accent"),
        wheel_visual("RearWheel", REAR_AXLE, "bikes/accent"),
        rider])


# ---- the ten bikes -------------------------------------------------------------------------------

# name, main colour, accent colour, shape overrides (path -> {field: value}). Entry n is bike n of the
# showroom; the tuning is the base bike's for all of them.
BIKES = [
    ("Bike1", "#d8262b", "#f2f2f2", {}),
    ("Bike2", "#1d5fd6", "#ffd21a", {"Body/Fairing": {"active": False}, "Body/Windscreen": {"active": False},
                                     "Body/NumberPlate": {"active": True}, "Body/Tank": {"scale": [0.85, 1.2, 0.9]},
                                     "Body/Seat": {"position": [-0.34, 0.66, 0]}}),
    ("Bike3", "#24a64b", "#111111", {"Body/Fairing": {"scale": [1.3, 1.15, 1.0]}, "Body/Tail": {"scale": [1.4, 1.3, 1]},
                                     "Body/Tank": {"scale": [1.1, 0.9, 1.0]}}),
    ("Bike4", "#f28a12", "#1b1b1b", {"Body/Fairing": {"active": False}, "Body/Windscreen": {"active": False},
                                     "Body/NumberPlate": {"active": True}, "Body/SideCover": {"scale": [1.2, 1.3, 1]},
                                     "FSuspension/FrontFender": {"position": [0.02, 0.5, 0]}}),
    ("Bike5", "#151515", "#e01e7a", {"Body/Tank": {"scale": [1.25, 1.25, 1.1]}, "Body/Fairing": {"active": False},
                                     "Body/Seat": {"scale": [1.2, 1.0, 1.1]}, "Body/Exhaust": {"scale": [1.6, 1.1, 1.6]}}),
    ("Bike6", "#f2f2f2", "#1f9fe0", {"Body/Windscreen": {"scale": [1, 1.6, 1]}, "Body/Fairing": {"scale": [1.1, 1.3, 1.1]},
                                     "Body/Tail": {"scale": [0.7, 1, 1]}}),
    ("Bike7", "#f5c400", "#1a1a1a", {"Body/Fairing": {"active": False}, "Body/Windscreen": {"active": False},
                                     "Body/Tank": {"scale": [0.9, 1.4, 0.9]}, "Body/Engine": {"scale": [1.1, 1.2, 1.1]},
                                     "Body/Cylinder": {"scale": [1.3, 1.3, 1.2]}}),
    ("Bike8", "#0fb5ae", "#10181f", {"Body/Fairing": {"scale": [1.2, 0.9, 1.0]}, "Body/Tail": {"scale": [1.5, 1.1, 1]},
                                     "Body/Windscreen": {"scale": [1, 1.3, 1]},
                                     "Body/Exhaust": {"scale": [1.3, 1.0, 1.3]}}),
    ("Bike9", "#6a2bd9", "#ffe600", {"Body/Fairing": {"active": False}, "Body/Windscreen": {"active": False},
                                     "Body/NumberPlate": {"active": True}, "Body/Tank": {"scale": [1.0, 1.3, 0.9]},
                                     "Body/SideCover": {"scale": [0.8, 1.4, 1]},
                                     "FSuspension/FrontFender": {"position": [0.02, 0.55, 0]}}),
    ("Bike10", "#4d5868", "#00d5ff", {"Body/Tank": {"scale": [1.3, 1.2, 1.15]}, "Body/Fairing": {"scale": [1.35, 1.35, 1.15]},
                                      "Body/Windscreen": {"scale": [1, 1.8, 1]}, "Body/SideCover": {"scale": [1.3, 1.2, 1]},
                                      "Body/Seat": {"scale": [1.15, 1.3, 1.1]}}),
]

MAIN_PARTS = ["Body/Tank", "Body/SideCover", "Body/RearFender", "Body/Fairing", "FSuspension/FrontFender"]
ACCENT_PARTS = ["Body/TankStripe", "Body/Tail", "Body/NumberPlate", "BWheelRod/Shock", "FrontWheel/Visual/Rim",
                "RearWheel/Visual/Rim"]


def variant(name, main, accent, shape, base="Bike", prefab_name=None, materials=None):
    mid = (materials or name).lower()
    overrides = []
    for p in MAIN_PARTS:
        overrides.append({"path": p + ":MeshRenderer", "field": "materials", "value": [mat(f"bikes/{mid}_main")]})
    for p in ACCENT_PARTS:
        overrides.append({"path": p + ":MeshRenderer", "field": "materials", "value": [mat(f"bikes/{mid}_accent")]})
    for path, fields in shape.items():
        for field, value in fields.items():
            overrides.append({"path": path, "field": field, "value": value})
    return {"prefab": f"prefabs/bikes/{base}.json", "name": prefab_name or name, "overrides": overrides}


def hex_colour(text):
    v = int(text.lstrip("#"), 16)
    return [round(((v >> 16) & 255) / 255, 3), round(((v >> 8) & 255) / 255, 3), round((v & 255) / 255, 3), 1]


# ---- the multiplayer opponent --------------------------------------------------------------------

LAYER_OPPONENT = 22  # "Opponent" in assets/config/project.json: meets ground and props, not the player
OPPONENT_BEHIND = 1.5  # metres behind the player's bike (z), at the same start x


def opponent_base():
    """The base bike as the opponent: every part tagged "Opponent" on the opponent's layer, driven by
    RBikeOpponent instead of RBike, with a marker picture above it (hidden until the race shows it)."""
    bike = json.loads(json.dumps(base_bike()))

    def mark(o):
        o["tag"] = "Opponent"
        o["layer"] = LAYER_OPPONENT
        for child in o.get("children", []):
            mark(child)
    bike["children"].append(obj("OppPic", (0, 2.3), comps=[
        comp("SpriteRenderer", sprite={"sprite": "textures/ui/hint_ring.png", "pixelsPerUnit": 120},
             color=[1, 0.3, 0.25, 1])]))
    mark(bike)
    for c in bike["components"]:
        if c["type"] == "RBike":
            c["type"] = "RBikeOpponent"
            c["fields"]["oppPic"] = ref("/Bike/OppPic:SpriteRenderer")
    return bike


def multiplayer_fields():
    """The holder's references to the opponent and the race widgets."""
    ui = "/BikeHolder/MultiPlayerUI"
    return {"OpponentBike": ref("/BikeHolder/OpponentBike"), "MultiPlayerMap": ref(ui + "/MultiPlayerMap"),
            "PointerSelf": ref(ui + "/MultiPlayerMap/SelfTrack/PointerSelf"),
            "PointerOpponent": ref(ui + "/MultiPlayerMap/OpponentTrack/PointerOpponent"),
            "StartText": ref(ui + "/StartText:Text")}


def ui_rect(pos, size, anchor=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))


def ui_image(name, pos, size, picture, colour, anchor=(0.5, 0.5), children=None):
    o = {"name": name, "layer": 5, "components": [
        ui_rect(pos, size, anchor), comp("Image", sprite=asset(picture), color=list(colour), raycastTarget=False)]}
    if children:
        o["children"] = children
    return o


def multiplayer_children():
    """The opponent (a copy of bike 1, hidden until a multiplayer level shows it) and the race
    widgets: the progress bar with both pointers (the bar is 1000 units long, the holder's pointer
    travel) and the start text."""
    first, main_colour, accent, shape = BIKES[0]
    opponent = variant("OpponentBike", main_colour, accent, shape, base="OpponentBase", materials=first)
    opponent["transform"] = {"position": [0, round(R + 0.04, 3), OPPONENT_BEHIND]}
    opponent["active"] = False
    opponent["overrides"].append({"path": ":RBikeOpponent", "field": "BikeParent", "value": ref("/BikeHolder")})
    def track(name, y, pointer, colour):
        # A point at the bar's start: its pointer's local position 0 is the start of the race,
        # whenever the holder reads it.
        return {"name": name, "layer": 5, "components": [ui_rect((20, y), (0, 0), anchor=(0, 0.5))],
                "children": [ui_image(pointer, (0, 0), (34, 34), "textures/ui/page_round.png", colour)]}
    bar = ui_image("MultiPlayerMap", (0, -120), (1040, 14), "textures/ui/panel.png", (0.1, 0.1, 0.12, 0.75),
                   anchor=(0.5, 1), children=[track("SelfTrack", 20, "PointerSelf", (0.26, 0.52, 0.92, 1)),
                                              track("OpponentTrack", -20, "PointerOpponent", (0.86, 0.26, 0.24, 1))])
    bar["active"] = False
    start = {"name": "StartText", "layer": 5, "active": False, "components": [
        ui_rect((0, 60), (600, 120)),
        comp("Text", text="", font="DejaVu Sans Bold", fontSize=72, color=[1, 0.9, 0.3, 1], alignment="MiddleCenter",
             raycastTarget=False, horizontalOverflow="Overflow", verticalOverflow="Overflow")]}
    canvas = {"name": "MultiPlayerUI", "layer": 5, "components": [
        comp("RectTransform"), comp("Canvas", sortingOrder=15),
        comp("CanvasScaler", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], "children": [bar, start]}
    return [opponent, canvas]


# ---- holder and controls -------------------------------------------------------------------------

OUTFIT_COUNT = 10  # textures made by tools/make_ride_textures.py, one per item number


def holder():
    children = []
    for name, *_ in BIKES:
        children.append({"prefab": f"prefabs/bikes/{name}.json", "name": name,
                         "transform": {"position": [0, round(R + 0.04, 3), 0]},
                         "overrides": [{"path": ":RBike", "field": "BikeParent", "value": ref("/BikeHolder")}]})

    def table(stem):
        return [asset(f"textures/outfits/{stem}{i + 1}.png") for i in range(OUTFIT_COUNT)]

    upgrade = comp("BikeUpgrade", bikes=[ref(f"/BikeHolder/{name}") for name, *_ in BIKES],
                   helmets=table("Helmet"), jackets=table("Jacket"), pants=table("Pant"), **multiplayer_fields())
    return obj("BikeHolder", comps=[upgrade], children=children + multiplayer_children())


CONTROLS = [
    # name, icon, x, y (metres in the camera's view, 10 m high)
    ("ForwardInput", "throttle", 6.9, -3.3),
    ("BackwardInput", "brake", 4.6, -3.3),
    ("LeftLean", "lean_back", -6.9, -3.3),
    ("RightLean", "lean_forward", -4.6, -3.3),
]
# A pressed button grows to 1.5 times its size and a released one goes back to 1.3 (JoyStickTest),
# so the buttons rest at 1.3, and their size and spacing keep two pressed neighbours apart.
CONTROL_SIZE = 1.4
CONTROL_REST_SCALE = 1.3
CONTROL_DISTANCE = 10.0
# Far below any level, so that rays through the controls cannot reach level geometry.
CONTROL_CAMERA_POSITION = (0, -5000, 0)


def control_camera():
    buttons = []
    for name, icon, x, y in CONTROLS:
        face = obj("Face", layer=LAYER_CONTROLS, comps=[
            comp("MeshFilter", mesh={"builder": "quad", "size": [CONTROL_SIZE, CONTROL_SIZE]}),
            comp("MeshRenderer", materials=[mat(f"controls/{icon}")])])
        buttons.append(obj(name, (x, y, CONTROL_DISTANCE), scale=(CONTROL_REST_SCALE,) * 3, layer=LAYER_CONTROLS,
                           comps=[comp("BoxCollider", size=[CONTROL_SIZE, CONTROL_SIZE, 0.2]),
                                  # Shows the button set and grows a button while it is pressed.
                                  comp("JoyStickTest", isJouStick=False)], children=[face]))
    cam = comp("Camera", orthographic=True, orthographicSize=5, nearClipPlane=0.1, farClipPlane=30, depth=10,
               clearFlags="Depth", cullingMask=1 << LAYER_CONTROLS)
    return obj("UICamera(Controls)", CONTROL_CAMERA_POSITION, layer=LAYER_CONTROLS, comps=[cam], children=buttons)


# ---- materials -----------------------------------------------------------------------------------

SHARED_MATERIALS = {
    "bikes/main": {"color": hex_colour("#d8262b")},
    "bikes/accent": {"color": hex_colour("#f2f2f2")},
    "bikes/dark": {"color": hex_colour("#2b2d31")},
    "bikes/chrome": {"color": hex_colour("#c9ced6")},
    "bikes/tyre": {"color": hex_colour("#151515")},
    "bikes/seat": {"color": hex_colour("#3a2a22")},
    "bikes/visor": {"color": [0.15, 0.2, 0.28, 0.8], "transparent": True},
    "bikes/light": {"shader": "Unlit", "color": hex_colour("#fff6c8")},
    "rider/helmet": {"mainTexture": "textures/outfits/Helmet1.png"},
    "rider/jacket": {"mainTexture": "textures/outfits/Jacket1.png"},
    "rider/pant": {"mainTexture": "textures/outfits/Pant1.png"},
    "rider/visor": {"color": hex_colour("#20252d")},
    "rider/glove": {"color": hex_colour("#1d1d1d")},
    "rider/boot": {"color": hex_colour("#262626")},
}


def main(argv):
    out = genlib.Output()
    for name, fields in SHARED_MATERIALS.items():
        out.json(f"materials/{name}.mat.json", dict({"shader": "Standard"}, **fields))
    for name, main_colour, accent, _ in BIKES:
        out.json(f"materials/bikes/{name.lower()}_main.mat.json", {"shader": "Standard", "color": hex_colour(main_colour)})
        out.json(f"materials/bikes/{name.lower()}_accent.mat.json", {"shader": "Standard", "color": hex_colour(accent)})
    for _, icon, _, _ in CONTROLS:
        out.json(f"materials/controls/{icon}.mat.json",
                 {"shader": "Unlit", "mainTexture": f"textures/controls/{icon}.png", "transparent": True})
    out.json("prefabs/bikes/Bike.json", {"format": 1, "root": base_bike()})
    for name, main_colour, accent, shape in BIKES:
        out.json(f"prefabs/bikes/{name}.json", {"format": 1, "root": variant(name, main_colour, accent, shape)})
    out.json("prefabs/bikes/OpponentBase.json", {"format": 1, "root": opponent_base()})
    out.json("prefabs/bikes/BikeHolder.json", {"format": 1, "root": holder()})
    out.json("prefabs/bikes/ShowroomBike.json", {"format": 1, "root": showroom_bike()})
    for name, main_colour, accent, shape in BIKES:
        out.json(f"prefabs/bikes/Showroom{name}.json",
                 {"format": 1, "root": variant(name, main_colour, accent, shape, "ShowroomBike", f"Showroom{name}")})
    out.json("prefabs/UICamera(Controls).json", {"format": 1, "root": control_camera()})
    classic_bike.write(out)
    for folder in ("prefabs/bikes", "materials/bikes", "materials/controls", "materials/rider"):
        out.owns(folder, "*.json")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
