#!/usr/bin/env python3
"""Writes the level-editor scene "LevelEditor" (assets/scenes/LevelEditor.json), the whole file.

    python3 tools/make_editor_scene.py [--check | --list]

What the scene holds:
  - the follow camera (perspective, 60 degrees) with the pinch zoom and the editor music, a light;
  - the classic levels' bike (prefabs/classic/ClassicLevelBike.json, with the rider's body trigger)
    at "Playerpos" and its four legacy touch buttons under "Controls";
  - "Level" (with TimerScript): a line of pieces from tools/make_editor_pieces.py laid end to end,
    the start flag and the finish flag (both dragged with myDrag; the finish flag is the classic
    finish, tagged "Finish", with Finishblast and its two volleys of fireworks);
  - "Leveltarget" with the pause display Editortarget and the finish music, "EditorSounds" with
    Leveleditorsound (piece buttons click 0, help buttons 1, the theme button loops 2);
  - the canvas "EditorCanvas" with Tutorialhelp: six main buttons, the piece list (20 piece
    buttons and a header), the help panel (seven pictures, arrow, step, menu and ok buttons), the
    pause button "PauseButton" and the pause panel;
  - the palettes: the horizontal carousel with page dots and the vertical palette in strip mode,
    whose tap report is the legacy text "PaletteReport"; the legacy piece strip TestInventory
    under "InventoryDisplay".
Pictures come from tools/make_ui_textures.py (textures/ui/editor/), clips from tools/make_sounds.py
(audio/editor/).
"""
import sys

import genlib
import make_editor_pieces
from scenelib import LAYER_UI, asset, comp, instance, ref, scene_object

SCENE = "scenes/LevelEditor.json"
CANVAS = "/EditorCanvas"
BOLD = "DejaVu Sans Bold"
PIECE = "prefabs/editor/%s.json"
PLAYERPOS = [1.5, 1.0, 0]
GAP = 0.1

# The ridden line: piece names in order from the start.
TRACK = ["BoxBiglThin", "BoxSmallThin", "HalfRamp", "BoxBiglThin", "CurveConeLong", "BoxBiglThick", "HalfRamp",
         "BoxSmallThick", "BoxAngle", "BoxBiglThin", "CurveConeLong", "BoxBiglThin", "BoxSmallThin"]


def tex(name):
    return asset("textures/ui/editor/%s.png" % name)


def call(target, method, *args):
    c = {"target": ref(target), "method": method}
    if args:
        c["args"] = list(args)
    return c


def sound(n, loop=False):
    return call("/EditorSounds:Leveleditorsound", "Checksoundloop" if loop else "Checksound", n)


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


def stretch():
    return comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})


