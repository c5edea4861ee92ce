#!/usr/bin/env python3
"""Writes the showroom of the menu scene: the upgrade page with its catalogue, the showroom bike
with the ten bike models and riders, the camera poses, the scenery and the upgrade effect.

    python3 tools/make_showroom.py [--check | --list]

Output (all under assets/):
  prefabs/menu/Showroom.json   the showroom, one prefab for the menu scene to place at the
                               identity transform
  materials/showroom/*.mat.json

The menu scene wires what lives outside the prefab: on "UpgradePage:UpgradePage_Veltrano" the
level selection (`lvlSelctionScript`), the main page (`menuScriptRef`) and the loading page
(`_gLoadingPage`). The page moves the scene's main camera (tag "MainCamera"); the drag rotator on
"BIKE OBJECT" casts through that camera unless the scene gives it another in `Cam`.

The bike models come from tools/make_bike_prefabs.py (prefabs/bikes/ShowroomBike<n>.json), the
outfit textures from tools/make_ride_textures.py and the pictures from tools/make_ui_textures.py
(textures/ui/showroom/).

Axes: the bike faces +x, the menu camera's rest pose is (0, 2, 0) looking along +z; the bike
stands 7 m in front of it.
"""
import math
import sys

import genlib
from scenelib import scene_object

LAYER_UI = 5
ROOT = "/Showroom"
PAGE = ROOT + "/UpgradePage"
BIKE = ROOT + "/BIKE OBJECT"

CATEGORIES = [("Bike", "bike"), ("Jersey", "jersey"), ("Helmet", "helmet"), ("Pants", "pants"), ("Pack", "pack")]
ITEMS = 10
BIKE_SPOT = (0.0, 0.07, 7.0)  # the bike's resting place; the page lifts it to y = 0.8
STAGE_TOP = 0.8
FONT = "DejaVu Sans Bold"


# ---- document helpers ---------------------------------------------------------------------------

def r3(v):
    return [round(float(x), 4) for x in v]


def ref(path):
    return {"ref": path}


def asset(path):
    return {"asset": path}


def comp(kind, fields=None, enabled=None):
    c = {"type": kind}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, layer=None):
    return scene_object(name, layer=layer, active=active, position=pos, rotation=rot, scale=scale, components=comps,
                        children=children, rounding=lambda x: round(float(x), 4))


def mat(name):
    return asset(f"materials/showroom/{name}.mat.json")


def mesh(name, desc, material, pos=(0, 0, 0), rot=None, scale=None):
    return obj(name, pos, rot, scale, comps=[comp("MeshFilter", {"mesh": desc}),
                                             comp("MeshRenderer", {"materials": [mat(material)]})])


def box(size):
    return {"builder": "box", "size": r3(size)}


def cyl(radius, height, segments=48):
    return {"builder": "cylinder", "radius": radius, "height": height, "segments": segments}


def quad(size):
    return {"builder": "quad", "size": r3(size)}


# ---- canvas helpers -----------------------------------------------------------------------------

def rect(anchor, pos, size, pivot=None):
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                  "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos),
                                  "sizeDelta": list(size)})


def stretch():
    return comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})


def ui(name, components, children=None, active=None):
    return obj(name, comps=components, children=children, active=active, layer=LAYER_UI)


