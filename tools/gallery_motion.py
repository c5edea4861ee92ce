"""The moving part of the prop gallery (tools/make_prop_gallery.py): one of each spinner, swinger,
mover and scrolling texture, the spans and fillers set off by balls and rocks dropped into their
sensors, the endless band, the scenery leapfrog, and the classic family's tilting pieces and gated
pendulum on a rig of loose wheels. All of it hangs under one group, "Motion", at the origin, left
of the gallery's sections; tests find its objects by name."""
from scenelib import comp, ref, scene_object

LAYER_IGNORE_RAYCAST = 2
LAYER_WHEELS = 8
LAYER_PROPS = 11
M = "/Motion/"


def o(name, position=None, components=None, children=None, layer=None, tag=None, rotation=None):
    return scene_object(name, tag=tag, layer=layer, position=position, rotation=rotation, components=components,
                        children=children)


def kinematic2d():
    return comp("Rigidbody2D", {"bodyType": "Kinematic"})


def ball(name, position):
    """A ball dropped into a 2D sensor."""
    return o(name, position, [comp("Rigidbody2D"), comp("CircleCollider2D", {"radius": 0.3})])


def rock(name, position):
    """A rock dropped onto a 3D sensor."""
    return o(name, position, [comp("Rigidbody", {"mass": 2}), comp("SphereCollider", {"radius": 0.3})],
             layer=LAYER_PROPS)


def zone2d(name, position, component, tag=None):
    return o(name, position, [comp("BoxCollider2D", {"isTrigger": True, "size": [1, 6]}), component],
             layer=LAYER_IGNORE_RAYCAST, tag=tag)


def textured(name, position, component):
    return o(name, position, [comp("MeshFilter", {"mesh": {"builder": "box", "size": [1, 1, 1]}}),
                              comp("MeshRenderer", {"materials": [{"asset": "materials/props_ripple"}]}), component])


def wheel(name, tag, position, collider):
    return o(name, position, [comp("Rigidbody", {"mass": 5}), collider], layer=LAYER_WHEELS, tag=tag)


def running():
    """Props that run by themselves from their first frame."""
    return [
        o("Spinner", [0, 0, 0], [comp("Rotate", {"_myAxis": "z", "speed": 90})]),
        o("TurningGear", [2, 0, 0], [comp("objectRotation", {"Z_axsis": 1.5})]),
        o("Tire", [4, 0, 0], [comp("tireRevolve", {"_y": 1.7})]),
        o("Windmill", [6, 0, 0], [comp("Rotateobj", {"Isrotate": True, "Value": 1, "Timetofinish": 2})]),
        o("SwingSign", [8, 0, 0], [comp("Rotateobj", {"Value": 30, "Timetofinish": 1})]),
        o("BalloonTurn", [10, 0, 0], [comp("AnimObject", {"_animationType": "rotation", "direction": "z", "Value": 40,
                                                          "_time": 1.5, "_delay": 0.3})]),
        o("BalloonLift", [12, 0, 0], [comp("AnimObject", {"_animationType": "movement", "direction": "y",
                                                          "_easeType": "easeInOutSine", "Value": 2, "_time": 1.2})]),
        o("RopeSwing", [14, 4, 0], [comp("RopeJarAnimScript", {"axis": "z", "time": 1.2})]),
        o("RopeShuttle", [16, 0, 0], [comp("RopeJarAnimScript", {"ismoveto": True, "moveaxis": "y", "movefrom": 1,
                                                                 "moveto": 4, "movetime": 0.8})]),
        o("Boat", [18, 0, 0], [comp("pingPongMove", {"endPos": [4, 0, 0], "factor": 2})]),
        o("Rocker", [24, 0, 0], [comp("pingpongrot", {"startPos": [0, 0, -20], "endPos": [0, 0, 20]})]),
        textured("Pool", [26, 0, 0], comp("MaterialMover", {"uvAnimationRate": [0.5, 0.1]})),
        textured("Haze", [28, 0, 0], comp("Forscrolling", {"speed": 0.3})),
        o("Pendulum", [30, 6, 0], [comp("Pend", {"angle": 50, "Angles": [1, 0, 0], "speed": 1.2})],
          [o("Log", [0, -4, 0], [kinematic2d(), comp("CircleCollider2D", {"radius": 0.4})], layer=LAYER_PROPS)]),
    ]


