#!/usr/bin/env python3
"""Writes the pages of the level scene "Game_Main" as prefab files in assets/prefabs/pages/:

    python3 tools/make_level_pages.py [--check | --list]

  LevelCompletePage.json  the level-complete page (summary texts, badge, share toggle, three buttons)
  LevelFailPage.json      the canvas fail page (caption, home and retry)
  PausePage.json          the pause page (resume, replay, home, give up)
  SkipLevelPage.json      the skip pop-up (pays 10000 coins for the next level)
  FailPage3D.json         the 3D fail page with its own camera and the skip button over it
  PauseButton.json        the level's pause button (the P key and the gamepad's Start press it)
  WatchVideoUpgradePopup.json  the pop-up offering a bike for a rewarded video (its pictures come
                          from tools/make_bike_pictures.py)

The pages refer to each other and to the game controller; those references are scene paths, so
they are overrides of the instances that `scene_instances()` lists for tools/make_game_main.py.
`CONTROLLER_FIELDS` are the game controller's fields that point into the pages. The pictures come
from tools/make_ui_textures.py, the fail sound from tools/make_sounds.py.
"""
import sys

import genlib
from scenelib import LAYER_UI, asset, comp, instance, prefab_doc, ref

OUT = "prefabs/pages"
LAYER_FAIL_PAGE = 14  # "FailPage" in assets/config/project.json: drawn and hit only by its camera
FAIL_PAGE_AT = [-2000, 0, -2000]  # world y 0 (its tweens use world y), away from the levels
BOLD = "DejaVu Sans Bold"


def call(target, method, args=None):
    c = {"target": ref(target), "method": method}
    if args is not None:
        c["args"] = args
    return c


def tex(name):
    return asset("textures/ui/%s.png" % name)


def bike_picture(n):  # written by tools/make_bike_pictures.py
    return asset("textures/bikepictures/bike_%d.png" % n)


# ---- canvas pieces ----------------------------------------------------------------------------------

def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                      "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


def ui(name, components, children=None, active=None):
    o = {"name": name, "layer": LAYER_UI}
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, pos, size, t, font_size, colour=(1, 1, 1, 1), align="MiddleCenter", active=None):
    return ui(name, [rect(pos, size),
                     comp("Text", {"text": t, "font": BOLD, "fontSize": font_size, "color": list(colour),
                                   "alignment": align, "raycastTarget": False,
                                   "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"})],
              active=active)


def image(name, pos, size, picture, colour=(1, 1, 1, 1), raycast=False, children=None, active=None):
    """`picture`: a name under textures/ui/, or an asset field made elsewhere."""
    sprite = tex(picture) if isinstance(picture, str) else picture
    return ui(name, [rect(pos, size), comp("Image", {"sprite": sprite, "color": list(colour),
                                                     "raycastTarget": raycast})],
              children, active)


def dim(name="Dim"):
    # Covers the screen and takes the taps meant for what lies beneath the page.
    return ui(name, [rect(None, None, stretch=True), comp("Image", {"color": [0, 0, 0, 0.55]})])


def button(name, pos, size, colour, icon, text, calls, anchor=(0.5, 0.5), pivot=(0.5, 0.5), font_size=30):
    w, h = size
    children = [image("Icon", [-w / 2 + h / 2 + 4, 0], [h * 0.55, h * 0.55], "icon_" + icon)]
    if text:
        children.append(label("Label", [h * 0.3, 0], [w - h, h], text, font_size))
    return ui(name, [rect(pos, size, anchor, pivot),
                     comp("Image", {"sprite": tex("page_button"), "color": list(colour)}),
                     comp("Button", {"onClick": calls})], children)


def canvas_page(name, sorting_order, page_component, children, active=False):
    o = {"name": name, "layer": LAYER_UI, "active": active,
         "components": [comp("Canvas", {"sortingOrder": sorting_order}),
                        comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}),
                        page_component],
         "children": children}
    return o


GREEN = (0.3, 0.76, 0.36, 1)
ORANGE = (0.96, 0.6, 0.16, 1)
BLUE = (0.26, 0.52, 0.92, 1)
RED = (0.86, 0.26, 0.24, 1)
PURPLE = (0.62, 0.36, 0.9, 1)
GREY = (0.55, 0.58, 0.64, 1)
GOLD = (1, 0.85, 0.25, 1)


# ---- level-complete page ------------------------------------------------------------------------------