def ui(name, components, children=None, active=None):
    o = {"name": name, "layer": LAYER_UI}
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text(t, size, colour=(1, 1, 1, 1)):
    return comp("Text", {"text": t, "font": BOLD, "fontSize": size, "color": list(colour), "alignment": "MiddleCenter",
                         "raycastTarget": False, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"})


def button(name, pos, size, caption, calls, anchor=(0.5, 0.5), pivot=(0.5, 0.5), picture="panel", active=None,
           font=22):
    children = [ui("Label", [stretch(), text(caption, font)])] if caption else None
    return ui(name, [rect(pos, size, anchor, pivot), comp("Image", {"sprite": tex(picture)}),
                     comp("Button", {"onClick": calls})], children, active)


def main_buttons():
    names = [("Inventorybtn", "PIECES"), ("Themebtn", "THEME"), ("Snapbtn", "SNAP"), ("Startpointbtn", "START"),
             ("Endpointbtn", "END"), ("Testlevelbtn", "TEST")]
    out = []
    for i, (name, caption) in enumerate(names):
        calls = [sound(2, loop=True)] if name == "Themebtn" else []
        out.append(button(name, [-275 + 110 * i, 40], [104, 48], caption, calls, anchor=(0.5, 0), font=18))
    return out


def piece_list():
    items = [ui("Header", [rect([0, -24], [150, 40], (0.5, 1)), text("PIECES", 22, (1, 0.85, 0.3, 1))])]
    for i, name in enumerate(make_editor_pieces.NAMES):
        items.append(ui("InventoryObj", [
            rect([0, -84 - 84 * i], [120, 76], (0.5, 1)),
            comp("Image", {"sprite": asset("textures/Inventory/%s.png" % name), "preserveAspect": True}),
            comp("Button", {"onClick": [sound(0)]})]))
    content = ui("Objlistpar", [comp("RectTransform", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                        "anchoredPosition": [0, 0],
                                                        "sizeDelta": [0, 60 + 84 * len(make_editor_pieces.NAMES)]})],
                 items)
    viewport = ui("Viewport", [stretch(), comp("RectMask2D")], [content])
    return ui("Inventorylist", [
        rect([20, -20], [160, 440], (0, 0.5), (0, 0.5)), comp("Image", {"sprite": tex("panel"), "color": [1, 1, 1, 0.8]}),
        comp("ScrollRect", {"content": ref(CANVAS + "/Inventorylist/Viewport/Objlistpar:RectTransform"),
                            "viewport": ref(CANVAS + "/Inventorylist/Viewport:RectTransform"),
                            "horizontal": False, "vertical": True, "movementType": "Clamped"})], [viewport])


def help_panel():
    holder = CANVAS + "/HelpHolder"
    return ui("HelpHolder", [rect([0, 200], [1, 1])], [
        ui("Help_images", [rect([0, 0], [360, 120]), comp("Image", {"sprite": asset("textures/ui/editor/help_1.png"),
                                                                     "raycastTarget": False}),
                           comp("TutSprite", {"tutImages": [tex("help_%d" % k) for k in range(1, 8)]})]),
        ui("Arrow", [rect([-579, 72], [96, 64]), comp("Image", {"sprite": tex("arrow"), "raycastTarget": False})]),
        button("NextButton", [-100, -95], [150, 48], "NEXT",
               [sound(1), call(CANVAS + ":Tutorialhelp", "Nexthelp")]),
        button("MenuButton", [100, -95], [150, 48], "MENU",
               [sound(1), call(CANVAS + ":Tutorialhelp", "gotoEditor")]),
        button("okBtn", [0, -150], [120, 48], "OK", [sound(1), call(holder, "SetActive", False)], active=False)])


def pause_panel():
    target = "/Leveltarget:Editortarget"
    return ui("PausePanel", [stretch(), comp("Image", {"color": [0, 0, 0, 0.55]})], [
        ui("Panel", [rect([0, 0], [420, 300]), comp("Image", {"sprite": tex("panel")})], [
            ui("Title", [rect([0, 90], [400, 60]), text("PAUSED", 40, (1, 0.85, 0.3, 1))]),
            button("ContinueButton", [0, 0], [260, 64], "CONTINUE", [call(target, "continueGame")], font=26),
            button("HomeButton", [0, -84], [260, 64], "HOME", [call(target, "GoHome")], font=26)])], active=False)


def canvas():
    c = CANVAS
    tutorial = comp("Tutorialhelp", {
        "Objlistpar": ref(c + "/Inventorylist/Viewport/Objlistpar"), "Inventorybtn": ref(c + "/Inventorybtn"),
        "Themebtn": ref(c + "/Themebtn"), "Inventorylist": ref(c + "/Inventorylist"), "Snapbtn": ref(c + "/Snapbtn"),
        "Endpointbtn": ref(c + "/Endpointbtn"), "Startpointbtn": ref(c + "/Startpointbtn"),
        "Testlevelbtn": ref(c + "/Testlevelbtn"), "Help_images": ref(c + "/HelpHolder/Help_images"),
        "HelpHolder": ref(c + "/HelpHolder"), "Arrow": ref(c + "/HelpHolder/Arrow"),
        "okBtn": ref(c + "/HelpHolder/okBtn")})
    pause = button("PauseButton", [-24, -20], [84, 84], None, [call("/Leveltarget:Editortarget", "PauseGame")],
                   anchor=(1, 1), pivot=(1, 1))
    pause["children"] = [ui("Icon", [rect([0, 0], [44, 44]), comp("Image", {"sprite": asset("textures/ui/icon_pause.png"),
                                                                           "raycastTarget": False})])]
    return {"name": "EditorCanvas", "layer": LAYER_UI,
            "components": [comp("Canvas", {"sortingOrder": 10}),
                           comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}),
                           tutorial],
            "children": main_buttons() + [piece_list(), help_panel(), pause, pause_panel()]}


def camera():
    return scene_object("Main Camera", tag="MainCamera", position=[0, 3, -12], components=[
        comp("Camera", {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 400,
                        "backgroundColor": [0.45, 0.62, 0.82, 1]}),
        comp("AudioListener"),
        comp("AudioSource", {"clip": asset("audio/editor/music.wav"), "loop": True, "playOnAwake": True,
                             "volume": 0.6}),
        comp("SmoothFollowCs", {"distance": 10, "height": 2.5, "heightDamping": 2, "rotationDamping": 3}),
        comp("PinchZoom", {"_camera": ref("/Main Camera:Camera")})])


def controls():
    buttons = []
    for name, x in (("Accel", 0.92), ("Brake", 0.8), ("Left", 0.08), ("Right", 0.2)):
        buttons.append(scene_object(name, position=[x, 0.12, 1], scale=[0, 0, 1], components=[
            comp("GuiTexture", {"texture": tex("ctrl_" + name.lower()), "pixelInset": [-48, -48, 96, 96]})]))
    return scene_object("Controls", position=[0, 0, 0], children=buttons)


