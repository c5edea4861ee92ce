#!/usr/bin/env python3
"""Writes the menu scene "MENU_VELTRANO" (assets/scenes/MENU_VELTRANO.json).

    python3 tools/make_menu_scene.py [--check | --list]

The menu scene holds the main menu controller with its pages (main page, world selection, level
selection, daily bonus, daily challenge), the daily-reward pop-up, the four 3D titles of the opening, the camera clip over the desert scenery, the coin
counter, the sound player and the loading overlay of the level scene. When the showroom prefab
(assets/prefabs/menu/Showroom.json) exists, it is placed in the scene and its upgrade page is wired
to the level selection and the controller.

Layers: 5 canvas UI, 15 the menu's own 3D (level tiles), seen only by the menu's 3D
camera, through which tile taps are cast. The pictures come from tools/make_ui_textures.py, the
sounds from tools/make_sounds.py.
"""
import json
import math
import os
import sys

import genlib
from scenelib import LAYER_UI as UI, asset, comp, ref

SHOWROOM = "prefabs/menu/Showroom.json"
MENU3D = 15  # "Menu3D" in assets/config/project.json
MENU_OVERLAY = 13  # "MenuOverlay": the more-games icon and its sparks, seen only by "MenuOverlayCamera"
# The titles' distance from the menu camera's rest pose, and the scale that gives them the size a
# 14-m distance gives under the 40-degree camera of the level tiles (tan 20° / tan 27.5°).
TITLES_DISTANCE = 20.0
TITLES_SCALE = TITLES_DISTANCE / (14 * math.tan(math.radians(20)) / math.tan(math.radians(27.5)))


def sprite(p, ppu=100): return {"sprite": p, "pixelsPerUnit": ppu}


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, layer=None, active=None,
        tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


# ---- canvas helpers -------------------------------------------------------------------------------
def rect(anchor, pivot, pos, size):
    return comp("RectTransform", {"anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
                                  "anchoredPosition": pos, "sizeDelta": size})


def text(t, size, colour=(1, 1, 1, 1), align="MiddleCenter"):
    return comp("Text", {"text": t, "font": "DejaVu Sans Bold", "fontSize": size, "color": list(colour),
                         "alignment": align, "raycastTarget": False,
                         "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"})


def canvas(name, order, children, active=None, components=()):
    # The canvas's own rect is given here rather than added when the canvas wakes, so elements
    # animated in by a page that wakes first already find it.
    return obj(name, [comp("RectTransform"), comp("Canvas", {"sortingOrder": order}),
                      comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}),
                      *components], children, layer=UI, active=active)


def button(name, anchor, pos, size, label, calls, colour=(0.12, 0.38, 0.82, 1), label_size=34, extra=()):
    return obj(name, [rect(anchor, [0.5, 0.5], pos, size),
                      comp("Image", {"sprite": asset("textures/ui/panel.png"), "color": list(colour)}),
                      comp("Button", {"onClick": calls}), *extra],
               [obj("Label", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], size), text(label, label_size)], layer=UI)],
               layer=UI)


def call(target, method, *args):
    c = {"target": ref(target), "method": method}
    if args:
        c["args"] = list(args)
    return c


def image(name, anchor, pos, size, picture, colour=(1, 1, 1, 1), raycast=False):
    return obj(name, [rect(anchor, [0.5, 0.5], pos, size),
                      comp("Image", {"sprite": asset(picture), "color": list(colour), "raycastTarget": raycast})],
               layer=UI)


def label_obj(name, anchor, pos, size, t, font_size, colour=(1, 1, 1, 1)):
    return obj(name, [rect(anchor, [0.5, 0.5], pos, size), text(t, font_size, colour)], layer=UI)


CENTRE, TOP, BOTTOM = [0.5, 0.5], [0.5, 1], [0.5, 0]
TOP_LEFT, BOTTOM_LEFT, BOTTOM_RIGHT = [0, 1], [0, 0], [1, 0]


# ---- 3D -------------------------------------------------------------------------------------------
def box(name, position, size, material, rotation=None):
    return obj(name, [comp("MeshFilter", {"mesh": {"builder": "box", "size": size}}),
                      comp("MeshRenderer", {"materials": [asset(material)]})], position=position, rotation=rotation)


def text3d(name, t, position, size, colour, char_size=0.1, layer=MENU3D, active=None):
    return obj(name, [comp("TextMesh", {"text": t, "font": "DejaVu Sans Bold", "fontSize": size,
                                         "characterSize": char_size, "anchor": "MiddleCenter",
                                         "alignment": "Center", "color": list(colour)})],
               position=position, layer=layer, active=active)


def find_component(node, type_name, path):
    """The object path (below the prefab root, "" for the root) of the first object carrying a
    component of `type_name`, or None."""
    for c in node.get("components", []):
        if c.get("type") == type_name:
            return path
    for child in node.get("children", []):
        name = child.get("name")
        if name is None:
            continue
        found = find_component(child, type_name, (path + "/" if path else "") + name)
        if found is not None:
            return found
    return None


# ---- settings, like-us and login pages ------------------------------------------------------------
GREY = (0.25, 0.25, 0.3, 0.9)


def back_button(page, calls):
    return button("BackButton", BOTTOM_LEFT, [130, 60], [200, 76], "BACK", calls, GREY, 30)


