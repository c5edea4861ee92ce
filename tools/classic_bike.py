"""The classic bike and rider prefab and the nine classic bikes' part textures (imported by
make_bike_prefabs.py, which writes them with its other files).

  prefabs/classic/ClassicBike.json   the rigid-body bike: "body" with the frame mesh "polySurface1"
                                     and the painted parts, "front fork", "front wheel", "rear fork",
                                     "rear wheel", and a rider whose hips, hands and feet are rigid
                                     bodies hinged to the body; driven by Motorcycle_Controller
  prefabs/classic/ClassicLevelBike.json  the same bike for the classic levels, with the rider's
                                     "body trigger" (BodyTriggerCs) and the track, booster and
                                     dynamite triggers on "body" (triggercheck, tireCamSwitch),
                                     and the shop's outfit on the rider (Helmetchange on "Head001")
  materials/classic/*.mat.json       the frame, tyre and the seven painted parts' materials
  textures/BIKES/BIKEn/<Part>n.png   the painted parts' textures of classic bikes 1..9

Axes as in make_bike_prefabs.py: x forward, y up, z into the screen. Every body keeps its plane
by a position-z freeze; the controller's per-step unfreeze of a wheel clears rotation freezes only.
"""

LAYER_MOTORCYCLE = 16
LAYER_RAGDOLL = 17
FREEZE_POSITION_Z = 8

ROOT = "ClassicBike"
WHEEL_RADIUS = 0.32
WHEEL_X = 0.72

CLASSIC_TUNING = {
    "body_mass": 40.0,
    "fork_mass": 4.0,
    "wheel_mass": 8.0,
    "hips_mass": 12.0,
    "limb_mass": 1.0,
    "wheel_friction": 1.0,
    "front_tire_speed": 150,
}

# Material name (its instance is "<name> (Instance)") and the texture part name of each painted part.
PAINTED = [("seat", "Seat"), ("fork", "Fork"), ("seatbottom", "Seatbottom"), ("engine", "Engine"),
           ("silencenprote", "Silencer"), ("frontfork", "Frontfork"), ("handl_rod", "Handle")]
CLASSIC_BIKE_COUNT = 9
# Base colour of each classic bike, and the second colour of its stripes.
CLASSIC_COLOURS = [((200, 30, 35), (245, 245, 245)), ((30, 90, 200), (250, 210, 40)),
                   ((30, 160, 70), (20, 20, 20)), ((240, 140, 20), (30, 30, 30)),
                   ((120, 40, 170), (230, 230, 230)), ((20, 20, 22), (220, 40, 40)),
                   ((235, 235, 235), (30, 110, 210)), ((250, 200, 30), (20, 20, 20)),
                   ((90, 200, 210), (200, 30, 120))]
TEXTURE_SIZE = 32


def _obj(name, pos, comps=None, children=None, layer=None, tag=None, scale=None):
    o = {"name": name, "transform": {"position": [round(float(v), 4) for v in pos]}}
    if scale is not None:
        o["transform"]["scale"] = [round(float(v), 4) for v in scale]
    if layer is not None:
        o["layer"] = layer
    if tag is not None:
        o["tag"] = tag
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def _comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def _ref(path):
    return {"ref": f"/{ROOT}/{path}"}


def _mat(name):
    return {"asset": f"materials/{name}.mat.json"}


def _mesh(name, desc, material, pos=(0, 0, 0), layer=LAYER_MOTORCYCLE, children=None):
    return _obj(name, pos, layer=layer, children=children,
                comps=[_comp("MeshFilter", mesh=desc), _comp("MeshRenderer", materials=[_mat(material)])])


def _box(size):
    return {"builder": "box", "size": list(size)}


def _body(mass, **extra):
    return _comp("Rigidbody", mass=mass, angularDrag=0.1, constraints=FREEZE_POSITION_Z, **extra)


def _hinge(connected, anchor=(0, 0, 0), limits=None):
    fields = {"connectedBody": _ref(connected + ":Rigidbody"), "anchor": list(anchor), "axis": [0, 0, 1]}
    if limits is not None:
        fields["useLimits"] = True
        fields["limits"] = {"min": limits[0], "max": limits[1]}
    return _comp("HingeJoint", **fields)