def text(t, size, colour=(1, 1, 1, 1), align="MiddleCenter"):
    return comp("Text", {"text": t, "font": FONT, "fontSize": size, "color": list(colour), "alignment": align,
                         "raycastTarget": False, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"})


def image(picture, colour=(1, 1, 1, 1), raycast=True):
    fields = {"sprite": asset(f"textures/ui/{picture}"), "color": list(colour)}
    if not raycast:
        fields["raycastTarget"] = False
    return comp("Image", fields)


def calls(*entries):
    """Button bindings: (method, args...) on the page's catalogue or page component."""
    out = []
    for target, method, *args in entries:
        e = {"target": ref(target), "method": method}
        if args:
            e["args"] = list(args)
        out.append(e)
    return out


def button(name, anchor, pos, size, picture, colour, bindings, children=None, colors=None):
    fields = {"onClick": bindings}
    if colors:
        fields["colors"] = colors
    return ui(name, [rect(anchor, pos, size), image(picture, colour), comp("Button", fields)], children)


def tints(normal, disabled):
    """Button tints: the chosen category and item are the non-interactable ones, so the disabled
    tint marks the choice."""
    n = list(normal)
    return {"normalColor": n, "highlightedColor": [min(1, c * 1.15) for c in n[:3]] + [n[3]],
            "pressedColor": [c * 0.8 for c in n[:3]] + [n[3]], "disabledColor": list(disabled)}


CATALOGUE = PAGE + ":UpgradeController_QX"
PAGE_SCRIPT = PAGE + ":UpgradePage_Veltrano"

PANEL = (0.09, 0.11, 0.17, 0.78)
ACCENT = (1.0, 0.78, 0.16, 1)
CATEGORY_TINT = (0.16, 0.22, 0.36, 0.92)
CATEGORY_CHOSEN = (0.95, 0.62, 0.1, 1)
ITEM_TINT = (0.72, 0.74, 0.8, 1)


# ---- the upgrade page ---------------------------------------------------------------------------

def category_bar():
    """A column on the left, clear of the menu's title band at the top and its coin counter."""
    buttons = []
    for i, (name, icon) in enumerate(CATEGORIES):
        y = (2 - i) * 86
        buttons.append(button(
            f"Btn_{name}", (0.5, 0.5), (0, y), (140, 76), "showroom/button.png", (1, 1, 1, 1),
            calls((CATALOGUE, "SelectCategory", name)), colors=tints(CATEGORY_TINT, CATEGORY_CHOSEN),
            children=[ui("Icon", [rect((0.5, 0.5), (0, 9), (44, 44)), image(f"showroom/cat_{icon}.png", raycast=False)]),
                      ui("Label", [rect((0.5, 0.5), (0, -24), (130, 22)), text(name.upper(), 16)])]))
    return ui("CategoryBar", [rect((0, 0.5), (95, 20), (150, 430))], buttons)


def item_strip():
    items = []
    for i in range(ITEMS):
        n = i + 1
        items.append(ui(f"Item{n}", [
            rect((0, 0.5), (60 + i * 108, 0), (96, 96)), image(f"showroom/item_pack_{n}.png"),
            comp("Button", {"onClick": calls((CATALOGUE, "chooseItem", n), (CATALOGUE, "SetCurrentButton", n)),
                            "colors": tints(ITEM_TINT, (1, 1, 1, 1))})],
            [ui("Number", [rect((1, 0), (-16, 14), (30, 22)), text(str(n), 15, (1, 1, 1, 0.85))])]))
    content_width = 12 + ITEMS * 108
    content = ui("Content", [comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                                     "anchoredPosition": [0, 0], "sizeDelta": [content_width, 0]})],
                 items)
    viewport = ui("Viewport", [stretch(), comp("RectMask2D")], [content])
    bar = ui("Scrollbar", [
        rect((0.5, 0), (0, 8), (760, 12)), image("panel.png", (1, 1, 1, 0.18)),
        comp("Scrollbar", {"handleRect": ref(PAGE + "/ItemStrip/Scrollbar/Handle:RectTransform"),
                           "direction": "LeftToRight"})],
        [ui("Handle", [stretch(), image("panel.png", (1, 1, 1, 0.75))])])
    strip_view = ui("Items", [
        rect((0.5, 0.5), (0, 10), (760, 108)),
        comp("ScrollRect", {"content": ref(PAGE + "/ItemStrip/Items/Viewport/Content:RectTransform"),
                            "viewport": ref(PAGE + "/ItemStrip/Items/Viewport:RectTransform"),
                            "horizontal": True, "vertical": False, "movementType": "Clamped",
                            "horizontalScrollbar": ref(PAGE + "/ItemStrip/Scrollbar:Scrollbar")})],
        [viewport])
    prev_btn = button("PrevBtn", (0.5, 0.5), (-430, 10), (72, 72), "showroom/arrow_left.png", (1, 1, 1, 1),
                      calls((CATALOGUE, "PrevItem")))
    next_btn = button("NxtBtn", (0.5, 0.5), (430, 10), (72, 72), "showroom/arrow_right.png", (1, 1, 1, 1),
                      calls((CATALOGUE, "NextItem")))
    return ui("ItemStrip", [rect((0.5, 0), (0, 78), (960, 140)), image("panel.png", PANEL)],
              [strip_view, bar, prev_btn, next_btn])


