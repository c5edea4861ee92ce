#!/usr/bin/env python3
"""Writes the classic family's menu scenes and the bike-pick effect.

    python3 tools/make_classic_menu.py [--check | --list]

  scenes/ClassicSplash.json  the splash: title (alpha 0), splash sound, thirteen numbered 3D posts
                             "Level1".."Level13" with colliders for the level-name taps
  scenes/Menu.json           the classic menu: every page as a group of legacy screen textures under
                             the menu object (which scales them to the screen), the shop, the
                             showroom bike "BikeBody" with the rider "Helmetobj", music
  scenes/Loading.json        title, spinner and text; its starter loads the classic level
  scenes/Chapters.json       the chapter carousel: backdrop, slider, sixteen icons and their locks
  prefabs/HelixHealing.json  two sparkle emitters circling a rising axis: a helix of particles

Legacy screen textures are given as (x, y) screen proportions of their page's "in" place and a
size in pixels of a 1280-wide screen; every page's other places (down, lowered strips and rows,
carousel positions not shown) then lie wholly off screen. `LAYOUT` below lists each page's states
for the layout test. The pictures come from tools/make_classic_menu_textures.py and
tools/make_ride_textures.py, the sounds from tools/make_sounds.py.
"""
import copy
import sys

import genlib
from classic_bike import classic_bike
from scenelib import LAYER_UI, asset, comp, ref, scene_object