def _wheel(name, tag, x, fork):
    tyre = {"builder": "cylinder", "radius": WHEEL_RADIUS, "height": 0.12, "segments": 20}
    return _obj(name, (x, WHEEL_RADIUS, 0), layer=LAYER_MOTORCYCLE, tag=tag, comps=[
        _body(CLASSIC_TUNING["wheel_mass"]),
        _comp("SphereCollider", radius=WHEEL_RADIUS, friction=CLASSIC_TUNING["wheel_friction"]),
        _hinge(fork)], children=[
        _obj("tyre", (0, 0, 0), layer=LAYER_MOTORCYCLE, comps=[
            _comp("MeshFilter", mesh=tyre), _comp("MeshRenderer", materials=[_mat("classic/tyre")])])])


def _painted(name, material, size, pos):
    """A painted part: it takes the chosen bike's texture for its material."""
    part = _mesh(name, _box(size), f"classic/{material}", pos)
    part["components"].append(_comp("biketexturechange"))
    return part


def _helmet(sphere, outfit):
    """The rider's head; on the classic levels' bike it puts on the outfit chosen in the shop."""
    head = _mesh("Head001", sphere, "rider/helmet", (0.06, 0.38, 0), LAYER_RAGDOLL)
    if outfit:
        head["components"].append(_comp("Helmetchange", Jersey=_ref("Hips/Spine003"), Paint=_ref("Hips/Thighs")))
    return head


def _rider(triggers):
    sphere = {"builder": "sphere", "radius": 0.13, "segments": 14, "rings": 8}
    arm = _box((0.34, 0.08, 0.08))
    hips = _obj("Hips", (-0.18, 1.08, 0), layer=LAYER_RAGDOLL, comps=[
        _body(CLASSIC_TUNING["hips_mass"]), _comp("BoxCollider", size=[0.3, 0.22, 0.3]),
        _hinge("body", limits=(-15, 15))], children=[
        _mesh("Spine003", _box((0.22, 0.5, 0.3)), "rider/jacket", (0.08, 0.3, 0), LAYER_RAGDOLL, children=[
            _helmet(sphere, triggers),
            _mesh("LeftArm001", arm, "rider/jacket", (0.2, 0.12, -0.18), LAYER_RAGDOLL),
            _mesh("RightArm001", arm, "rider/jacket", (0.2, 0.12, 0.18), LAYER_RAGDOLL)]),
        _mesh("Thighs", _box((0.4, 0.14, 0.32)), "rider/pant", (0.15, -0.05, 0), LAYER_RAGDOLL)] + ([
        # The rider's upper body and head: any contact with the level but a pick-up is a crash.
        _obj("body trigger", (0.12, 0.5, 0), layer=LAYER_RAGDOLL, comps=[
            _comp("BoxCollider", isTrigger=True, size=[0.3, 0.7, 0.3]), _comp("BodyTriggerCs")])] if triggers else []))

    def limb(name, pos, material):
        return _obj(name, pos, layer=LAYER_RAGDOLL, comps=[
            _comp("Rigidbody", mass=CLASSIC_TUNING["limb_mass"], angularDrag=0.1),
            _comp("SphereCollider", radius=0.06), _hinge("body")], children=[
            _mesh("shape", _box((0.1, 0.1, 0.1)), material, (0, 0, 0), LAYER_RAGDOLL)])

    return [hips,
            limb("LeftHand", (0.46, 1.08, -0.2), "rider/glove"), limb("RightHand", (0.46, 1.08, 0.2), "rider/glove"),
            limb("LeftFoot", (-0.02, 0.55, -0.2), "rider/boot"), limb("RightFoot", (-0.02, 0.55, 0.2), "rider/boot")]