def side_page(name, title, component, fields, children, back_calls, ui=None, extra_children=()):
    """A page of the main page's side buttons: a panel with its title, its controls and a way back.
    Group 1 slides in (the panel), group 2 pops in (the controls), group 3 fades in (the title).
    With `ui`, the page is a plain object whose canvas child of that name holds the controls, beside
    `extra_children` (legacy screen textures, which a canvas would place in its own units)."""
    p = "/" + name + ("/" + ui if ui else "")
    panel = image("Panel", CENTRE, [0, -10], [720, 420], "textures/ui/page_panel.png", (1, 1, 1, 0.95))
    header = label_obj("Header", TOP, [0, -150], [800, 60], title, 44, (1, 0.9, 0.3, 1))
    groups = {"objectsType1": [ref(p + "/Panel")],
              "objectsType2": [ref(p + "/" + c["name"]) for c in children],
              "objectsType3": [ref(p + "/Header")]}
    page = comp(component, dict(fields, **groups))
    elements = [panel, header, *children, back_button(name, back_calls)]
    if not ui:
        return canvas(name, 12, elements, active=False, components=[page])
    return obj(name, [page], [canvas(ui, 12, elements), *extra_children], active=False)


def legacy_texture(name, position, inset, picture, colour, components=()):
    """A legacy screen texture: x and y of `position` are screen proportions, z the draw order;
    `inset` is its pixel rectangle around that point (the scale is 0, so only the inset counts)."""
    return obj(name, [comp("GuiTexture", {"texture": asset(picture), "pixelInset": list(inset),
                                          "color": list(colour)}), *components],
               position=position, scale=[0, 0, 0])


def side_pages():
    main = "/MainPage:Menu_Veltrano"
    settings = side_page("SettingsPage", "SETTINGS", "Settings_Veltrano", {"menuScriptRef": ref(main)}, [
        dict({"prefab": "prefabs/ui/MuteMusicButton.json", "name": "MuteMusicButton"},
             overrides=[{"path": ":RectTransform", "field": "anchoredPosition", "value": [-110, 0]},
                        {"path": ":RectTransform", "field": "sizeDelta", "value": [150, 150]}]),
        dict({"prefab": "prefabs/ui/MuteSoundsButton.json", "name": "MuteSoundsButton"},
             overrides=[{"path": ":RectTransform", "field": "anchoredPosition", "value": [110, 0]},
                        {"path": ":RectTransform", "field": "sizeDelta", "value": [150, 150]}])],
        [call("/SettingsPage:Settings_Veltrano", "OpenMenu")])
    # The like button blinks to draw the eye: a glow behind it (legacy screen textures draw before
    # the canvases) fades in and out. The page has no panel, which would cover the glow.
    like = side_page("LikeUsPage", "LIKE US", "LikeUs_QX", {"menuScriptRef": ref(main)}, [
        label_obj("Message", CENTRE, [0, 90], [640, 60], "Enjoying the ride? Tell us!", 32),
        button("LikeButton", CENTRE, [0, -40], [300, 110], "LIKE",
               [call("/LikeUsPage:LikeUs_QX", "LikeUs")], (0.2, 0.4, 0.85, 1), 44)],
        [call("/LikeUsPage:LikeUs_QX", "OpenMenu")], ui="LikeUsUI", extra_children=[
            legacy_texture("LikeGlow", [0.5, 320 / 720, 1], [-185, -80, 370, 160], "textures/ui/panel.png",
                           (1, 0.85, 0.2, 1), [comp("tweenTexture")])])
    like["children"][0]["children"] = [c for c in like["children"][0]["children"] if c["name"] != "Panel"]
    like["components"][0]["fields"]["objectsType1"] = [ref("/LikeUsPage/LikeUsUI/Message")]
    like["components"][0]["fields"]["objectsType2"] = [ref("/LikeUsPage/LikeUsUI/LikeButton")]
    login = side_page("LogInPage", "LOG IN", "logInPage_QX", {}, [
        label_obj("Message", CENTRE, [0, 40], [640, 60], "Sign in to keep your progress", 32)],
        [call("/LogInPage:logInPage_QX", "Close"), call(main, "Open", 0.0)])
    return settings, like, login


def side_buttons():
    """The main page's way to the three pages (the like-us page has no opener on the main page:
    its button closes the main page and opens the like-us page itself)."""
    x = -110
    return [
        button("SettingsButton", [1, 0.5], [x, 150], [180, 70], "SETTINGS",
               [call("/MainPage:Menu_Veltrano", "OpenSettings")], GREY, 26),
        button("LikeUsButton", [1, 0.5], [x, 65], [180, 70], "LIKE US",
               [call("/MainPage:Menu_Veltrano", "Close"), call("/LikeUsPage:LikeUs_QX", "Open")], GREY, 26),
        button("LogInButton", [1, 0.5], [x, -20], [180, 70], "LOG IN",
               [call("/MainPage:Menu_Veltrano", "OpenLogInPop")], GREY, 26)]


def backdrop_roads():
    """The two road pieces of the backdrop that menuCartRide moves: road 1 rests where it lies,
    road 2 runs away from the camera and starts again beside road 1."""
    def road(name, z):
        return box(name, [-34, -0.04, z], [6, 0.08, 120], "materials/track_w1_earth")
    return obj("MenuRoads", [comp("menuCartRide", {"mainRoad1": ref("/MenuRoads/Road1"),
                                                   "mainRoad2": ref("/MenuRoads/Road2")})],
               [road("Road1", 60), road("Road2", 0)])