def details_panel():
    rows = []
    for j, label in enumerate(("SPEED", "ACCELERATION", "HANDLING")):
        y = 28 - j * 54
        rows.append(ui(f"Spec{j + 1}", [rect((0.5, 0.5), (0, y), (260, 50))], [
            ui("Label", [rect((0, 1), (0, -2), (260, 20), (0, 1)), text(label, 15, (0.8, 0.85, 0.95, 1), "UpperLeft")]),
            ui("Bar", [rect((0, 0), (0, 2), (200, 28), (0, 0)), image("showroom/spec_0.png", raycast=False)])]))
    name = ui("Name", [rect((0.5, 1), (0, -26), (270, 36)), text("Stingray VZR", 24, ACCENT)])
    return ui("BikeDetails", [rect((1, 0.5), (-170, 70), (300, 230)), image("panel.png", PANEL, raycast=False)],
              [name] + rows)


def price_and_play():
    coin = ui("Coin", [rect((0, 0.5), (34, 0), (40, 40)), image("coin.png", raycast=False)])
    price = ui("Price", [rect((0, 0.5), (60, 0), (120, 40), (0, 0.5)), text("", 22, ACCENT, "MiddleLeft")])
    buy = button("BuyButton", (1, 0.5), (-58, 0), (104, 44), "showroom/button.png", (1.0, 0.58, 0.0, 1),
                 calls((CATALOGUE, "showBuyAlert")),
                 [ui("Label", [rect((0.5, 0.5), (0, 0), (104, 40)), text("UNLOCK", 17)])])
    price_panel = ui("PricePanel", [rect((1, 0.5), (-170, -92), (300, 64)), image("panel.png", PANEL, raycast=False)],
                     [coin, price, buy])
    play = button("PlayButton", (1, 0), (-170, 178), (240, 88), "showroom/play.png", (1, 1, 1, 1),
                  calls((PAGE_SCRIPT, "GotoLevel")),
                  [ui("Price2", [rect((0.5, 0.5), (30, 0), (150, 40)), text("", 26, (1, 1, 1, 1), "MiddleLeft")])])
    back = button("BackButton", (0, 0), (76, 78), (72, 72), "showroom/arrow_left.png", (1, 1, 1, 1),
                  calls((PAGE_SCRIPT, "OpenLvlSelection")))
    return price_panel, play, back


def popup(name, title, body, buttons):
    shade = ui("Shade", [stretch(), image("panel.png", (0, 0, 0, 0.55))])
    box_ = ui("Box", [rect((0.5, 0.5), (0, 0), (560, 320)), image("showroom/popup.png", (0.1, 0.13, 0.2, 0.97))], [
        ui("Title", [rect((0.5, 1), (0, -52), (520, 50)), text(title, 32, ACCENT)]),
        ui("Body", [rect((0.5, 0.5), (0, 12), (500, 80)), text(body, 22, (0.9, 0.92, 1, 1))])] + buttons)
    return ui(name, [stretch()], [shade, box_], active=False)