T = "textures/classic/"
CAMERA = {"fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 200, "depth": 0,
          "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.72, 0.9, 1]}


def gui(name, picture, x, y, w, h, z=1, tag=None, alpha=None, children=None, active=None):
    """A legacy screen texture at (x, y) (local to its page) of w × h pixels of a 1280-wide
    screen, centred by the menu's scaling."""
    fields = {"texture": asset(picture), "pixelInset": [0, 0, w, h]}
    if alpha is not None:
        fields["color"] = [1, 1, 1, alpha]
    return scene_object(name, tag=tag, active=active, position=(x, y, z), scale=(0, 0, 1),
                        components=[comp("GuiTexture", fields)], children=children)


def gui_full(name, picture, alpha=1.0, z=0, tag=None):
    """A texture that covers the screen by its scale (outside the menu's scaling)."""
    return scene_object(name, tag=tag, position=(0.5, 0.5, z), scale=(1, 1, 1), components=[
        comp("GuiTexture", {"texture": asset(picture), "color": [1, 1, 1, alpha]})])


def label(name, text, x, y, size=20, anchor="MiddleCenter", colour=(1, 1, 1, 1), z=5):
    return scene_object(name, position=(x, y, z), components=[comp("GuiText", {
        "text": text, "fontSize": size, "anchor": anchor, "alignment": "Center", "color": list(colour)})])


def group(name, x=0.0, y=0.0, children=(), active=None):
    return scene_object(name, position=(x, y, 0), children=list(children), active=active)


def camera(name="Main Camera", position=(0, 0.6, -5), extra=()):
    return scene_object(name, tag="MainCamera", position=position,
                        components=[comp("Camera", dict(CAMERA)), comp("AudioListener"), *extra])


def light():
    return scene_object("Directional Light", rotation=(50, -30, 0), components=[
        comp("Light", {"type": "Directional", "color": [1, 0.97, 0.9, 1], "intensity": 1.1})])


# ---- page places (the Menu_Orlek slides) ----------------------------------------------------------
PAGES = {  # name: (axis, in, down, start)
    "MenuPage": ("y", 0.0, -1.0894, -1.0894),
    "SettingsPage": ("y", 0.0, -0.3972841, -0.3972841),
    "SelectLevelPage": ("y", 0.3, -0.8, -0.8),
    "UserlvlPage": ("x", 0.0, -2.2, 0.0),
    "upgradePage": ("y", 0.3, -0.8, -0.8),
    "SettingsPageMorvane": ("y", 0.3, -0.8, -0.8),
    "SelectThemePage": ("y", 0.3, -1.4, -1.4),
    "DownloadlvPage": ("y", 0.0, -1.083333, -1.083333),
    "CreatePage1": ("y", 0.0, -1.08, -1.08),
}
LEVEL_PAGE_X = [1.39, 0.39, -0.613, -1.612, -2.58]
STRIP_X = [1.39, 0.39, -0.613]
TILE_SLOTS = [0.25, 0.5, 0.75]
ITEM_SLOTS = [0.3, 0.5, 0.7]
TABS = [  # tab word of the buttons, strip, row, tab button, item prefix, tab picture
    ("Bike", "allBikesIn", "BikesAndBtns", "chooseBike", "Bike", "tab_bikes"),
    ("Helmat", "allHelmatsIn", "HelmatsAndBtns", "ChooseHelmat", "Helmet", "tab_helmets"),
    ("Jacket", "allJacketsIn", "JacketsAndBtns", "chooseJacket", "Jacket", "tab_jackets"),
    ("Pant", "allpantsIn", "PantsAndBtns", "choosePants", "Paint", "tab_pants"),
    ("Packs", "allPacksIn", "PacksAndBtns", "choosePacks", "Pack", "tab_packs"),
]
ITEMS_Y = 0.2      # world y of the raised strips' items and rows
STRIP_UP, STRIP_DOWN = -0.404, -0.7
ROW_UP, ROW_DOWN = -0.17, -0.6


def page(name, children):
    axis, _, _, start = PAGES[name]
    return group(name, x=start if axis == "x" else 0.0, y=start if axis == "y" else 0.0, children=children)


def local(name, y):
    """A y given for the page's "in" place, made local to the page."""
    return y - PAGES[name][1] if PAGES[name][0] == "y" else y


def main_page():
    p = "MenuPage"
    return page(p, [
        gui("bg", T + "bg.png", 0.5, local(p, 0.5), 1280, 720, z=0, tag="bg"),
        gui("MenuTitle", T + "title.png", 0.5, local(p, 0.82), 424, 48),
        gui("PlaylvlBtn", T + "btn_play.png", 0.5, local(p, 0.55), 200, 70),
        gui("OptionBtn", T + "btn_options.png", 0.2, local(p, 0.3), 160, 56),
        gui("UserlvlBtn", T + "btn_userlevels.png", 0.5, local(p, 0.3), 200, 56),
        gui("DialyChallengeBtn", T + "btn_daily.png", 0.8, local(p, 0.3), 250, 56),
        label("DailyChallangeTimer", "Wait", 0.8, local(p, 0.2), 20),
    ])


def options_page():
    p = "SettingsPage"
    return page(p, [
        gui("OptionsPanel", T + "panel.png", 0.5, local(p, 0.17), 900, 230, z=0.5),
        gui("OptionsTitle", T + "title_options.png", 0.5, local(p, 0.3), 248, 48),
        gui("SetOptionBtn", T + "btn_back.png", 0.2, local(p, 0.15), 130, 56),
        gui("SettingsBtn", T + "btn_settings.png", 0.4, local(p, 0.15), 150, 56),
        gui("AchivmentBtn", T + "btn_achievements.png", 0.6, local(p, 0.15), 200, 56),
        gui("LeaderboardBtn", T + "btn_leaderboard.png", 0.8, local(p, 0.15), 200, 56),
    ])


def settings_page():
    p = "SettingsPageMorvane"
    return page(p, [
        gui("SettingsPanel", T + "panel.png", 0.5, local(p, 0.5), 700, 420, z=0.5),
        gui("SettingsTitle", T + "title_settings.png", 0.5, local(p, 0.75), 272, 48),
        gui("SettingsNote", T + "title_music.png", 0.5, local(p, 0.52), 496, 48),
        gui("backSettingsPage", T + "btn_back.png", 0.5, local(p, 0.3), 130, 56),
    ])


def level_page():
    p = "SelectLevelPage"
    tiles = []
    for n in range(1, 14):
        pg, slot = (n - 1) // 3, (n - 1) % 3
        x = TILE_SLOTS[slot] if n < 13 else 0.5
        tiles.append(gui(f"Level{n}", T + f"tile{n}.png", x - LEVEL_PAGE_X[pg], local(p, 0.5), 120, 120, z=2))
    dots = [gui(f"dots{d}", T + "dot.png", 0.4 + 0.05 * (d - 1), local(p, 0.15), 0, 0, z=2) for d in range(1, 6)]
    for d in dots:
        d["transform"]["scale"] = [0, 0, 1]
    return page(p, [
        gui("LevelsPanel", T + "panel.png", 0.5, local(p, 0.5), 1100, 560, z=0.5),
        gui("LevelsTitle", T + "title_levels.png", 0.5, local(p, 0.85), 344, 48),
        gui("backSelLevel", T + "btn_back.png", 0.1, local(p, 0.88), 130, 56),
        gui("nextSelLevel", T + "next.png", 0.93, local(p, 0.5), 72, 72),
        gui("prevSelLevel", T + "prev.png", 0.07, local(p, 0.5), 72, 72),
        group("allLevelsIn", x=LEVEL_PAGE_X[0], children=tiles),
        *dots,
    ]), dots


def user_page():
    p = "UserlvlPage"
    slots = [gui(f"Userslot{i + 1}", T + "slot.png", 0.25 + 0.25 * (i % 3), 0.58 - 0.25 * (i // 3), 180, 120)
             for i in range(6)]
    back = {"name": "UserBackCanvas", "layer": LAYER_UI, "components": [
        comp("RectTransform"), comp("Canvas", {"sortingOrder": 5}),
        comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})], "children": [
        {"name": "backUserlvl", "layer": LAYER_UI, "components": [
            comp("RectTransform", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                                   "anchoredPosition": [110, -60], "sizeDelta": [130, 56]}),
            comp("Image", {"sprite": {"sprite": T + "btn_back.png", "pixelsPerUnit": 100}}),
            comp("Button", {"onClick": [{"target": ref("/MenuRoot:Menu_Orlek"), "method": "Userlvlout"},
                                        {"target": ref("/MenuRoot:Menu_Orlek"), "method": "MenuUp"}]})]}]}
    return page(p, [
        gui("UserPanel", T + "panel.png", 0.5, 0.5, 1100, 600, z=0.5),
        gui("UserTitle", T + "title_userlevels.png", 0.5, 0.85, 296, 48),
        *slots,
        scene_object("sliderVertical", children=[back]),
    ])