# ---- cross-promotion: more-games banners, icon and badge --------------------------------------------
OVERLAY_SIZE = 3.6  # the overlay camera's half height in world units (100 px a unit at 720)
OVERLAY_ORIGIN = [0, -200, 0]  # far below the menu's world; only the overlay camera sees the layer


def overlay_camera():
    """The orthographic camera of the more-games icon: above the 3D menu camera, keeping what is
    drawn and seeing only the overlay layer."""
    return obj("MenuOverlayCamera", [
        comp("Camera", {"orthographic": True, "orthographicSize": OVERLAY_SIZE, "nearClipPlane": 0.3,
                        "farClipPlane": 20, "depth": 2, "clearFlags": "Depth",
                        "cullingMask": 1 << MENU_OVERLAY})],
        position=[OVERLAY_ORIGIN[0], OVERLAY_ORIGIN[1], -10])


def more_games_icon():
    """The pulsing more-games icon left of the bike, beside the daily buttons, with its two sparks circling it; type3Script
    takes its place on the first frame, after UIResolutionSet has moved it for the screen. The
    children's places are local; the sparks' moves are in world units."""
    x, y = OVERLAY_ORIGIN[0] - 3.6, OVERLAY_ORIGIN[1] - 0.6
    spark = lambda n: obj("Spark%d" % n, [comp("SpriteRenderer", {"sprite": sprite("textures/ui/star.png", 160),
                                                                  "sortingOrder": 2})],
                          position=[0, 0.35, -0.1], layer=MENU_OVERLAY)
    return obj("MoreGamesIcon", [comp("type3Script", {
        "MGIcon": ref("/MenuSet/MoreGamesIcon/MGIcon"), "type3Spark1": ref("/MenuSet/MoreGamesIcon/Spark1"),
        "type3Spark2": ref("/MenuSet/MoreGamesIcon/Spark2")})],
        [obj("MGIcon", [comp("SpriteRenderer", {"sprite": sprite("textures/ui/icon_more.png", 64),
                                                "color": [0.85, 0.3, 0.05, 1], "sortingOrder": 1})],
             layer=MENU_OVERLAY), spark(1), spark(2)],
        position=[x, y, 0], layer=MENU_OVERLAY)


def more_games_banners():
    """Two banners of the main page under its side buttons, each showing one served more-games app and opening its
    store page; they hide themselves while the list or their image is missing."""
    def banner(game, x):
        return obj(game, [rect([1, 0.5], [0.5, 0.5], [x, -160], [120, 120]),
                          comp("Image", {"sprite": asset("textures/ui/panel.png")}),
                          comp("Button", {"onClick": []}),
                          comp("Internaladvertisement", {"Gameimage": ref("/MainPage/%s:Image" % game),
                                                         "Advertisementgames": game})], layer=UI)
    return [banner("Game1", -210), banner("Game2", -80)]


def more_games_badge():
    """The running more-games badge: a legacy screen texture at the left, under the icon, fitted to the
    screen's width, cycling the four "Moregamestex" frames."""
    return legacy_texture("MoreGamesBadge", [0.03, 0.245, 1], [0, 0, 192, 64], "textures/Moregamestex/M1.png",
                          (1, 1, 1, 1), [comp("Moregamesanim"), comp("fittext")])


def more_games_layout():
    """Corrects the icon's place and the banners' size for screens of another shape than
    1280 x 720, measured through the overlay camera."""
    def entry(path, prop, direction):
        return {"MainObject": ref(path), "transformPropery": prop, "direction": direction, "Multiply": 0}
    return obj("MoreGamesLayout", [comp("UIResolutionSet", {
        "UICamera": ref("/MenuOverlayCamera:Camera"), "DefaultRes": [1280, 720],
        "UIObjects": [entry("/MenuSet/MoreGamesIcon", "POSITION", "X"),
                      entry("/MainPage/Game1", "SCALE", "XY"), entry("/MainPage/Game2", "SCALE", "XY")]})])


def cross_promotion(scene_objects):
    """Adds the cross-promotion objects to the scene's object list: the banners go on the main
    page, the icon and badge into its visible set (world and screen objects, not canvas ones), the
    overlay camera and the layout at the top level; the 3D cameras leave the overlay layer out."""
    for o in scene_objects:
        if o.get("name") == "MainPage":
            o["children"] = more_games_banners() + o.get("children", [])
        if o.get("name") == "MenuSet":
            o["children"] = o.get("children", []) + [more_games_icon(), more_games_badge()]
        for c in o.get("components", []):
            if c.get("type") == "Camera" and not c.get("fields", {}).get("orthographic"):
                c["fields"]["cullingMask"] = c["fields"].get("cullingMask", -1) & ~(1 << MENU_OVERLAY)
    scene_objects += [overlay_camera(), more_games_layout()]