def level_complete_page():
    p = "/LevelCompletePage"
    page = comp("LevelComplte_Veltrano", {
        "objectsType1": [ref(p + "/Panel")],
        # 2: the cash line, hidden for a daily challenge; 5: a note whose text is cleared.
        "objectsType2": [ref(p + "/LevelScore"), ref(p + "/TotalScore"), ref(p + "/CashReward"),
                         ref(p + "/Divider"), ref(p + "/ShareToggle"), ref(p + "/Note")],
        "objectsType3": [ref(p + "/LC_Replay"), ref(p + "/LC_Home"), ref(p + "/LC_Next")],
        # The engine's fades leave canvas graphics alone: nothing on this page fades.
        "objectsType4": [],
        "objectsType5": [ref(p + "/Title")],
        "objectsType6": [ref(p + "/Badge"), ref(p + "/BadgeText")],
        "val": 200,
        "dailyChallangeObject": ref(p + "/DailyChallengeReward"),
        "textToShow": ref(p + "/BadgeText:Text"),
        "BadgeNames": ["Good Job!", "Exciting Drive!", "You did it!"],
        "canShare": ref(p + "/ShareToggle:Toggle")})
    share = ui("ShareToggle", [rect([0, -88], [300, 56]), comp("Toggle", {
        "isOn": False, "graphic": ref("Box/Check:Image"), "targetGraphic": ref("Box:Image")})], [
        image("Box", [-122, 0], [48, 48], "page_toggle_box", raycast=True, children=[
            image("Check", [0, 0], [48, 48], "page_toggle_check")]),
        label("Label", [30, 0], [240, 48], "Share with friends", 26, align="MiddleLeft")])
    children = [
        dim(),
        image("Panel", [0, -10], [720, 560], "page_panel"),
        label("Title", [0, 228], [700, 70], "LEVEL COMPLETE", 50, GOLD),
        label("GameOver", [0, 318], [900, 60], "All levels complete!", 40, GOLD, active=False),
        image("Badge", [318, 238], [130, 130], "page_badge"),
        label("BadgeText", [0, 165], [600, 50], "Good Job!", 34),
        label("LevelScore", [0, 100], [640, 48], "Level Score :   0", 32),
        label("CashReward", [0, 50], [640, 48], "Cash Reward :   0", 32, GOLD),
        label("DailyChallengeReward", [0, 50], [640, 48], "Daily Challenge :   +1000", 32, GOLD, active=False),
        label("TotalScore", [0, 0], [640, 48], "Total Score :   0", 32),
        image("Divider", [0, -40], [560, 4], "panel", (1, 0.78, 0.24, 0.8)),
        share,
        label("Note", [0, -128], [640, 30], "", 22, (0.8, 0.85, 1, 1)),
        button("LC_Replay", [-220, -212], [200, 76], ORANGE, "replay", "Replay", [call(p + ":LevelComplte_Veltrano", "Replay")]),
        button("LC_Home", [0, -212], [200, 76], BLUE, "home", "Home", [call(p + ":LevelComplte_Veltrano", "GoHome")]),
        button("LC_Next", [220, -212], [200, 76], GREEN, "next", "Next", [call(p + ":LevelComplte_Veltrano", "NextLevel")]),
        *photo_frame(p),
    ]
    return canvas_page("LevelCompletePage", 20, page, children)


def photo_frame(p):
    """Beside the panel: a frame that shows a photo of the screen, and the button that takes it."""
    frame = image("PhotoFrame", [-500, 110], [252, 148], "panel", (1, 0.85, 0.25, 1), children=[
        ui("Photo", [rect([0, 0], [240, 135]), comp("Image", {"color": [1, 1, 1, 1], "raycastTarget": False}),
                     comp("showphotos", {"Image_": [ref(p + "/PhotoFrame/Photo:Image")]}),
                     comp("capture")])])
    take = button("PhotoButton", [-500, -10], [200, 70], PURPLE, "more", "Photo",
                  [call(p + "/PhotoButton:PhotoButton", "TakePhoto")], font_size=28)
    take["components"].append(comp("PhotoButton", {"photographer": ref(p + "/PhotoFrame/Photo:capture"),
                                                   "frame": ref(p + "/PhotoFrame/Photo:showphotos")}))
    return [frame, take]


# ---- canvas fail page ---------------------------------------------------------------------------------