def upgrade_page():
    p = "upgradePage"
    children = [gui("UpgradeTitle", T + "title_upgrade.png", 0.5, local(p, 0.93), 224, 48),
                gui("backUpgradePage", T + "btn_back.png", 0.08, local(p, 0.93), 130, 56)]
    for i, (word, strip, row, tab, prefix, picture) in enumerate(TABS):
        up = i == 0
        items = []
        for k in range(1, 10):
            pos, slot = (k - 1) // 3, (k - 1) % 3
            items.append(gui(f"{prefix}{k}", T + f"items/{prefix}{k}.png", ITEM_SLOTS[slot] - STRIP_X[pos],
                             ITEMS_Y - 0.3 - STRIP_UP, 80, 80, z=2))
        children.append(scene_object(strip, position=(STRIP_X[0], STRIP_UP if up else STRIP_DOWN, 0), children=items))
        children.append(scene_object(row, position=(0, ROW_UP if up else ROW_DOWN, 0), children=[
            gui(f"nextUpgrade{word}", T + "next.png", 0.9, ITEMS_Y - 0.3 - ROW_UP, 72, 72, z=2),
            gui(f"prevUpgrade{word}", T + "prev.png", 0.1, ITEMS_Y - 0.3 - ROW_UP, 72, 72, z=2)]))
        children.append(gui(f"tab{word}", T + f"{picture}.png", 0.3 + 0.15 * i, local(p, 0.82), 150, 56,
                            alpha=1 if up else 0.35))
    children.append(label("Earnedcash", "0", 0.1, local(p, 0.82), 24, colour=(1, 0.85, 0.2, 1), z=6))
    return page(p, children)


def shop_buttons():
    """Moved by the shop and the upgrade page to absolute places; above the screen at first."""
    return [gui("Buy", "textures/Available.png", 0.18, 1.5, 160, 56, z=3),
            label("Cost", "", 0.18, 1.5, 24, colour=(1, 0.85, 0.2, 1), z=4),
            gui("Bikedetails", "textures/BIKES/Bike1details.png", 0.18, 1.5, 256, 160, z=3),
            gui("upgradePlay", T + "btn_play.png", 0.88, 1.5, 160, 56, z=3)]


def theme_page():
    p = "SelectThemePage"
    themes = ["iceTheme", "nightTheme", "skyTheme", "fantasyTheme", "desertTheme"]
    children = [gui("ThemePanel", T + "panel.png", 0.5, local(p, 0.5), 1100, 600, z=0.5),
                gui("ThemeTitle", T + "title_theme.png", 0.5, local(p, 0.88), 320, 48),
                gui("backSelTheme", T + "btn_back.png", 0.1, local(p, 0.88), 130, 56)]
    for i, name in enumerate(themes):
        children.append(gui(name, T + f"{name}.png", 0.14 + 0.18 * i, local(p, 0.62), 160, 100))
    for i, metres in enumerate((250, 500, 1000)):
        children.append(gui(f"{metres}Mts", T + f"dist{metres}.png", 0.3 + 0.2 * i, local(p, 0.38), 140, 56))
    children.append(gui("enterNameSrart", T + "btn_start.png", 0.5, local(p, 0.2), 150, 56))
    return page(p, children)