# ---- the menu scene -------------------------------------------------------------------------------
def menu_scene():
    showroom_path = os.path.join(genlib.ASSETS, SHOWROOM)
    upgrade = None
    if os.path.isfile(showroom_path):
        with open(showroom_path) as f:
            doc = json.load(f)
        inner = find_component(doc.get("root", {}), "UpgradePage_Veltrano", "")
        if inner is None:
            sys.exit("make_menu_scene: %s has no UpgradePage_Veltrano" % SHOWROOM)
        upgrade = "/Showroom" + ("/" + inner if inner else "")

    # The menu camera's clip: a slow sway over the desert, from and back to the rest pose at
    # (0, 2, 0) where the showroom puts the camera when it closes.
    keys = [(0, [0, 2, 0], [0, 0, 0]), (6, [1, 2.3, 0.5], [2, -3, 0]), (12, [-1, 2.2, 0.3], [1, 3, 0]),
            (18, [0, 2, 0], [0, 0, 0])]
    camera = obj("Main Camera", [
        comp("Camera", {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 600, "depth": 0,
                        "cullingMask": ~(1 << MENU3D)}),
        comp("AudioListener"),
        comp("Animator", {"states": [{"name": "Clip", "loop": True, "length": 18, "keyframes": [
            {"time": t, "poses": [{"path": "", "position": p, "rotation": r}]} for t, p, r in keys]}]})],
        position=[0, 2, 0], tag="MainCamera")
    camera3d = obj("MenuCamera3D", [
        comp("Camera", {"fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 60, "depth": 1,
                        "clearFlags": "Depth", "cullingMask": 1 << MENU3D})],
        position=[0, 0, -14])
    light = obj("Directional Light", [comp("Light", {"type": "Directional", "color": [1, 0.96, 0.88, 1],
                                                     "intensity": 1.1})], rotation=[50, -30, 0])
    scenery = obj("MenuScenery", children=[
        box("Ground", [0, -0.55, 40], [400, 1, 100], "materials/track_w1_sand"),
        box("Track", [0, -0.02, 9], [400, 0.1, 3], "materials/track_w1_earth"),
        {"prefab": "prefabs/decoration/World1Scenery.json", "name": "DesertScenery",
         "transform": {"position": [-120, 0, 0]}}])

    # The four titles of the opening: name, subtitle, the bike sliding in, the badge. They stand in
    # the menu's world, high above the track and behind the showroom's back wall, so the main
    # camera sees them from its rest pose and leaves them behind when the showroom turns it to the
    # bike. The group's scale keeps the layout they had 14 m in front of a 40-degree camera.
    titles = obj("Titles", children=[
        text3d("Title0", "VELTRANO", [0, 4.15, 0], 64, [1, 0.62, 0.12, 1], char_size=0.16, layer=0, active=False),
        text3d("Title1", "STUNT BIKE RACING", [0, 3.2, 0], 40, [1, 1, 1, 1], char_size=0.1, layer=0, active=False),
        obj("Title2", [comp("SpriteRenderer", {"sprite": sprite("textures/ui/loading_bike.png", 90)})],
            position=[-5.2, 3.2, 0], active=False),
        text3d("Title3", "3D", [5.2, 3.9, 0], 64, [1, 0.85, 0.2, 1], char_size=0.16, layer=0, active=False)],
        position=[0, 2, TITLES_DISTANCE], scale=[TITLES_SCALE] * 3)

    # Controller decoration: a thin strip along the top and a bar behind the page buttons.
    decoration = canvas("Decoration", 0, [
        image("TopBar", TOP, [0, -4], [1400, 8], "textures/ui/panel.png", (0.95, 0.55, 0.1, 0.9)),
        image("BottomBar", BOTTOM, [0, 60], [1400, 120], "textures/ui/panel.png", (0, 0, 0, 0.35))])

    # The main page's visible set, shown with the main page and the showroom: the coin counter on a
    # canvas of its own (cross_promotion puts the more-games icon and badge beside it).
    menu_set = obj("MenuSet", [], [canvas("CoinCanvas", 5, [{"prefab": "prefabs/ui/CoinCounter.json",
                                                              "name": "CoinCounter"}])], active=False)

    main_page = canvas("MainPage", 10, [
        button("PlayButton", BOTTOM, [0, 70], [300, 100], "PLAY",
               [call("/MainPage:Menu_Veltrano", "OpenWorldSelection", False)], (0.16, 0.63, 0.29, 1), 48,
               extra=[comp("ButtonHighLightScript")]),
        button("EditorButton", BOTTOM_LEFT, [150, 60], [220, 76], "EDITOR",
               [call("/MainPage:Menu_Veltrano", "GotoScene")], (0.85, 0.45, 0.1, 1), 30),
        button("TermsButton", BOTTOM_RIGHT, [-300, 50], [180, 56], "TERMS",
               [call("/MenuController:AllMenuController_Veltrano", "Show_Terms")], (0.25, 0.25, 0.3, 0.9), 24),
        button("PrivacyButton", BOTTOM_RIGHT, [-105, 50], [180, 56], "PRIVACY",
               [call("/MenuController:AllMenuController_Veltrano", "Show_PrivacyPolicy")], (0.25, 0.25, 0.3, 0.9),
               24),
        *side_buttons()],
        active=False,
        components=[comp("Menu_Veltrano", {
            "lvlSelection": ref("/LevelSelection:LevelSelection_Veltrano"),
            "selectWorldRef": ref("/WorldSelection:SelectWorld_QX"),
            "settingsRef": ref("/SettingsPage:Settings_Veltrano"),
            "loginScriptRef": ref("/LogInPage:logInPage_QX"),
            "menuSet": ref("/MenuSet"),
            "objectsType1": [ref("/MainPage/TermsButton"), ref("/MainPage/PrivacyButton"),
                             ref("/MainPage/SettingsButton"), ref("/MainPage/LikeUsButton"),
                             ref("/MainPage/LogInButton")],
            "objectsType2": [ref("/MainPage/PlayButton"), ref("/MainPage/EditorButton")]})])

    add_daily_buttons(main_page)
    add_hub_buttons(main_page)

    world_buttons = []
    for w, x, name in ((1, -240, "DESERT"), (2, 240, "FOREST")):
        world_buttons.append(obj("World%dButton" % w, [
            rect(CENTRE, [0.5, 0.5], [x, -10], [400, 250]),
            comp("Image", {"sprite": asset("textures/ui/menu_world%d.png" % w)}),
            comp("Button", {"onClick": [call("/WorldSelection:SelectWorld_QX", "OpenLevelSelection", w)]})],
            [label_obj("Label", BOTTOM, [0, -34], [400, 50], "WORLD %d  %s" % (w, name), 32)], layer=UI))
    world_selection = canvas("WorldSelection", 10, [
        label_obj("Header", TOP, [0, -190], [800, 60], "SELECT WORLD", 44, (1, 0.9, 0.3, 1)),
        *world_buttons,
        button("BackButton", BOTTOM_LEFT, [130, 60], [200, 76], "BACK",
               [call("/WorldSelection:SelectWorld_QX", "OpenMenu")], (0.25, 0.25, 0.3, 0.9), 30)],
        active=False,
        components=[comp("SelectWorld_QX", {
            "menuScriptRef": ref("/MainPage:Menu_Veltrano"),
            "lvlSelection": ref("/LevelSelection:LevelSelection_Veltrano"),
            "objectsType1": [ref("/WorldSelection/Header")],
            "objectsType2": [ref("/WorldSelection/World1Button"), ref("/WorldSelection/World2Button")]})])

    # Level selection: the 3D row of tiles (the builder at the identity transform, the first
    # tile its template) and the page's canvas part.
    tile_y = -0.9
    tile = obj("Level_1", [
        comp("SpriteRenderer", {"sprite": sprite("textures/ui/menu_tile_w1_0.png", 46)}),
        comp("BoxCollider", {"size": [2.8, 2.8, 0.2]}),
        comp("LevelSObject", {
            "objToCheck": ref("/LevelSelection/FocusPoint:Transform"),
            "lvlNumber": ref("/LevelSelection/LevelRow/Level_1/Number:TextMesh"),
            "skin": ref("/LevelSelection/LevelRow/Level_1:SpriteRenderer"),
            "sliderControlerRef": ref("/LevelSelection:SliderControllerNew"),
            "levelsBtnCreatorRef": ref("/LevelSelection/LevelRow:LevelButtonsCreator_QX"),
            "_gBtnSel": ref("/LevelSelection/LevelRow/Level_1/Marker")})],
        [text3d("Number", "1", [0, 0.05, -0.05], 64, [1, 1, 1, 1], char_size=0.14),
         obj("Marker", [comp("SpriteRenderer", {"sprite": sprite("textures/ui/menu_tile_marker.png", 100)})],
             position=[1.1, -1.1, -0.08], layer=MENU3D)],
        position=[0, tile_y, 0], layer=MENU3D)
    row = obj("LevelRow", [comp("LevelButtonsCreator_QX", {
        "sliderScriptRef": ref("/LevelSelection:SliderControllerNew"),
        "tile": ref("/LevelSelection/LevelRow/Level_1"),
        "themsSkins": [sprite("textures/ui/menu_tile_w1_%d.png" % i, 46) for i in range(10)],
        "themsSkins_W2": [sprite("textures/ui/menu_tile_w2_%d.png" % i, 46) for i in range(7)]})],
        [tile], layer=MENU3D)
    level_ui = canvas("LevelSelectionUI", 10, [
        obj("Title", [rect(TOP, [0.5, 0.5], [0, -190], [468, 54]),
                      comp("Image", {"sprite": asset("textures/ui/menu_title_levels.png"), "raycastTarget": False,
                                     "preserveAspect": True})], layer=UI),
        button("PlayButton", BOTTOM, [0, 70], [260, 96], "PLAY",
               [call("/LevelSelection:LevelSelection_Veltrano", "OpenUpgrade")], (0.16, 0.63, 0.29, 1), 44,
               extra=[comp("CheckForActiveLvl_QX", {
                   "lvlBtnCreatorRef": ref("/LevelSelection/LevelRow:LevelButtonsCreator_QX"),
                   "btn": ref("/LevelSelection/LevelSelectionUI/PlayButton:Button")})]),
        button("BackButton", BOTTOM_LEFT, [130, 60], [200, 76], "BACK",
               [call("/MenuController:AllMenuController_Veltrano", "CheckBack")], (0.25, 0.25, 0.3, 0.9), 30),
        button("HomeButton", BOTTOM_RIGHT, [-130, 60], [200, 76], "HOME",
               [call("/LevelSelection:LevelSelection_Veltrano", "OpenMenu")], (0.25, 0.25, 0.3, 0.9), 30)])
    level_fields = {
        "menuScriptRef": ref("/MainPage:Menu_Veltrano"),
        "levelButtonsCreatorRef": ref("/LevelSelection/LevelRow:LevelButtonsCreator_QX"),
        "worldSelectionRef": ref("/WorldSelection:SelectWorld_QX"),
        "objs": [ref("/LevelSelection")],
        "objectsType1": [ref("/LevelSelection/LevelSelectionUI/Title")],
        "objectsType2": [ref("/LevelSelection/LevelSelectionUI/PlayButton"),
                         ref("/LevelSelection/LevelSelectionUI/BackButton"),
                         ref("/LevelSelection/LevelSelectionUI/HomeButton")],
        "objectsType3": [ref("/LevelSelection/FocusFrame")],
        "title": ref("/LevelSelection/LevelSelectionUI/Title:Image"),
        "titleImgs": [asset("textures/ui/menu_title_world1.png"), asset("textures/ui/menu_title_world2.png")],
        "targetCamera": ref("/MenuCamera3D:Camera")}
    if upgrade:
        level_fields["upgradeScriptRef"] = ref(upgrade + ":UpgradePage_Veltrano")
    level_selection = obj("LevelSelection", [
        comp("LevelSelection_Veltrano", level_fields),
        comp("SliderControllerNew", {"Slider": ref("/LevelSelection/LevelRow"), "maxRight": 0})],
        [row,
         obj("FocusPoint", position=[0, tile_y, 0], layer=MENU3D),
         obj("FocusFrame", [comp("SpriteRenderer", {"sprite": sprite("textures/ui/menu_focus_frame.png", 30)})],
             position=[0, tile_y, 0.3], layer=MENU3D),
         level_ui],
        layer=MENU3D, active=False)

    # Shown before a level loads, under the loading overlay.
    loading_page = canvas("LoadingPage", 50, [
        obj("Shade", [comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}),
                      comp("Image", {"color": [0, 0, 0, 0.6]})], layer=UI),
        label_obj("Text", CENTRE, [0, 0], [600, 80], "Loading...", 48)], active=False)

    def source(name, loop, volume):
        return obj(name, [comp("AudioSource", {"loop": loop, "volume": volume, "playOnAwake": False})])

    sound = obj("SoundManager", [comp("SoundManager", {
        "MUSICSOURCE": [ref("/SoundManager/Music:AudioSource"), ref("/SoundManager/Music2:AudioSource")],
        "SORUCE1": ref("/SoundManager/Source1:AudioSource"),
        "SOURCE2": ref("/SoundManager/Source2:AudioSource"),
        "SOURCE3": ref("/SoundManager/Source3:AudioSource"),
        "SOURCE4": ref("/SoundManager/Source4:AudioSource"),
        "bg_music_clip": [asset("audio/music_menu.wav")],
        # 0 the click of the menus and the level row, 1 the showroom's swap.
        "source1clips": [asset("audio/click.wav"), asset("audio/showroom_swap.wav")],
        "PlayMusicDefault": True, "PlayMusicLoop": True, "bgMusicDelay": 0})],
        [source("Music", True, 0.55), source("Music2", True, 0.55), source("Source1", False, 0.9),
         source("Source2", False, 0.9), source("Source3", False, 0.9), source("Source4", True, 0.6)])

    # Pages by start page: 0 the main page, 6 world selection (start page 2), 7 level selection
    # (start page 3); the entries between list the scene's other pages.
    pages = [ref("/MainPage"), ref("/WorldSelection"), ref("/LevelSelection"), ref("/MenuSet"),
             ref("/LoadingPage"), ref("/Decoration"), ref("/WorldSelection"), ref("/LevelSelection")]
    controller_fields = {
        "pagePops": pages,
        "lvlScriptRef": ref("/LevelSelection:LevelSelection_Veltrano"),
        "menuScriptRef": ref("/MainPage:Menu_Veltrano"),
        "selectWorldRef": ref("/WorldSelection:SelectWorld_QX"),
        "settingsScriptRef": ref("/SettingsPage:Settings_Veltrano"),
        "loginScriptRef": ref("/LogInPage:logInPage_QX"),
        "objectsType1": [ref("/Decoration/TopBar")],
        "objectsType2": [ref("/Decoration/BottomBar")],
        "objectsType3": [ref("/MenuSet/CoinCanvas/CoinCounter")],
        "camAnimator": ref("/Main Camera:Animator"),
        "_gLoadingObj": ref("/LoadingPage"),
        "titleObjs": [ref("/Titles/Title%d" % i) for i in range(4)]}
    if upgrade:
        controller_fields["upgradeScriptRef"] = ref(upgrade + ":UpgradePage_Veltrano")
    controller_fields.update(daily_controller_fields())
    controller = obj("MenuController", [comp("AllMenuController_Veltrano", controller_fields)])

    objects = [camera, camera3d, light, scenery, backdrop_roads(), titles, controller, decoration, menu_set,
               main_page, world_selection, level_selection, *side_pages(), loading_page, sound]
    if upgrade:
        objects.append({"prefab": SHOWROOM, "name": "Showroom", "overrides": [
            {"path": upgrade[len("/Showroom/"):] + ":UpgradePage_Veltrano" if upgrade != "/Showroom"
             else ":UpgradePage_Veltrano", "field": f, "value": v}
            for f, v in (("lvlSelctionScript", ref("/LevelSelection:LevelSelection_Veltrano")),
                         ("menuScriptRef", ref("/MainPage:Menu_Veltrano")),
                         ("_gLoadingPage", ref("/LoadingPage")))]})
    objects += daily_pages(upgrade)
    cross_promotion(objects)
    objects.append({"prefab": "prefabs/ui/LoadingOverlay.json", "name": "LoadingOverlay"})
    return {"format": 1,
            "renderSettings": {"skybox": "materials/sky_world1", "fog": False,
                               "ambientSkyColor": [0.735, 0.664, 0.535, 1]},
            "objects": objects}