def level_fail_page():
    p = "/LevelFailPage"
    page = comp("LevelFail_Veltrano", {
        "objectsType1": [ref(p + "/Panel"), ref(p + "/Title"), ref(p + "/Caption")],
        "objectsType2": [ref(p + "/LF_Home"), ref(p + "/LF_Retry")],
        "val": 100,
        "textToShow": ref(p + "/Caption:Text"),
        "failText": ["Try  again now!", "You Failed!", "Track Crash!", "Bike Busted!"]})
    children = [
        dim(),
        image("Panel", [0, 0], [620, 420], "page_panel"),
        label("Title", [0, 150], [600, 70], "LEVEL FAILED", 54, (1, 0.45, 0.25, 1)),
        label("Caption", [0, 50], [600, 60], "You Failed!", 40),
        button("LF_Home", [-130, -110], [220, 80], BLUE, "home", "Home", [call(p + ":LevelFail_Veltrano", "GoHome")]),
        button("LF_Retry", [130, -110], [220, 80], ORANGE, "replay", "Retry", [call(p + ":LevelFail_Veltrano", "Replay")]),
    ]
    return canvas_page("LevelFailPage", 20, page, children)


# ---- pause page ---------------------------------------------------------------------------------------

def pause_page():
    p = "/PausePage"
    page = comp("Pause_Veltrano", {
        "objectsType1": [ref(p + "/Panel"), ref(p + "/Title"), ref(p + "/Pause_Resume"), ref(p + "/Pause_Replay"),
                         ref(p + "/Pause_Home"), ref(p + "/Pause_GiveUp")],
        # The engine's fades leave canvas graphics alone: nothing on this page fades.
        "objectsType2": [],
        "val": 100})
    me = p + ":Pause_Veltrano"
    children = [
        dim(),
        image("Panel", [0, 0], [520, 560], "page_panel"),
        label("Title", [0, 212], [500, 70], "PAUSED", 54, GOLD),
        button("Pause_Resume", [0, 110], [320, 80], GREEN, "play", "Resume", [call(me, "Close")]),
        button("Pause_Replay", [0, 15], [320, 80], ORANGE, "replay", "Replay", [call(me, "Replay")]),
        button("Pause_Home", [0, -80], [320, 80], BLUE, "home", "Home", [call(me, "goHome")]),
        # Its calls (close this page, end the level, open the fail page) are set by the scene.
        button("Pause_GiveUp", [0, -175], [320, 80], RED, "giveup", "Give up", []),
    ]
    return canvas_page("PausePage", 30, page, children)


# ---- skip pop-up --------------------------------------------------------------------------------------

SKIP_PRICE = 10000


def skip_level_page():
    p = "/SkipLevelPage"
    me = p + ":SkipLevel_QX"
    page = comp("SkipLevel_QX", {
        "objectsType1": [ref(p + "/Panel"), ref(p + "/Title")],
        "objectsType2": [ref(p + "/Info"), ref(p + "/Balance"), ref(p + "/Skip_Pay"), ref(p + "/Skip_Close"),
                         ref(p + "/Skip_Home")],
        "coinsHave": ref(p + "/Balance/Count:Text"),
        "coinsToSpend": SKIP_PRICE,
        "val": 100})
    children = [
        dim(),
        image("Panel", [0, 0], [640, 480], "page_panel"),
        label("Title", [0, 178], [600, 70], "SKIP LEVEL", 50, GOLD),
        label("Info", [0, 100], [600, 40], "Unlock the next level for %d coins" % SKIP_PRICE, 28),
        ui("Balance", [rect([0, 40], [360, 56])], [
            label("Caption", [-90, 0], [200, 56], "You have", 28, align="MiddleRight"),
            image("Coin", [40, 0], [46, 46], "coin"),
            label("Count", [145, 0], [150, 56], "0", 32, GOLD, align="MiddleLeft")]),
        button("Skip_Pay", [0, -50], [340, 84], PURPLE, "skip", "Skip  %d" % SKIP_PRICE, [call(me, "SkipLevel")]),
        button("Skip_Close", [-95, -160], [170, 70], GREY, "back", "Back", [call(me, "Close")], font_size=26),
        button("Skip_Home", [95, -160], [170, 70], BLUE, "home", "Home", [call(me, "GoHome")], font_size=26),
    ]
    return canvas_page("SkipLevelPage", 40, page, children)


# ---- 3D fail page -------------------------------------------------------------------------------------

def obj3d(name, position, components, children=None, scale=None):
    t = {"position": list(position)}
    if scale is not None:
        t["scale"] = list(scale)
    o = {"name": name, "layer": LAYER_FAIL_PAGE, "transform": t, "components": components}
    if children:
        o["children"] = children
    return o


def text_mesh(t, font_size, char_size, colour):
    return comp("TextMesh", {"text": t, "font": BOLD, "fontSize": font_size, "characterSize": char_size,
                             "anchor": "MiddleCenter", "alignment": "Center", "color": list(colour)})