def download_page():
    p = "DownloadlvPage"
    return page(p, [gui("DownloadPanel", T + "panel.png", 0.5, 0.5, 1000, 560, z=0.5),
                    gui("DownloadTitle", T + "title_download.png", 0.5, 0.85, 392, 48)])


def create_page():
    p = "CreatePage1"
    return page(p, [gui("CreatePanel", T + "panel.png", 0.5, 0.5, 1000, 560, z=0.5),
                    gui("CreateTitle", T + "title_create.png", 0.5, 0.85, 344, 48)])


def showroom():
    """The shop's bike (the classic bike's meshes without its bodies and controller) and the rider
    on it, whose helmet carries the outfit component."""
    bike = classic_bike()
    keep = {"body", "front fork", "front wheel", "rear fork", "rear wheel"}
    bike["children"] = [c for c in bike["children"] if c["name"] in keep]

    def strip(o):
        o.pop("layer", None)
        o.pop("tag", None)
        o["components"] = [c for c in o.get("components", []) if c["type"] in
                           ("MeshFilter", "MeshRenderer", "biketexturechange")]
        if not o["components"]:
            del o["components"]
        for c in o.get("children", []):
            strip(c)
    strip(bike)
    for wheel in bike["children"]:
        for part in wheel.get("children", []):
            if part["name"] == "tyre":  # the wheel faces the camera
                part["transform"]["rotation"] = [90, 0, 0]
    bike["name"] = "BikeBody"
    bike["transform"] = {"position": [1.2, 0.0636, 0]}

    def mesh(name, desc, material, pos, extra=()):
        return scene_object(name, position=pos, components=[
            comp("MeshFilter", {"mesh": desc}), comp("MeshRenderer", {"materials": [asset(material)]}), *extra])
    rider = scene_object("Rider", position=(-0.1, 1.1, 0), children=[
        mesh("jersey", {"builder": "box", "size": [0.24, 0.5, 0.32]}, "materials/rider/jacket.mat.json", (0.05, 0.25, 0)),
        mesh("pants", {"builder": "box", "size": [0.42, 0.15, 0.34]}, "materials/rider/pant.mat.json", (0.12, -0.05, 0)),
        mesh("Helmetobj", {"builder": "sphere", "radius": 0.14, "segments": 16, "rings": 10},
             "materials/rider/helmet.mat.json", (0.1, 0.64, 0),
             [comp("Helmetchange", {"Jersey": ref("/BikeBody/Rider/jersey"), "Paint": ref("/BikeBody/Rider/pants")})]),
        mesh("arms", {"builder": "box", "size": [0.36, 0.08, 0.5]}, "materials/rider/jacket.mat.json", (0.3, 0.35, 0))])
    bike["children"].append(rider)
    floor = scene_object("ShowroomFloor", position=(1.2, -0.05, 0), components=[
        comp("MeshFilter", {"mesh": {"builder": "cylinder", "radius": 1.6, "height": 0.1, "segments": 40}}),
        comp("MeshRenderer", {"materials": [asset("materials/classic/frame.mat.json")]})])
    return [bike, floor, scene_object("Bikeparticlepos", position=(1.2, 0.2, 0))]