def flag(name, x, y, colour_picture, finish):
    comps = [comp("BoxCollider", {"isTrigger": True, "center": [0, 2, 0], "size": [1.2, 4, 2]}), comp("myDrag")]
    volleys = []
    if finish:
        # The classic finish: fireworks at the two volleys' markers, the finish music, and the
        # editor's ending 3 s after the line.
        path = "/Level/" + name
        comps.append(comp("Finishblast", {"blastobj": ref(path + "/FireworksA"), "blastobj2": ref(path + "/FireworksB")}))
        volleys = [scene_object(volley, position=[dx, 0, 0], children=[
            scene_object("Mark%d" % i, position=[i * 2.0 - 2.0, 4 + i % 2, 3]) for i in range(3)])
            for volley, dx in (("FireworksA", 2), ("FireworksB", 6))]
    return scene_object(name, tag="Finish" if finish else None, position=[x, y, 0], components=comps, children=volleys + [
        scene_object("Pole", position=[0, 1.5, 0], components=[
            comp("MeshFilter", {"mesh": {"builder": "cylinder", "radius": 0.06, "height": 3}}),
            comp("MeshRenderer", {"materials": [asset("materials/props_metal.mat.json")]})]),
        scene_object("Cloth", position=[0.45, 2.7, 0], components=[
            comp("MeshFilter", {"mesh": {"builder": "box", "size": [0.8, 0.5, 0.05]}}),
            comp("MeshRenderer", {"materials": [asset("materials/editor/%s.mat.json" % colour_picture)]})])])


def level():
    shapes = {p[0]: p for p in make_editor_pieces.PIECES}
    children = []
    x, y = 0.0, 0.0
    for i, name in enumerate(TRACK):
        _, width, top, _, _, _ = shapes[name]
        children.append(instance(PIECE % name, "%s_%d" % (name, i), position=[round(x, 3), round(y, 3), 0]))
        y += top(width) - top(0)
        x += width + GAP
    children.append(flag("StartFlag", PLAYERPOS[0] - 1.2, 0, "Ramp", False))
    children.append(flag("FinishFlag", round(x - 1.5, 3), round(y, 3), "SmallCone", True))
    return {"name": "Level", "components": [comp("TimerScript")], "children": children}


def palettes():
    dots = [tex("dot"), tex("dot_current")]
    carousel = {"name": "Carousel", "components": [
        comp("SwipeControlXY"),
        comp("ImageDisplayXYHorizontal", {"matrixPosition": [250, 120, 0], "dot": dots})]}
    strip = {"name": "StripPalette", "components": [
        comp("SwipeControlXY"),
        comp("ImageDisplayXYVertical", {
            "img": [asset("textures/Inventory/%s.png" % n) for n in make_editor_pieces.NAMES],
            "matrixPosition": [420, 0, 0], "displayAll": True, "expandInputAreaToFullHeight": True,
            "dot": [], "tex": ref("/PaletteReport:GuiText")})]}
    report = scene_object("PaletteReport", position=[0.5, 0.12, 0], components=[
        comp("GuiText", {"text": "", "fontSize": 22, "anchor": "LowerCenter", "alignment": "Center",
                         "color": [1, 1, 0.6, 1]})])
    display = scene_object("InventoryDisplay", position=[0, 0, 0])
    return [carousel, strip, report, display, {"name": "PieceStrip", "components": [comp("TestInventory")]}]


def scene():
    objects = [
        camera(),
        scene_object("Directional Light", rotation=[50, -30, 0],
                     components=[comp("Light", {"type": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.1})]),
        controls(),
        scene_object("Particlepoint", position=[0, 0, 0]),
        scene_object("Playerpos", position=PLAYERPOS),
        instance("prefabs/classic/ClassicLevelBike.json", "ClassicBike", position=PLAYERPOS),
        level(),
        {"name": "Leveltarget", "components": [
            comp("Editortarget", {"PauseObject": ref(CANVAS + "/PausePanel"), "pauseBtn": ref(CANVAS + "/PauseButton")}),
            comp("AudioSource", {"clip": asset("audio/editor/finish.wav"), "playOnAwake": False}, enabled=False)]},
        {"name": "EditorSounds", "components": [
            comp("AudioSource", {"playOnAwake": False}),
            comp("Leveleditorsound", {"Sounds": [asset("audio/editor/piece_click.wav"),
                                                  asset("audio/editor/help_click.wav"),
                                                  asset("audio/editor/theme_loop.wav")]})]},
        canvas(),
    ] + palettes()
    return {"format": 1, "objects": objects}


def main(argv):
    out = genlib.Output()
    out.json(SCENE, scene())
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