def button3d(name, z, colour, icon, text, char_size=0.07, label_x=0.3):
    # Starts small where the retry button rests; its tweens grow it and move it to its row.
    return obj3d(name, [0, -0.01, z], [
        comp("SpriteRenderer", {"sprite": {"sprite": "textures/ui/page_button.png", "pixelsPerUnit": 80},
                                "color": list(colour)}),
        comp("BoxCollider", {"size": [3, 1, 0.2]})], [
        obj3d("Icon", [-1.0, 0, -0.02], [comp("SpriteRenderer", {
            "sprite": {"sprite": "textures/ui/icon_%s.png" % icon, "pixelsPerUnit": 100}})]),
        obj3d("Label", [label_x, 0, -0.02], [text_mesh(text, 64, char_size, (1, 1, 1, 1))])],
        scale=[0.05, 0.05, 1])


def fail_page_3d():
    p = "/FailPage3D"
    page = comp("Levelfail", {
        "Titleobj": ref(p + "/Title"), "Home": ref(p + "/Home"), "Replay": ref(p + "/Levelreplay"),
        "Moregames": ref(p + "/Moregames"), "Bg": ref(p + "/Bg"),
        "targetCamera": ref(p + "/FailPageCamera:Camera")})
    sound = comp("AudioSource", {"clip": asset("audio/jingle_fail.wav"), "loop": False, "volume": 0.9,
                                 "playOnAwake": False})
    skip = ui("SkipCanvas", [comp("Canvas", {"sortingOrder": 15}),
                             comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})], [
        # Its calls (hide this page, open the skip pop-up) are set by the scene.
        button("SkipButton", [-30, 30], [300, 88], PURPLE, "skip", "Skip level", [], anchor=(1, 0), pivot=(1, 0))])
    return {"name": "FailPage3D", "layer": LAYER_FAIL_PAGE, "active": False,
            "transform": {"position": FAIL_PAGE_AT},
            "components": [page, sound],
            "children": [
                obj3d("FailPageCamera", [0, 0.45, -10], [comp("Camera", {
                    "orthographic": True, "orthographicSize": 3.2, "nearClipPlane": 0.3, "farClipPlane": 30,
                    "depth": 20, "clearFlags": "Depth", "cullingMask": 1 << LAYER_FAIL_PAGE})]),
                # Drops in from above the view to y 2.2.
                obj3d("Title", [0, 6, -0.05], [text_mesh("LEVEL FAILED", 96, 0.068, (1, 0.45, 0.25, 1))]),
                button3d("Home", -0.05, GREEN, "home", "HOME"),
                button3d("Levelreplay", -0.07, ORANGE, "replay", "RETRY"),
                button3d("Moregames", -0.04, BLUE, "more", "MORE GAMES", 0.043, 0.4),
                obj3d("Bg", [0, 0.45, 0.5], [comp("SpriteRenderer", {
                    "sprite": {"sprite": "textures/ui/page_panel.png", "pixelsPerUnit": 55}})]),
                skip]}


# ---- rewarded-video bike unlock pop-up ----------------------------------------------------------------

BIKES = 10


def watch_video_upgrade_popup():
    """Two designs, each with the offered bike's picture, a watch-video and a close button: a navy
    card with the buttons side by side, and a green one with the picture on the left. The pop-up is
    active in the file: it switches itself off when created, so the hub finds it."""
    p = "/WatchVideoUpgradePopup"
    me = p + ":Watchvideoupgradescript"

    def design(name, colour, title_colour, picture_at, info_at, watch_at, close_at):
        return ui(name, [rect([0, 0], [760, 480])], [
            image("Card", [0, 0], [760, 480], "page_panel", colour),
            label("Title", [0, 190], [700, 64], "FREE BIKE!", 50, title_colour),
            image("Picture", picture_at, [384, 240], bike_picture(2)),
            label("Info", info_at, [400, 40], "Watch a video and ride it now", 26),
            button("WatchButton", watch_at, [260, 80], GREEN, "play", "Watch", [call(me, "WatchvideoUpgradebuttonfunction")]),
            button("CloseButton", close_at, [240, 80], GREY, "back", "No thanks", [call(me, "Closebuttonfunction")],
                   font_size=24)])

    designs = [design("Design0", (1, 1, 1, 1), GOLD, [0, 30], [0, -110], [-140, -180], [150, -180]),
               design("Design1", (0.55, 1, 0.8, 1), (0.55, 1, 0.85, 1), [-170, 10], [180, 60], [180, -40],
                      [180, -140])]
    page = comp("Watchvideoupgradescript", {
        "Allweaponsimgs": [bike_picture(n) for n in range(1, BIKES + 1)],
        "Allgunimagesinpopup": [ref(p + "/Design0/Picture:Image"), ref(p + "/Design1/Picture:Image")],
        "Currentpopuptype": "Levelcompeltebased",
        "Rewardpopuptypes": [ref(p + "/Design0"), ref(p + "/Design1")],
        "Allclaimsbuttons": [ref(p + "/%s/%s" % (d, b)) for d in ("Design0", "Design1")
                             for b in ("WatchButton", "CloseButton")]})
    return canvas_page("WatchVideoUpgradePopup", 45, page, [dim(), *designs], active=True)