# ---- daily bonus, daily challenge and the daily-reward pop-up ------------------------------------
DAILY_GOLD = (1, 0.85, 0.25, 1)
DAILY_BACK = (0.25, 0.25, 0.3, 0.9)
DAY_COINS = [1000, 2000, 2500, 3000, 3500, 4000, 4500, 5000]  # RCCoins::daycoins


def add_daily_buttons(main_page):
    """The main page's two daily buttons, on its left side; they pop in with the page's lower
    group."""
    main_page["children"] += [
        button("DailyBonusButton", [0, 0.5], [130, 110], [220, 76], "DAILY BONUS",
               [call("/MainPage:Menu_Veltrano", "Close"), call("/DailyBonus:DailyBonus_QX", "Open")],
               (0.93, 0.6, 0.12, 1), 26),
        button("DailyChallengeButton", [0, 0.5], [130, 20], [220, 76], "CHALLENGE",
               [call("/DailyChallenge:DailyChallangePage_QX", "Open")], (0.62, 0.36, 0.9, 1), 26)]
    fields = main_page["components"][-1]["fields"]
    fields["objectsType2"] = fields["objectsType2"] + [ref("/MainPage/DailyBonusButton"),
                                                       ref("/MainPage/DailyChallengeButton")]


def find(target, method, *args):
    """A call to a component found by name when the button fires (the hub lives in the start
    scene, kept alive, renamed "AdManager" on its first frame)."""
    c = {"target": {"find": target}, "method": method}
    if args:
        c["args"] = list(args)
    return c