def menu_scene():
    level, dots = level_page()
    upgrade = comp("UpgradePageNew", {f: ref(f"/MenuRoot/upgradePage/{name}") for f, name in (
        ("allBikesIn", "allBikesIn"), ("allHelmatsIn", "allHelmatsIn"), ("allJacketsIn", "allJacketsIn"),
        ("allpantsIn", "allpantsIn"), ("allPacksIn", "allPacksIn"), ("BikesAndBtns", "BikesAndBtns"),
        ("HelmatsAndBtns", "HelmatsAndBtns"), ("JacketsAndBtns", "JacketsAndBtns"), ("PantsAndBtns", "PantsAndBtns"),
        ("PacksAndBtns", "PacksAndBtns"))})
    for word, _, _, tab, _, _ in TABS:
        upgrade["fields"][tab] = ref(f"/MenuRoot/upgradePage/tab{word}:GuiTexture")
    pager = comp("SelectLevelNew", {"allLevelsIn": ref("/MenuRoot/SelectLevelPage/allLevelsIn"),
                                    **{f"dots{d}": ref(f"/MenuRoot/SelectLevelPage/dots{d}:GuiTexture")
                                       for d in range(1, 6)}})
    theme = comp("SelectLevelTheme", {
        "selectedTex": [asset(T + f"dist{m}_lit.png") for m in (250, 500, 1000)],
        "resetTex": [asset(T + f"dist{m}.png") for m in (250, 500, 1000)]})
    popup = scene_object("DialyChallengepopup", position=(0.5, 0.5, 7), scale=(0, 0, 1), components=[
        comp("GuiTexture", {"texture": asset(T + "popup.png")})])
    # The countdown label rides on the pop-up's play button, 70 pixels above it.
    countdown = label("CountDowntimer", "", 0, 0, 20, z=1)
    countdown["components"][0]["fields"]["pixelOffset"] = [0, 70]
    root = scene_object("MenuRoot", components=[
        comp("AudioSource", {"clip": asset("audio/classic/music_menu.wav"), "loop": True, "volume": 0.5,
                             "playOnAwake": False}),
        comp("Menu_Orlek", {"moreCoins": {"fontSize": 20, "alignment": "MiddleCenter",
                                          "normal": {"textColor": [1, 0.85, 0.2, 1], "backgroundColor": [0.06, 0.08, 0.12, 0.7]}}}),
        comp("MenuBtns"), comp("Menu"), comp("SettingsBtns"), comp("SettingsPageNew"), upgrade, pager, theme], children=[
        main_page(), options_page(), settings_page(), level, user_page(), upgrade_page(), theme_page(),
        download_page(), create_page(),
        gui_slider("sliderHorizontal", -5.9), gui_slider("slidercreateHorizontal", -10.105),
        gui("Downloadblurbg", T + "cover_blur.png", 0.5, 0.5, 1280, 720, z=0.2, alpha=0),
        gui("Creteblurbg", T + "cover_blur.png", 0.5, 0.5, 1280, 720, z=0.2, alpha=0),
        popup,
        gui("DialychallengePlaylvlBtn", T + "btn_play.png", 0.5, -0.3083245, 160, 56, z=8, children=[countdown]),
        gui("dailypopupclose", T + "btn_close.png", 0.5, -0.2450356, 130, 56, z=8),
        *shop_buttons(),
        gui("userblack", T + "cover_black.png", 0.5, 0.5, 1280, 720, z=9, tag="bg"),
        gui("startblack", T + "cover_black.png", 0.5, 0.5, 1280, 720, z=10, tag="bg"),
    ])
    # The countdown keeps its own object across scene loads.
    objects = [camera(position=(0, 0.9, -8)), light(), root, scene_object("Countdown", components=[comp("timers", {"startime": True})]), *showroom()]
    return {"format": 1, "renderSettings": {"ambientSkyColor": [0.55, 0.55, 0.6, 1]}, "objects": objects}


def gui_slider(name, y):
    return gui(name, T + "slider.png", 0.5, y, 300, 24, z=2)


def splash_scene():
    posts = []
    for n in range(1, 14):
        x = -6 + (n - 1)
        posts.append(scene_object(f"Level{n}", position=(x, 0.5, 0), components=[
            comp("MeshFilter", {"mesh": {"builder": "box", "size": [0.7, 1, 0.3]}}),
            comp("MeshRenderer", {"materials": [asset("materials/classic/frame.mat.json")]}),
            comp("BoxCollider", {"size": [0.7, 1, 0.3]})], children=[
            scene_object("number", position=(0, 0.1, -0.2), components=[comp("TextMesh", {
                "text": str(n), "font": "DejaVu Sans Bold", "fontSize": 64, "characterSize": 0.08,
                "anchor": "MiddleCenter", "alignment": "Center", "color": [1, 0.85, 0.2, 1]})])]))
    cam = camera(position=(0, 2, -10), extra=[comp("Gotolevel", {"Cam": ref("/Main Camera:Camera")})])
    cam["transform"]["rotation"] = [8, 0, 0]
    splash = scene_object("Splash", components=[
        comp("AudioSource", {"clip": asset("audio/classic/splash.wav"), "loop": False, "volume": 0.8,
                             "playOnAwake": False}),
        comp("Premenu")])
    title = scene_object("Title", position=(0.5, 0.7, 1), scale=(0, 0, 1), components=[
        comp("GuiTexture", {"texture": asset(T + "title.png"), "pixelInset": [-318, -36, 636, 72],
                            "color": [1, 1, 1, 0]})])
    return {"format": 1, "renderSettings": {"ambientSkyColor": [0.5, 0.5, 0.55, 1]},
            "objects": [cam, light(), splash, title, *posts]}