def popups():
    yes = button("Yes", (0.5, 0), (-110, 60), (180, 64), "showroom/button.png", (0.2, 0.78, 0.35, 1),
                 calls((CATALOGUE, "BuyItemYes")), [ui("Label", [rect((0.5, 0.5), (0, 0), (180, 60)), text("YES", 26)])])
    no = button("No", (0.5, 0), (110, 60), (180, 64), "showroom/button.png", (0.85, 0.25, 0.25, 1),
                calls((CATALOGUE, "BuyItemNo")), [ui("Label", [rect((0.5, 0.5), (0, 0), (180, 60)), text("NO", 26)])])
    buy = popup("BuyAlert", "UNLOCK", "Unlock this item with your coins?", [yes, no])
    ok = button("Close", (0.5, 0), (0, 60), (200, 64), "showroom/button.png", (0.2, 0.55, 0.95, 1),
                calls((CATALOGUE, "CloseSharepop")), [ui("Label", [rect((0.5, 0.5), (0, 0), (200, 60)), text("OK", 26)])])
    share = popup("CoinSharePop", "FREE COINS", "Share the game with your friends\nand earn coins!", [ok])
    return buy, share


def upgrade_page():
    price_panel, play, back = price_and_play()
    buy, share = popups()
    catalogue = comp("UpgradeController_QX", {
        "bikeUpgradeRef": ref(BIKE + "/Bikes:BikeUpgrade_Menu"),
        "upgradePageRef": ref(PAGE_SCRIPT),
        "buttons": [ref(f"{PAGE}/CategoryBar/Btn_{name}:Button") for name, _ in CATEGORIES],
        "typeButtons": [ref(f"{PAGE}/ItemStrip/Items/Viewport/Content/Item{n}:Button") for n in range(1, ITEMS + 1)],
        "playButton": ref(PAGE + "/PlayButton:Button"),
        "Btn_Play": ref(PAGE + "/PlayButton:Button"),
        "plyButtonsSkins": [asset("textures/ui/showroom/play.png"), asset("textures/ui/showroom/play_locked.png")],
        "itemPriceTxt": ref(PAGE + "/PricePanel/Price:Text"),
        "itemPriceTxt2": ref(PAGE + "/PlayButton/Price2:Text"),
        "bikeDetails": ref(PAGE + "/BikeDetails"),
        "coinImg": ref(PAGE + "/PricePanel"),
        "BuyAlert": ref(PAGE + "/BuyAlert"),
        "specsArray": [ref(f"{PAGE}/BikeDetails/Spec{j}/Bar:Image") for j in (1, 2, 3)],
        "specsSkins": [asset(f"textures/ui/showroom/spec_{k}.png") for k in range(5)],
        "_NameTxt": ref(PAGE + "/BikeDetails/Name:Text"),
        "scroll": ref(PAGE + "/ItemStrip/Scrollbar:Scrollbar"),
        "buttonSkins": [{"skins": [asset(f"textures/ui/showroom/item_{icon}_{n}.png") for n in range(1, ITEMS + 1)]}
                        for _, icon in CATEGORIES],
        "coinshare_pop": ref(PAGE + "/CoinSharePop"),
        "priceDetailsList": [{"price": []} for _ in CATEGORIES],
        "nxtBtn": ref(PAGE + "/ItemStrip/NxtBtn"),
        "PrevBtn": ref(PAGE + "/ItemStrip/PrevBtn"),
    })
    page = comp("UpgradePage_Veltrano", {
        "upgradeCtrScriptRef": ref(CATALOGUE),
        "objectsType1": [ref(PAGE + "/CategoryBar"), ref(PAGE + "/BackButton")],
        "objectsType2": [ref(PAGE + "/ItemStrip"), ref(PAGE + "/PlayButton")],
        "upgradeCamPos": ref(ROOT + "/CameraPoses/UpgradeCamPos:Transform"),
        "trouserCamPos": ref(ROOT + "/CameraPoses/TrouserCamPos:Transform"),
        "pantCamPos": ref(ROOT + "/CameraPoses/PantCamPos:Transform"),
        "helmetPos": ref(ROOT + "/CameraPoses/HelmetPos:Transform"),
        "bikeObjectRef": ref(BIKE),
        "set1": ref(ROOT + "/set1"), "set2": ref(ROOT + "/set2"), "set3": ref(ROOT + "/set3"),
        "bikeUpgradeEffect": ref(ROOT + "/UpgradeEffect"),
        "val": 150,
    })
    # The catalogue comes first, so that it is created with the scene even though the page switches
    # its object off at once.
    components = [comp("Canvas", {"sortingOrder": 10}),
                  comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}),
                  catalogue, page]
    # The pack category is the one the page opens on, so its item pictures are the first ones.
    return ui("UpgradePage", components,
              [category_bar(), back, details_panel(), price_panel, item_strip(), play, buy, share])