def add_hub_buttons(main_page):
    """The main page's buttons into the hub: leaderboards, achievements, the social panel and the
    like pop-up, under the daily buttons."""
    hub_blue = (0.12, 0.5, 0.75, 1)
    main_page["children"] += [
        button("LeaderboardsButton", [0, 0.5], [75, -70], [110, 76], "BEST",
               [find("AdManager:PlayServicesHandler", "ShowLeaderBoards")], hub_blue, 24),
        button("AchievementsButton", [0, 0.5], [185, -70], [110, 76], "GOALS",
               [find("AdManager:PlayServicesHandler", "ShowAchievements")], hub_blue, 24),
        button("SocialButton", [0, 0.5], [75, -160], [110, 76], "FOLLOW",
               [find("AdManager:AdManager", "ShowSocialBtns")], hub_blue, 24),
        button("LikePopButton", [0, 0.5], [185, -160], [110, 76], "LIKE",
               [find("LikePage:FBLikeNewHandler", "Open")], hub_blue, 24)]
    fields = main_page["components"][-1]["fields"]
    fields["objectsType2"] = fields["objectsType2"] + [ref("/MainPage/" + n) for n in (
        "LeaderboardsButton", "AchievementsButton", "SocialButton", "LikePopButton")]


def daily_controller_fields():
    return {"dailyBonusRef": ref("/DailyBonus:DailyBonus_QX"),
            "dailyChallangeRef": ref("/DailyChallenge:DailyChallangePage_QX")}