# ---- pause button -------------------------------------------------------------------------------------

def pause_button():
    # Its call (open the pause page) is set by the scene.
    return ui("PauseButton", [rect([-24, -20], [92, 92], anchor=(1, 1), pivot=(1, 1)),
                              comp("Image", {"sprite": tex("page_round"), "color": list(BLUE)}),
                              comp("Button", {"onClick": []})], [
        image("Icon", [0, 0], [46, 46], "icon_pause")])


PREFABS = {
    "LevelCompletePage.json": level_complete_page,
    "LevelFailPage.json": level_fail_page,
    "PausePage.json": pause_page,
    "SkipLevelPage.json": skip_level_page,
    "FailPage3D.json": fail_page_3d,
    "PauseButton.json": pause_button,
    "WatchVideoUpgradePopup.json": watch_video_upgrade_popup,
}


# ---- the scene's side ---------------------------------------------------------------------------------

CONTROLLER = "/GameController:GameController"
PAUSE_BUTTON_PARENT = "HUD"

# The game controller's fields that point into the pages.
CONTROLLER_FIELDS = {
    "levelFailRef": ref("/FailPage3D:Levelfail"),
    "lvlCompleteScriptRef": ref("/LevelCompletePage:LevelComplte_Veltrano"),
    "pauseScriptRef": ref("/PausePage:Pause_Veltrano"),
    "skipLvlRef": ref("/SkipLevelPage:SkipLevel_QX"),
    "summaryTxts": [ref("/LevelCompletePage/LevelScore:Text"), ref("/LevelCompletePage/CashReward:Text"),
                    ref("/LevelCompletePage/TotalScore:Text")],
    "GameOver": ref("/LevelCompletePage/GameOver"),
}


def override(path, field, value):
    return {"path": path, "field": field, "value": value}


def scene_instances():
    """(prefab file under assets/, object name, parent name path or None, overrides) for each page
    of the scene, in scene order."""
    pause_at = "/%s/PauseButton" % PAUSE_BUTTON_PARENT
    return [
        ("prefabs/pages/LevelCompletePage.json", "LevelCompletePage", None, []),
        ("prefabs/pages/LevelFailPage.json", "LevelFailPage", None, []),
        ("prefabs/pages/PausePage.json", "PausePage", None, [
            override("Pause_GiveUp:Button", "onClick", [
                call("/PausePage:Pause_Veltrano", "Close"), call(CONTROLLER, "LevelFailed"),
                call("/LevelFailPage:LevelFail_Veltrano", "Open")])]),
        ("prefabs/pages/SkipLevelPage.json", "SkipLevelPage", None, [
            override(":SkipLevel_QX", "levelCompRef", ref("/LevelCompletePage:LevelComplte_Veltrano")),
            override(":SkipLevel_QX", "_levelFailRef", ref("/FailPage3D:Levelfail")),
            override(":SkipLevel_QX", "levelFail_BMRef", ref("/LevelFailPage:LevelFail_Veltrano")),
            override(":SkipLevel_QX", "gameControllerRef", ref(CONTROLLER))]),
        ("prefabs/pages/FailPage3D.json", "FailPage3D", None, [
            override(":Levelfail", "levelFail_BMRef", ref("/LevelFailPage:LevelFail_Veltrano")),
            override(":Levelfail", "pauseBtn", ref(pause_at)),
            override("SkipCanvas/SkipButton:Button", "onClick", [
                call("/FailPage3D", "SetActive", [False]), call("/SkipLevelPage:SkipLevel_QX", "Open")])]),
        ("prefabs/pages/WatchVideoUpgradePopup.json", "WatchVideoUpgradePopup", None, []),
        ("prefabs/pages/PauseButton.json", "PauseButton", PAUSE_BUTTON_PARENT, [
            override(":Button", "onClick", [call("/PausePage:Pause_Veltrano", "Open")])]),
    ]


# ---- output -------------------------------------------------------------------------------------------

def main(argv):
    out = genlib.Output()
    for name, make in PREFABS.items():
        out.json("%s/%s" % (OUT, name), prefab_doc(make()))
    out.owns(OUT, "*.json")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