def loading_scene():
    spinner = scene_object("Spinner", position=(0, 0.3, 0), components=[
        comp("MeshFilter", {"mesh": {"builder": "box", "size": [0.5, 0.5, 0.1]}}),
        comp("MeshRenderer", {"materials": [asset("materials/classic/frame.mat.json")]}),
        comp("loadRotater", {"loadingTxt": ref("/LoadingText:TextMesh")})])
    text = scene_object("LoadingText", position=(0, -0.5, 0), components=[comp("TextMesh", {
        "text": "Loading.", "font": "DejaVu Sans Bold", "fontSize": 64, "characterSize": 0.06,
        "anchor": "MiddleCenter", "alignment": "Center", "color": [1, 1, 1, 1]})])
    title = scene_object("Title", position=(0.5, 0.8, 1), scale=(0, 0, 1), components=[
        comp("GuiTexture", {"texture": asset(T + "loading_title.png"), "pixelInset": [-100, -24, 200, 48]})])
    cam = camera(position=(0, 0, -5))
    cam["components"][0]["fields"]["backgroundColor"] = [0.08, 0.1, 0.16, 1]
    return {"format": 1, "objects": [cam, light(), title, spinner, text,
                                      scene_object("Starter", components=[comp("ClassicLoading")])]}


def chapters_scene():
    icons = []
    for c in range(1, 17):
        icons.append(scene_object(f"icon{c}", position=(0, 0, 1), scale=(0, 0, 1), components=[
            comp("GuiTexture", {"texture": asset(T + f"chapter{c}.png")})]))
        if c > 1:
            icons.append(scene_object(f"lock{c}", position=(0, 0, 2), scale=(0, 0, 1), components=[
                comp("GuiTexture", {"texture": asset(T + "lock.png")})]))
    return {"format": 1, "objects": [
        camera(), gui_full("bg", T + "bg.png", tag="bg"),
        scene_object("ChaptersTitle", position=(0.5, 0.9, 1), scale=(0, 0, 1), components=[
            comp("GuiTexture", {"texture": asset(T + "title_chapters.png"), "pixelInset": [-124, -24, 248, 48]})]),
        scene_object("sliderpage", position=(-0.013, 0, 0)),
        *icons,
        scene_object("Carousel", components=[comp("Chapterselection", {"sliderpage": ref("/sliderpage")})])]}


def helix():
    def emitter(name, x, colour):
        return scene_object(name, position=(x, 0, 0), components=[comp("ParticleSystem", {
            "main": {"duration": 2, "loop": True, "startLifetime": 1.2, "startSpeed": 0.9, "startSize": 0.12,
                     "startColor": colour, "gravityModifier": -0.02, "simulationSpace": "World",
                     "playOnAwake": True, "maxParticles": 120},
            "emission": {"rateOverTime": 60},
            "shape": {"shapeType": "Cone", "angle": 2, "radius": 0.02},
            "overLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0],
                             "startSize": 1, "endSize": 0.3}})])
    # The emitters point up (+z turned to +y) and circle the axis, so their trails wind upward.
    spinner = scene_object("Turn", rotation=(-90, 0, 0), children=[
        emitter("Strand1", 0.45, [0.3, 1, 0.5, 1]), emitter("Strand2", -0.45, [1, 0.9, 0.3, 1])])
    spinner["components"] = [comp("Rotate", {"_myAxis": "z", "speed": 540})]
    return {"format": 1, "root": scene_object("HelixHealing", children=[spinner])}


def main(argv):
    out = genlib.Output()
    out.json("scenes/ClassicSplash.json", splash_scene())
    out.json("scenes/Menu.json", menu_scene())
    out.json("scenes/Loading.json", loading_scene())
    out.json("scenes/Chapters.json", chapters_scene())
    out.json("prefabs/HelixHealing.json", helix())
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