def classic_bike(triggers=False):
    """The bike and rider; with `triggers` (the classic levels' bike) also the rider's body
    trigger, the bike's track, booster and dynamite triggers and the rider's shop outfit."""
    body = _obj("body", (0, 0.72, 0), layer=LAYER_MOTORCYCLE, comps=[
        _body(CLASSIC_TUNING["body_mass"]), _comp("BoxCollider", size=[1.1, 0.34, 0.3]),
        # The body's fixed parts draw as one mesh per material.
        _comp("CombineChildren")] + (
        # Save points, zones, the finish, boosters and dynamite.
        [_comp("triggercheck"), _comp("tireCamSwitch")] if triggers else []), children=[
        _mesh("polySurface1", _box((1.0, 0.12, 0.12)), "classic/frame", (0, 0.05, 0)),
        _painted("seat", "seat", (0.5, 0.08, 0.24), (-0.2, 0.2, 0)),
        _painted("seatbottom", "seatbottom", (0.5, 0.06, 0.22), (-0.2, 0.13, 0)),
        _painted("engine", "engine", (0.34, 0.3, 0.22), (0.05, -0.12, 0)),
        _painted("silencer", "silencenprote", (0.5, 0.09, 0.09), (-0.35, -0.05, 0.16)),
        _painted("handle bar", "handl_rod", (0.05, 0.05, 0.6), (0.52, 0.38, 0)),
        _obj("Particlepoint", (0, 0, 0))])
    front_fork = _obj("front fork", (0.62, 0.52, 0), layer=LAYER_MOTORCYCLE, comps=[
        _body(CLASSIC_TUNING["fork_mass"]), _comp("BoxCollider", size=[0.08, 0.5, 0.1]),
        _hinge("body", limits=(0, 0))], children=[
        _painted("front fork shape", "frontfork", (0.06, 0.5, 0.2), (0, 0, 0))])
    rear_fork = _obj("rear fork", (-0.42, 0.45, 0), layer=LAYER_MOTORCYCLE, comps=[
        _body(CLASSIC_TUNING["fork_mass"]), _comp("BoxCollider", size=[0.5, 0.08, 0.1]),
        _hinge("body", limits=(0, 0))], children=[
        _painted("rear fork shape", "fork", (0.5, 0.06, 0.2), (0, 0, 0))])
    dirt = _obj("Dirt", (WHEEL_X * -1, 0, 0), comps=[_comp("ParticleSystem", main={
        "loop": True, "startLifetime": 0.5, "startSpeed": 2, "startSize": 0.15, "startColor": [0.45, 0.35, 0.25, 1],
        "gravityModifier": 0.5, "simulationSpace": "World", "playOnAwake": False, "maxParticles": 60},
        emission={"rateOverTime": 30})])
    controller = _comp(
        "Motorcycle_Controller", body=_ref("body:Rigidbody"), frontFork=_ref("front fork"),
        frontWheel=_ref("front wheel"), rearFork=_ref("rear fork"), rearWheel=_ref("rear wheel"),
        frontTireSpeed=CLASSIC_TUNING["front_tire_speed"], hips=_ref("Hips"), leftHand=_ref("LeftHand"),
        rightHand=_ref("RightHand"), leftFoot=_ref("LeftFoot"), rightFoot=_ref("RightFoot"),
        dirt=_ref("Dirt:ParticleSystem"))
    children = [body, front_fork, _wheel("front wheel", "Frontwheel", WHEEL_X, "front fork"), rear_fork,
                _wheel("rear wheel", "Rearwheel", -WHEEL_X, "rear fork"), dirt] + _rider(triggers)
    return _obj(ROOT, (0, 0, 0), comps=[controller], children=children)


def _texture(bike, part_index):
    base, stripe = CLASSIC_COLOURS[bike - 1]
    img = []
    for y in range(TEXTURE_SIZE):
        row = []
        for x in range(TEXTURE_SIZE):
            band = ((x + y * (part_index % 3)) // (4 + part_index)) % 2
            shade = 1.0 - 0.25 * y / TEXTURE_SIZE
            c = stripe if band and y % 8 < 5 else base
            row.append(tuple(min(255, int(v * shade)) for v in c) + (255,))
        img.append(row)
    return img


def write(out):
    out.json(f"prefabs/classic/{ROOT}.json", {"format": 1, "root": classic_bike()})
    out.json("prefabs/classic/ClassicLevelBike.json", {"format": 1, "root": classic_bike(triggers=True)})
    out.json("materials/classic/frame.mat.json", {"shader": "Standard", "color": [0.16, 0.17, 0.19, 1]})
    out.json("materials/classic/tyre.mat.json", {"shader": "Standard", "color": [0.08, 0.08, 0.08, 1]})
    for material, part in PAINTED:
        out.json(f"materials/classic/{material}.mat.json",
                 {"shader": "Standard", "mainTexture": f"textures/BIKES/BIKE1/{part}1.png"})
    for bike in range(1, CLASSIC_BIKE_COUNT + 1):
        for index, (_, part) in enumerate(PAINTED):
            out.png(f"textures/BIKES/BIKE{bike}/{part}{bike}.png", _texture(bike, index))
        out.owns(f"textures/BIKES/BIKE{bike}", "*.png")
    out.owns("prefabs/classic", "*.json")
    out.owns("materials/classic", "*.json")