# ---- the showroom bike --------------------------------------------------------------------------

def bike_object():
    models = [{"prefab": f"prefabs/bikes/ShowroomBike{n}.json", "name": f"Bike{n}",
               "transform": {"position": [0, 0.38, 0]}, "active": n == 1} for n in range(1, ITEMS + 1)]
    holder = obj("Bikes", comps=[comp("BikeUpgrade_Menu", {
        "bikes": [ref(f"{BIKE}/Bikes/Bike{n}") for n in range(1, ITEMS + 1)],
        "helmets": [asset(f"textures/outfits/Helmet{n}.png") for n in range(1, ITEMS + 1)],
        "jackets": [asset(f"textures/outfits/Jacket{n}.png") for n in range(1, ITEMS + 1)],
        "pants": [asset(f"textures/outfits/Pant{n}.png") for n in range(1, ITEMS + 1)]})], children=models)
    return obj("BIKE OBJECT", BIKE_SPOT, comps=[
        # Bike and rider, wheels on the object's floor.
        comp("BoxCollider", {"center": [0, 0.95, 0], "size": [2.3, 1.9, 0.9]}),
        comp("ObjectOrbitRotator", {"CamPoint": ref(BIKE)}, enabled=False)], children=[holder])


# ---- camera poses -------------------------------------------------------------------------------