def set_off():
    """Spans, a drawbridge, a step and fillers, each with the ball or rock that sets it off."""
    return [
        o("Span", [40, -4, 0], [kinematic2d(), comp("BoxCollider2D", {"size": [4, 0.4]})],
          [zone2d("SpanZone", [-6, 4, 0], comp("circleComponent1", {"duration": 2, "delay": 0.3,
                                                                     "targetObj": ref(M + "SpanPlace")}),
                  tag="moveObj")], layer=LAYER_PROPS),
        o("SpanPlace", [40, 0, 0]),
        ball("SpanBall", [34, 3, 0]),
        o("Drawbridge", [46, 0, 0], children=[
            o("Board", [2, 0, 0], [kinematic2d(), comp("BoxCollider2D", {"size": [4, 0.3]}),
                                   comp("BoxCollider", {"size": [4, 0.3, 3]})], layer=LAYER_PROPS)],
          layer=LAYER_PROPS, rotation=[0, 0, 80]),
        o("DrawbridgeDown", [46, 0, 0]),
        o("DrawbridgeZone", [44, -6, 0], [comp("BoxCollider", {"size": [2, 1, 2]}), comp("AngleRotateTrigger", {
            "delay": 0.2, "duration": 2, "objectToMove": ref(M + "Drawbridge"), "targetObj": ref(M + "DrawbridgeDown")})],
          layer=LAYER_PROPS),
        rock("DrawbridgeRock", [44, -4.5, 0]),
        o("Step", [52, 0, 0], [comp("BoxCollider2D", {"size": [3, 0.2]}),
                               comp("steps", {"objectToMove": ref(M + "StepGate"), "xPos": 3})],
          layer=LAYER_PROPS, tag="moveObj"),
        o("StepGate", [52, 1, 3]),
        ball("StepBall", [52, 2, 0]),
        o("FillPiece", [60, -3, 0], [kinematic2d(), comp("BoxCollider2D", {"size": [3, 0.3]})], layer=LAYER_PROPS),
        o("FillRef", [60, 0, 0]),
        zone2d("FillZone", [64, 0, 0], comp("TrackFill", {"axisToMove": "y", "objectToMove": ref(M + "FillPiece"),
                                                          "refObject": ref(M + "FillRef")})),
        zone2d("FillX", [66, 0, 0], comp("TrackFill", {"axisToMove": "X", "objectToMove": ref(M + "FillPiece"),
                                                       "refObject": ref(M + "StepGate")})),
        ball("FillBall", [64, 2, 0]),
        ball("FillXBall", [66, 2, 0]),
        o("Fill3A", [70, -3, 0]), o("Fill3B", [72, -3, 0]), o("Fill3C", [74, -3, 0]),
        o("Fill3RefA", [70, 0, 0]), o("Fill3RefB", [72, 0.5, 0]), o("Fill3RefC", [74, 1, 0]),
        zone2d("Fill3Zone", [78, 0, 0], comp("TrackFill3", {
            "axisToMove": "y", "timeTravel": 0.8,
            "objectToMove": [ref(M + "Fill3A"), ref(M + "Fill3B"), ref(M + "Fill3C")],
            "refObject": [ref(M + "Fill3RefA"), ref(M + "Fill3RefB"), ref(M + "Fill3RefC")]})),
        ball("Fill3Ball", [78, 2, 0]),
        o("Struck", [84, -3, 0]),
        o("StruckRef", [84, 0, 0]),
        o("StruckBlock", [88, -8, 0], [comp("BoxCollider", {"size": [2, 1, 2]}), comp("TrackFill2", {
            "axisToMove": "y", "objectToMove": ref(M + "Struck"), "refObject": ref(M + "StruckRef")})],
          layer=LAYER_PROPS),
        rock("StruckRock", [88, -6, 0]),
    ]


def scenery():
    """The endless band (two pieces about to pass its limit) and the leapfrogging ridges."""
    return [
        o("Band", [0, 0, 0], [comp("LoopTrack", {"Objects": [ref(M + "Band/A"), ref(M + "Band/B"),
                                                             ref(M + "Band/C")]})],
          [o("A", [-395, 0, 30]), o("B", [0, 0, 30]), o("C", [-398, 0, 30])]),
        o("Ridge1", [0, 5, 60]),
        o("Ridge2", [50, 7, 60]),
        o("RidgeMarker", [10, 0, 0], [comp("ScenarioTrigger")]),
        o("Leapfrog", components=[comp("ScenarioCamTrigger", {
            "scenario1": ref(M + "Ridge1"), "scenario2": ref(M + "Ridge2"), "scenario1Trigger": ref(M + "RidgeMarker"),
            "scenario2Trigger": ref(M + "RidgeMarker")})]),
    ]


def classic_rig():
    """The tilting piece and group under resting wheels, the pendulum a front wheel lets go."""
    return [
        o("TiltPiece", [100, -10, 0], [comp("BoxCollider", {"size": [6, 1, 6]}), comp("Rotatethistrack", {
            "axisname": "x", "rotationvalue": 4, "tweentime": 0.5})], layer=LAYER_PROPS),
        wheel("rear wheel", "Rearwheel", [100, -9, 0], comp("BoxCollider", {"size": [0.6, 0.6, 0.6]})),
        o("TiltGroup", [110, -10, 0], [comp("BoxCollider", {"size": [6, 1, 6]}), comp("Rotatetrack", {
            "parent": ref(M + "TiltParts"), "axisname": "z", "rotationvalue": 20, "tweentime": 0.5})],
          layer=LAYER_PROPS),
        o("TiltParts", [110, 0, 0], children=[o("Part1", [108, 0, 0], rotation=[0, 0, 10]),
                                              o("Part2", [112, 0, 0], rotation=[0, 0, -5])]),
        wheel("RigRearWheel", "Rearwheel", [110, -9, 0], comp("BoxCollider", {"size": [0.6, 0.6, 0.6]})),
        o("PendSensor", [120, -10, 0], [comp("BoxCollider", {"size": [4, 1, 4]}), comp("pendulumTrigger")],
          layer=LAYER_PROPS),
        wheel("front wheel", "Frontwheel", [120, -8, 0], comp("SphereCollider", {"radius": 0.35})),
        o("GatedPendulum", [124, 6, 0], [comp("Pend", {"angle": 40, "Angles": [0, 0, 1],
                                                       "pendTrigger": ref(M + "PendSensor")})],
          [o("Bob", [0, -3, 0])]),
    ]


def motion_set():
    """The "Motion" group, with the camera the leapfrog measures against."""
    camera = o("Main Camera", [0, 3, -12], [comp("Camera")], tag="MainCamera")
    return o("Motion", children=[camera] + running() + set_off() + scenery() + classic_rig())