def day_entry(d):
    """Entry d of the calendar: its card (grey until due, bright when due), the day, the coins and
    the tick shown once paid."""
    x = -330 + (d % 4) * 220
    y = 70 - (d // 4) * 190
    return obj("Day%d" % (d + 1), [
        rect(CENTRE, [0.5, 0.5], [x, y], [190, 170]),
        comp("Image", {"sprite": asset("textures/ui/page_panel.png"), "raycastTarget": False}),
        comp("dailyBonusObj_QX", {"tick": ref("/DailyBonus/Day%d/Tick" % (d + 1)),
                                  "thisImg": ref("/DailyBonus/Day%d:Image" % (d + 1))})], [
        label_obj("Day", TOP, [0, -26], [180, 40], "DAY %d" % (d + 1), 28, DAILY_GOLD),
        image("Coin", CENTRE, [0, 2], [64, 64], "textures/ui/coin.png"),
        label_obj("Coins", BOTTOM, [0, 30], [180, 40], str(DAY_COINS[d]), 28),
        obj("Tick", [rect(CENTRE, [0.5, 0.5], [58, 40], [64, 64]),
                     comp("Image", {"sprite": asset("textures/ui/page_toggle_check.png"),
                                    "color": [0.3, 0.9, 0.35, 1], "raycastTarget": False})],
            layer=UI, active=False)], layer=UI)


def daily_bonus_page():
    entries = [day_entry(d) for d in range(8)]
    page = comp("DailyBonus_QX", {
        "menuScriptRef": ref("/MainPage:Menu_Veltrano"),
        "objects": [ref("/DailyBonus/Day%d:dailyBonusObj_QX" % (d + 1)) for d in range(8)],
        "objectsType1": [ref("/DailyBonus/Panel")],
        "objectsType2": [ref("/DailyBonus/Day%d" % (d + 1)) for d in range(8)] + [ref("/DailyBonus/ClaimButton")],
        "objectsType3": [ref("/DailyBonus/Header")],
        "val": 1000})
    return canvas("DailyBonus", 12, [
        image("Panel", CENTRE, [0, -10], [980, 580], "textures/ui/page_panel.png"),
        label_obj("Header", TOP, [0, -140], [800, 60], "DAILY BONUS", 44, DAILY_GOLD),
        *entries,
        button("ClaimButton", CENTRE, [0, -250], [260, 80], "CLAIM",
               [call("/DailyBonus:DailyBonus_QX", "ClaimBonus"), call("/MainPage:Menu_Veltrano", "Open", 0.5)], (0.16, 0.63, 0.29, 1), 36),
        button("BackButton", BOTTOM_LEFT, [130, 60], [200, 76], "BACK",
               [call("/DailyBonus:DailyBonus_QX", "OpenMenu")], DAILY_BACK, 30)],
        active=False, components=[page])


def daily_challenge_page(upgrade):
    me = "/DailyChallenge:DailyChallangePage_QX"
    fields = {
        "menuScriptRef": ref("/MainPage:Menu_Veltrano"),
        "lvlBtnCreatorScriptRef": ref("/LevelSelection/LevelRow:LevelButtonsCreator_QX"),
        "dailyTimerScriptRef": ref("/DailyChallenge:DailyChallengeTimer"),
        "dailyTimerRef": ref("/DailyChallenge:Daily_New"),
        "objectsType1": [ref("/DailyChallenge/Panel")],
        "objectsType2": [ref("/DailyChallenge/YesPop"), ref("/DailyChallenge/NoPop")],
        "objectsType3": [ref("/DailyChallenge/Header")],
        "YesPop": ref("/DailyChallenge/YesPop"),
        "NoPop": ref("/DailyChallenge/NoPop"),
        "lvlImage": ref("/DailyChallenge/YesPop/Picture:Image"),
        "val": 1000}
    if upgrade:
        fields["upgradeScriptRef"] = ref(upgrade + ":UpgradePage_Veltrano")
    yes = obj("YesPop", [rect(CENTRE, [0.5, 0.5], [0, -20], [700, 360])], [
        image("Picture", CENTRE, [0, 70], [400, 200], "textures/ui/menu_world1.png"),
        label_obj("Info", CENTRE, [0, -60], [680, 44], "A desert level, drawn for today. Finish it for 1000 coins!",
                  24),
        button("PlayButton", CENTRE, [0, -140], [260, 84], "PLAY", [call(me, "OpenUpgrade")],
               (0.16, 0.63, 0.29, 1), 40)], layer=UI, active=False)
    no = obj("NoPop", [rect(CENTRE, [0.5, 0.5], [0, -20], [700, 360])], [
        label_obj("Info", CENTRE, [0, 80], [680, 50], "Today's challenge is done. The next one opens in", 26),
        label_obj("Countdown", CENTRE, [0, -10], [400, 90], "0:0:0", 72, DAILY_GOLD),
        label_obj("Unit", CENTRE, [0, -80], [400, 40], "hours : minutes : seconds", 22, (0.8, 0.85, 1, 1))],
        layer=UI, active=False)
    return canvas("DailyChallenge", 12, [
        image("Panel", CENTRE, [0, -10], [820, 500], "textures/ui/page_panel.png"),
        label_obj("Header", TOP, [0, -180], [800, 60], "DAILY CHALLENGE", 44, DAILY_GOLD),
        yes, no,
        button("BackButton", BOTTOM_LEFT, [130, 60], [200, 76], "BACK", [call(me, "OpenMenu")], DAILY_BACK, 30)],
        active=False, components=[comp("DailyChallangePage_QX", fields),
                                  comp("Daily_New", {"timeTxt": ref("/DailyChallenge/NoPop/Countdown:Text")}),
                                  comp("DailyChallengeTimer")])


def daily_reward_popup():
    """Two designs, each with its claim and video buttons: a navy card with the buttons side by side
    and a green one with them one above the other. The pop-up is active in the file: it switches
    itself off when created, so the hub finds it."""
    p = "/DailyRewardPopup"
    me = p + ":Dailyrewardscript"

    def design(name, colour, title_colour, claim_at, video_at, coin_at, info):
        return obj(name, [rect(CENTRE, [0.5, 0.5], [0, 0], [720, 440])], [
            image("Card", CENTRE, [0, 0], [720, 440], "textures/ui/page_panel.png", colour),
            label_obj("Title", TOP, [0, -50], [700, 60], "DAILY REWARD", 48, title_colour),
            image("Coins", CENTRE, coin_at, [110, 110], "textures/ui/coin.png"),
            label_obj("Info", CENTRE, [coin_at[0], coin_at[1] - 80], [320, 40], info, 26),
            button("ClaimButton", CENTRE, claim_at, [280, 80], "CLAIM 1000", [call(me, "ClaimRewardbuttonfunction")],
                   (0.16, 0.63, 0.29, 1), 30),
            button("VideoButton", CENTRE, video_at, [280, 80], "VIDEO: 2000",
                   [call(me, "Watchvideorewardbuttonfunction")], (0.86, 0.3, 0.6, 1), 30)], layer=UI)

    designs = [design("Design0", (1, 1, 1, 1), DAILY_GOLD, [-160, -150], [160, -150], [0, 50],
                      "Come back every day for coins!"),
               design("Design1", (0.55, 1, 0.8, 1), (0.55, 1, 0.85, 1), [160, 10], [160, -100], [-170, 0],
                      "A gift every day!")]
    shade = obj("Shade", [comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}),
                          comp("Image", {"color": [0, 0, 0, 0.6]})], layer=UI)
    popup = comp("Dailyrewardscript", {
        "Rewardpopuptypes": [ref(p + "/Design0"), ref(p + "/Design1")],
        "Allclaimsbuttons": [ref(p + "/%s/%s" % (d, b)) for d in ("Design0", "Design1")
                             for b in ("ClaimButton", "VideoButton")]})
    return canvas("DailyRewardPopup", 30, [shade, *designs], components=[popup])


def daily_pages(upgrade):
    return [daily_bonus_page(), daily_challenge_page(upgrade), daily_reward_popup()]


def main(argv):
    out = genlib.Output()
    out.json("scenes/MENU_VELTRANO.json", menu_scene())
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