def look_at(eye, target):
    """Euler angles (degrees: pitch about x, yaw about y) of a camera at eye looking at target."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0)


def camera_poses():
    x, _, z = BIKE_SPOT
    y = STAGE_TOP

    def pose(name, eye, target):
        eye = (x + eye[0], y + eye[1], z + eye[2])
        target = (x + target[0], y + target[1], z + target[2])
        return obj(name, eye, look_at(eye, target))

    # Seen from the front-left, a little from above; the bike sits left of the page's panels.
    return obj("CameraPoses", children=[
        pose("UpgradeCamPos", (-1.2, 1.2, -4.6), (0.75, 0.85, 0)),
        pose("TrouserCamPos", (-0.9, 1.55, -2.5), (0.05, 1.3, 0)),  # the jersey
        pose("PantCamPos", (-0.75, 0.95, -2.1), (0.1, 0.72, 0)),
        pose("HelmetPos", (-0.45, 1.95, -1.35), (0.2, 1.7, 0)),
    ])


# ---- scenery ------------------------------------------------------------------------------------

def set1():
    """The bike's place while the other pages are shown: a round plinth on the menu's own ground."""
    x, _, z = BIKE_SPOT
    return obj("set1", children=[
        mesh("Plinth", cyl(1.9, 0.07), "plinth", (x, 0.035, z)),
        mesh("PlinthRim", cyl(1.95, 0.05), "light_strip", (x, 0.02, z)),
    ])


def set2():
    """The turntable the bike stands on while the page is open."""
    x, _, z = BIKE_SPOT
    return obj("set2", active=False, children=[
        mesh("Turntable", cyl(1.8, STAGE_TOP - 0.04), "turntable", (x, (STAGE_TOP - 0.04) / 2, z)),
        mesh("TurntableTop", cyl(1.75, 0.04), "turntable_top", (x, STAGE_TOP - 0.02, z)),
        mesh("GlowRing", cyl(1.86, 0.06), "light_strip", (x, STAGE_TOP - 0.12, z)),
        mesh("Base", cyl(2.3, 0.1), "plinth", (x, 0.05, z)),
        obj("KeyLight", (x - 2.5, 4.5, z - 3), comps=[comp("Light", {"type": "Point", "color": [1, 0.95, 0.85, 1],
                                                                      "intensity": 1.6, "range": 12})]),
        obj("RimLight", (x + 3, 3.5, z + 2.5), comps=[comp("Light", {"type": "Point", "color": [0.45, 0.7, 1, 1],
                                                                      "intensity": 1.2, "range": 10})]),
    ])


def set3():
    """The showroom hall behind the turntable."""
    x, _, z = BIKE_SPOT
    parts = [
        # A little above the menu's own ground and track, which run through the hall.
        mesh("Floor", box((26, 0.1, 20)), "floor", (x, 0.0, z + 3)),
        mesh("BackWall", box((26, 9, 0.3)), "wall", (x, 4.5, z + 7)),
        mesh("LeftWall", box((0.3, 9, 20)), "wall", (x - 10, 4.5, z + 3)),
        mesh("RightWall", box((0.3, 9, 20)), "wall", (x + 10, 4.5, z + 3)),
        mesh("Ceiling", box((26, 0.3, 20)), "ceiling", (x, 8.5, z + 3)),
    ]
    for i, px in enumerate((-6, -2, 2, 6)):
        parts.append(mesh(f"WallStrip{i + 1}", box((0.25, 6.5, 0.05)), "light_strip", (x + px, 4.2, z + 6.83)))
    parts.append(mesh("FloorStrip", box((20, 0.02, 0.2)), "light_strip", (x, 0.06, z + 6.5)))
    for i, px in enumerate((-7.5, 7.5)):
        parts.append(mesh(f"Banner{i + 1}", box((2.6, 3.6, 0.06)), "banner", (x + px, 4.6, z + 6.8)))
    return obj("set3", active=False, children=parts)


def effect():
    x, _, z = BIKE_SPOT
    return obj("UpgradeEffect", (x, STAGE_TOP, z), (-90, 0, 0), active=False, comps=[comp("ParticleSystem", {
        "main": {"duration": 1, "loop": True, "startLifetime": 0.9, "startSpeed": 2.2, "startSize": 0.12,
                 "startColor": [0.55, 0.85, 1, 1], "gravityModifier": -0.1, "simulationSpace": "World",
                 "playOnAwake": True, "maxParticles": 200},
        "emission": {"rateOverTime": 160},
        "shape": {"shapeType": "Cone", "angle": 8, "radius": 1.7},
        "overLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 0.9, 0.4, 0],
                         "startSize": 1, "endSize": 0.3}})])


MATERIALS = {
    "plinth": {"color": [0.16, 0.17, 0.2, 1]},
    "turntable": {"color": [0.12, 0.13, 0.16, 1]},
    "turntable_top": {"color": [0.32, 0.34, 0.39, 1]},
    "light_strip": {"shader": "Unlit", "color": [0.35, 0.8, 1, 1]},
    "floor": {"color": [0.2, 0.21, 0.25, 1]},
    "wall": {"color": [0.33, 0.36, 0.43, 1]},
    "ceiling": {"color": [0.12, 0.13, 0.15, 1]},
    "banner": {"shader": "Unlit", "color": [0.95, 0.62, 0.12, 1]},
}


def showroom():
    return obj("Showroom", children=[upgrade_page(), bike_object(), camera_poses(), set1(), set2(), set3(),
                                     effect()])


def main(argv):
    out = genlib.Output()
    for name, fields in MATERIALS.items():
        out.json(f"materials/showroom/{name}.mat.json", dict({"shader": "Standard"}, **fields))
    out.json("prefabs/menu/Showroom.json", {"format": 1, "root": showroom()})
    out.owns("materials/showroom", "*.json")
    out.owns("prefabs/menu", "Showroom*.json")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
