#!/usr/bin/env python3
"""Writes the start-up scene "Start" (assets/scenes/Start.json, build index 0), its title art
(assets/textures/start/) and the splash card's description (assets/video/SplashVideo.json).

    python3 tools/make_start_scene.py [--check | --list]

The scene holds one root, the services hub's object, which stays alive through every later scene
load: the hub `AdManager` with the values the scene sets, `DontDestroy`, both ad adapters
(`AllAdsHandler`, `FacebookAdHandler`), the configuration loader `XMLLoadHandler` and the reward
handler `IAPCallbacksHandler`, the phone bridge `WebViewController`, the analytics, crash
reporting, game services, notification and social network clients. Below it lie the `Loading` screen shown while the menu scene is
awaited (title art and a `loadRotater` wheel) and the hub's pop-up canvas `Canvasobj`, drawn above
every scene canvas: the coins-claimed pop-up, the menu-ad page, the more-games list (10 entries),
the welcome page, the exit, rate (5 stars), share and like pop-ups and the social panel (rewards
100, 150, 200 and 250), then three children that are not pop-ups (the hub
counts every child but the last three as one). A camera clears the screen to black until the menu
scene replaces it.

The splash card shows the title art for the clip's length. The pictures use the pixel font and
the loading bike of tools/make_ui_textures.py.
"""
import math
import sys

import genlib
import make_ui_textures as ui
from scenelib import LAYER_UI as UI, asset, comp, rect, ref, text

ROOT = "/ServicesHub"
SPLASH_SECONDS = 3.0

# Values the scene sets on the hub (the remote files overwrite several of them).
HUB_VALUES = {
    "Game_Category": "Racing",
    "Game_Resolution": "LandScape",
    "WelcomeGiftReward": 1000,
    "RewardToWatchAnotherVideo": 200,
    "AdsStartFromSession": 1,
    "LcAdDelay": 1.5,
    "LfAdDelay": 1.0,
    "PreLfAdDelay": 0.5,
    "LsAdDelay": 0.5,
    "RateCoins": 500,
    "ShareCoins": 300,
    "DailyRewardStartFromSessionCount": 2,
    "PlayServicesStartFrom": 2,
    # Placeholders until the publisher's pages exist.
    "FacebookPageLink": "https://example.com/veltrano/social",
    "YoutubeChannelLink": "https://example.com/veltrano/videos/feed",
    "TwitterPageLink": "https://example.com/veltrano/short-messages",
    "InstagramPageLink": "https://example.com/veltrano/photos",
    "PublisherAccount": "Veltrano Games",
}
# Coins of the social panel's four networks, in button order.
SOCIAL_REWARDS = [100, 150, 200, 250]
MORE_GAMES_ENTRIES = 10
EVENT_URL = "https://example.com/veltrano/events"
# Ids of the desktop stand-in networks; they reach logs only as their last 4 characters.
ADAPTER_IDS = {
    "AdmobAdUnitID": "ca-app-pub-0000000000000000~7310000001",
    "AdmobRewardID": "ca-app-pub-0000000000000000/7310000002",
    "Net3GameID": "7310003",
    "ANALYTICS_ANDROID_API_KEY": "local-analytics-key-7310",
}

STRETCH = ([0, 0], [1, 1])
CENTRE = [0.5, 0.5]


# ---- pictures -------------------------------------------------------------------------------------
def title_art(w=640, h=360):
    """A dusk sky over a dark ridge, the game's name and the loading bike on the ridge."""
    img = ui.blank(w, h)
    for y in range(h):
        t = y / (h - 1)
        top, bottom = (22, 24, 48), (196, 96, 52)
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(w):
            img[y][x] = c + (255,)
    for x in range(w):
        ridge = int(h * 0.80 + 14 * math.sin(x / 53.0) + 7 * math.sin(x / 17.0 + 1.3))
        for y in range(max(0, ridge), h):
            img[y][x] = (34, 26, 30, 255)
    name = ui.label("VELTRANO", scale=9, colour=(250, 214, 96, 255), outline=(40, 20, 10, 255))
    paste(img, name, (w - len(name[0])) // 2, int(h * 0.16))
    bike = ui.loading_bike()
    paste(img, bike, (w - len(bike[0])) // 2, int(h * 0.80) - len(bike) + 6)
    return img


def wheel(size=96):
    """The loading wheel: a rim with six spokes, so its spin shows."""
    img = ui.blank(size, size)
    c, r = size / 2 - 0.5, size / 2 - 3
    ui.paint(img, ui.ring(c, c, r - 4, 7), (240, 240, 240, 255))
    for k in range(6):
        a = k * math.pi / 3
        ui.paint(img, ui.segment(c, c, c + math.cos(a) * (r - 6), c + math.sin(a) * (r - 6), 3), (240, 240, 240, 255))
    ui.paint(img, ui.circle(c, c, 9), (250, 214, 96, 255))
    return img


def paste(dst, src, x0, y0):
    """Draws `src` over `dst` with its alpha, top-left corner at (x0, y0)."""
    for y, row in enumerate(src):
        for x, px in enumerate(row):
            yy, xx = y0 + y, x0 + x
            if px[3] == 0 or not (0 <= yy < len(dst) and 0 <= xx < len(dst[0])):
                continue
            a = px[3] / 255.0
            under = dst[yy][xx]
            dst[yy][xx] = tuple(int(round(px[i] * a + under[i] * (1 - a))) for i in range(3)) + (255,)


# ---- scene ----------------------------------------------------------------------------------------
def obj(name, components=(), children=(), active=None, layer=UI):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def canvas(name, order, children, active=None):
    return obj(name, [comp("RectTransform"), comp("Canvas", {"sortingOrder": order}),
                      comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})],
               children, active=active)


def image(name, anchors, pos, size, picture=None, colour=(1, 1, 1, 1), raycast=False, components=(), children=(),
          active=None):
    fields = {"color": list(colour), "raycastTarget": raycast}
    if picture:
        fields["sprite"] = asset(picture)
    return obj(name, [rect(anchors[0], anchors[1], CENTRE, pos, size), comp("Image", fields), *components],
               children, active=active)


def label(name, pos, size, t, font_size, colour=(1, 1, 1, 1)):
    return obj(name, [rect(CENTRE, CENTRE, CENTRE, pos, size), text(t, font_size, list(colour), "MiddleCenter")])


def button(name, pos, size, caption, target, method, colour):
    return obj(name, [rect(CENTRE, CENTRE, CENTRE, pos, size),
                      comp("Image", {"sprite": asset("textures/ui/panel.png"), "color": list(colour)}),
                      comp("Button", {"onClick": [{"target": ref(target), "method": method}]})],
               [label("Label", [0, 0], size, caption, 30)])


def loading_screen():
    return canvas("Loading", 150, [
        image("Background", STRETCH, [0, 0], [0, 0], colour=(0.03, 0.03, 0.05, 1), raycast=True),
        image("Title", (CENTRE, CENTRE), [0, 70], [800, 450], "textures/start/title.png"),
        image("Wheel", (CENTRE, CENTRE), [0, -230], [96, 96], "textures/start/wheel.png",
              components=[comp("loadRotater")]),
        label("Text", [0, -300], [400, 50], "Loading...", 30)], active=False)


def claim_popup():
    pop = ROOT + "/HubCanvas/CoinsClaimPop"
    return obj("CoinsClaimPop", [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [0, 0]),
                                 comp("CoinsClaimPopHandler", {
                                     "PopUp": ref(pop + "/PopUp"),
                                     "CloseBtn": ref(pop + "/PopUp/CloseBtn"),
                                     "Desc": ref(pop + "/PopUp/Desc:Text"),
                                     "RewardDesc": ref(pop + "/PopUp/RewardDesc:Text")})], [
        image("Dim", STRETCH, [0, 0], [0, 0], colour=(0, 0, 0, 0.6), raycast=True),
        image("PopUp", (CENTRE, CENTRE), [0, 0], [640, 400], "textures/ui/page_panel.png", raycast=True, children=[
            image("Coin", (CENTRE, CENTRE), [0, 110], [96, 96], "textures/ui/coin.png"),
            label("Desc", [0, 30], [600, 60], "Thank you!", 40, (1, 0.92, 0.55, 1)),
            label("RewardDesc", [0, -30], [600, 50], "Your reward 0 Coins", 32),
            button("WatchBtn", [0, -125], [360, 80], "Watch again", pop, "WatchVideoClick", (0.18, 0.62, 0.25, 1)),
            button("CloseBtn", [280, 160], [72, 72], "X", pop, "Close", (0.75, 0.2, 0.2, 1))])])


GREEN, RED, BLUE, GREY = (0.18, 0.62, 0.25, 1), (0.75, 0.2, 0.2, 1), (0.12, 0.38, 0.82, 1), (0.35, 0.35, 0.4, 1)
DIM = (0, 0, 0, 0.6)


def call_button(name, pos, size, caption, calls, colour, font=30, active=None):
    """A button with several calls (each {"target": ..., "method": ..., "args": [...]})."""
    return obj(name, [rect(CENTRE, CENTRE, CENTRE, pos, size),
                      comp("Image", {"sprite": asset("textures/ui/panel.png"), "color": list(colour)}),
                      comp("Button", {"onClick": calls})],
               [label("Label", [0, 0], size, caption, font)], active=active)


def on(target, method, *args):
    c = {"target": ref(target), "method": method}
    if args:
        c["args"] = list(args)
    return c


def popup_root(name, handler, fields, children, extra=()):
    """A pop-up of the hub's canvas: a full-screen root holding the handler (active in the file so
    that the handler's start-up hides it), a dimmed backdrop and the children."""
    return obj(name, [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [0, 0]), comp(handler, fields), *extra],
               [image("Dim", STRETCH, [0, 0], [0, 0], colour=DIM, raycast=True), *children])


def panel(name, size, children, pos=(0, 0)):
    return image(name, (CENTRE, CENTRE), list(pos), list(size), "textures/ui/page_panel.png", raycast=True,
                 children=children)


def menu_ad_page():
    pop = ROOT + "/HubCanvas/MenuAdPage"
    return obj("MenuAdPage", [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [0, 0]),
                              comp("MenuAdPageHandler", {"MenuAdImg": ref(pop + "/Frame:Image"),
                                                         "MenuAdImgNew": ref(pop + "/Frame/Ad:RawImage"),
                                                         "CloseBtn": ref(pop + "/Frame/CloseBtn")})], [
        image("Frame", STRETCH, [0, 0], [0, 0], colour=(0.02, 0.02, 0.04, 1), raycast=True, children=[
            obj("Ad", [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [-80, -80]),
                       comp("RawImage", {"color": [1, 1, 1, 1]}),
                       comp("Button", {"onClick": [on(pop, "MenuAdClick")]})]),
            call_button("CloseBtn", [580, 300], [72, 72], "X", [on(pop, "Close")], RED)])])


def more_games_list():
    pop = ROOT + "/HubCanvas/MoreGamesList"
    entries = []
    for i in range(MORE_GAMES_ENTRIES):
        entries.append(obj("Game%d" % i, [rect(CENTRE, CENTRE, CENTRE, [0, 30], [420, 420]),
                                          comp("Image", {"sprite": asset("textures/Moregamestex/M%d.png" % (i % 4 + 1)),
                                                         "color": [1, 1, 1, 1]}),
                                          comp("Button", {"onClick": [on(pop, "MGBtnClick", i)]})]))
    return popup_root("MoreGamesList", "MoreGamesHandler",
                      {"MGList": [ref(pop + "/PopUp/Game%d" % i) for i in range(MORE_GAMES_ENTRIES)]}, [
        panel("PopUp", [560, 620], [
            label("Title", [0, 275], [500, 50], "More games", 40, (1, 0.92, 0.55, 1)),
            *entries,
            call_button("CloseBtn", [0, -255], [260, 70], "Close", [on(ROOT, "HideLCMoreGames")], GREY)])])


def welcome_page():
    pop = ROOT + "/HubCanvas/WelcomePage"
    return popup_root("WelcomePage", "WelcomePageHandler", {
        "PopUp": ref(pop + "/PopUp"), "ClaimBtn": ref(pop + "/PopUp/ClaimBtn"),
        "Desc": ref(pop + "/PopUp/Desc:Text")}, [
        panel("PopUp", [760, 560], [
            label("Title", [0, 220], [700, 60], "Welcome to Veltrano!", 44, (1, 0.92, 0.55, 1)),
            image("Coin", (CENTRE, CENTRE), [0, 120], [96, 96], "textures/ui/coin.png"),
            label("Desc", [0, 40], [700, 50], "A welcome gift of %d coins is waiting for you." %
                  HUB_VALUES["WelcomeGiftReward"], 28),
            call_button("ClaimBtn", [0, -40], [320, 76], "Claim gift", [on(pop, "claimBtnClick")], GREEN),
            label("Terms", [0, -105], [700, 40], "Please read and accept our terms to play.", 24),
            call_button("TermsBtn", [-170, -160], [300, 60], "Terms of service", [on(pop, "Termsbuttonclicked")],
                        BLUE, 24),
            call_button("PrivacyBtn", [170, -160], [300, 60], "Privacy policy", [on(pop, "Privacypolicyclicked")],
                        BLUE, 24),
            call_button("AcceptBtn", [-150, -235], [260, 70], "Accept", [on(pop, "Acceptbuttonclicked")], GREEN),
            call_button("CloseAppBtn", [150, -235], [260, 70], "Close app", [on(pop, "Closeappclicked")], RED)])])


def exit_popup():
    pop = ROOT + "/HubCanvas/ExitPop"
    return obj("ExitPop", [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [0, 0]),
                           comp("ExitPopHandler", {"ExitInNoNet": ref(pop + "/ExitInNoNet"),
                                                   "PopUp": ref(pop + "/ExitInNoNet/PopUp"),
                                                   "YesBtn": ref(pop + "/ExitInNoNet/PopUp/YesBtn"),
                                                   "NoBtn": ref(pop + "/ExitInNoNet/PopUp/NoBtn")})], [
        obj("ExitInNoNet", [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [0, 0])], [
            image("Dim", STRETCH, [0, 0], [0, 0], colour=DIM, raycast=True),
            panel("PopUp", [620, 360], [
                label("Title", [0, 135], [560, 60], "Leaving so soon?", 44, (1, 0.92, 0.55, 1)),
                label("Desc", [0, 20], [560, 50], "Do you really want to quit Veltrano?", 28),
                call_button("YesBtn", [-140, -100], [220, 76], "Yes", [on(pop, "YesClick")], RED),
                call_button("NoBtn", [140, -100], [220, 76], "No", [on(pop, "NoClick")], GREEN)])])])


def rate_popup():
    pop = ROOT + "/HubCanvas/RatePop"
    stars, filled = [], []
    for i in range(5):
        x = -200 + 100 * i
        stars.append(obj("Star%d" % (i + 1), [rect(CENTRE, CENTRE, CENTRE, [x, 40], [84, 84]),
                                              comp("Image", {"sprite": asset("textures/ui/star.png"),
                                                             "color": [0.25, 0.25, 0.3, 1]}),
                                              comp("Button", {"onClick": [on(pop, "StarClick", i + 1)]})]))
        filled.append(image("Fill%d" % (i + 1), (CENTRE, CENTRE), [x, 40], [84, 84], "textures/ui/star.png",
                            colour=(1, 0.82, 0.2, 1)))
    return popup_root("RatePop", "RatePopHandler", {
        "PopUp": ref(pop + "/PopUp"), "FillStars": [ref(pop + "/PopUp/Fill%d" % (i + 1)) for i in range(5)],
        "RateBtn": ref(pop + "/PopUp/RateBtn"), "ThankYouBtn": ref(pop + "/PopUp/ThankYouBtn"),
        "Desc": ref(pop + "/PopUp/Desc:Text")}, [
        panel("PopUp", [680, 440], [
            label("Title", [0, 165], [620, 60], "Enjoying Veltrano?", 44, (1, 0.92, 0.55, 1)),
            label("Desc", [0, 110], [620, 50], "Tap a star to rate the game.", 28),
            *stars, *filled,
            call_button("RateBtn", [0, -90], [320, 76], "Rate now", [on(pop, "RateClick")], GREEN),
            call_button("ThankYouBtn", [0, -90], [320, 76], "Thank you", [on(pop, "ThankYouClick")], BLUE),
            call_button("CloseBtn", [300, 180], [64, 64], "X", [on(pop, "Close")], RED)])])


def share_popup():
    pop = ROOT + "/HubCanvas/SharePop"
    return popup_root("SharePop", "SharePopHandler", {
        "PopUp": ref(pop + "/PopUp"), "CloseBtn": ref(pop + "/PopUp/CloseBtn"),
        "Desc": ref(pop + "/PopUp/Desc:Text")}, [
        panel("PopUp", [640, 380], [
            label("Title", [0, 130], [580, 60], "Share Veltrano", 44, (1, 0.92, 0.55, 1)),
            label("Desc", [0, 50], [580, 50], "Share the game with your friends for %d coins." %
                  HUB_VALUES["ShareCoins"], 28),
            call_button("ShareBtn", [0, -60], [320, 80], "Share", [on(pop, "ShareClick")], BLUE),
            call_button("CloseBtn", [280, 150], [64, 64], "X", [on(pop, "Close")], RED)])])


def like_page():
    pop = ROOT + "/HubCanvas/LikePage"
    return obj("LikePage", [rect(STRETCH[0], STRETCH[1], CENTRE, [0, 0], [0, 0]), comp("FBLikeNewHandler")], [
        image("Dim", STRETCH, [0, 0], [0, 0], colour=DIM, raycast=True),
        panel("PopUp", [640, 380], [
            label("Title", [0, 130], [580, 60], "Like Veltrano", 44, (1, 0.92, 0.55, 1)),
            label("Desc", [0, 50], [580, 50], "Tell your friends about the game.", 28),
            call_button("LikeBtn", [0, -60], [320, 80], "Like", [on(pop, "LikeBtnClick")], BLUE),
            call_button("CloseBtn", [280, 150], [64, 64], "X", [on(pop, "Close")], RED)])],
        active=False)


def social_panel():
    pop = ROOT + "/HubCanvas/SocialPanel"
    networks = [("Facebook", "FB", "Like our page"), ("Youtube", "Youtube", "Subscribe"),
                ("Twitter", "Twitter", "Follow us"), ("Instagram", "Instagram", "Follow our photos")]
    fields, buttons = {}, []
    for (name, short, caption), coins in zip(networks, SOCIAL_REWARDS):
        fields[name + "Btn"] = ref(pop + "/PopUp/%sBtn" % name)
        fields[short + "CoinsTxt"] = ref(pop + "/PopUp/%sBtn/Coins:Text" % name)
        fields[short + "RewardCoins"] = coins
        b = call_button(name + "Btn", [0, -10], [420, 90], caption, [on(pop, name + "BtnClick")], BLUE)
        b["children"].append(label("Coins", [0, -75], [400, 40], str(coins), 30, (1, 0.92, 0.55, 1)))
        buttons.append(b)
    return popup_root("SocialPanel", "SocialBtnsController", fields, [
        panel("PopUp", [620, 400], [
            label("Title", [0, 140], [560, 60], "Follow Veltrano", 44, (1, 0.92, 0.55, 1)),
            label("Desc", [0, 80], [560, 40], "Coins for every network you join:", 26),
            *buttons,
            call_button("CloseBtn", [270, 160], [64, 64], "X", [on(ROOT, "HideSocialBtns")], RED)])])


def hub_canvas():
    # Every child but the last three is a pop-up of the hub.
    return canvas("HubCanvas", 200, [
        claim_popup(),
        menu_ad_page(),
        more_games_list(),
        welcome_page(),
        exit_popup(),
        rate_popup(),
        share_popup(),
        like_page(),
        social_panel(),
        image("Fade", STRETCH, [0, 0], [0, 0], colour=(0, 0, 0, 0.5), active=False),
        image("InputBlocker", STRETCH, [0, 0], [0, 0], colour=(0, 0, 0, 0), raycast=True, active=False),
        obj("ToastAnchor", [rect([0.5, 0], [0.5, 0], CENTRE, [0, 80], [600, 60])])])


def start_scene():
    hub_fields = {"Loading": ref(ROOT + "/Loading"), **HUB_VALUES, "Canvasobj": ref(ROOT + "/HubCanvas:Transform")}
    hub = obj("ServicesHub", [
        comp("DontDestroy"),
        comp("AdManager", hub_fields),
        comp("AllAdsHandler", dict(ADAPTER_IDS)),
        comp("FacebookAdHandler"),
        comp("XMLLoadHandler"),
        comp("IAPCallbacksHandler"),
        comp("WebViewController"),
        comp("CBMessages"),
        comp("AnalyticsHandler"),
        comp("LevelAnalyticsSetup"),
        comp("CrashReportingInit"),
        comp("PlayServicesHandler"),
        comp("Notifynow"),
        comp("PushNotificator"),
        comp("PushNotificationsAndroid"),
        comp("FacebookHandler"),
        comp("PhpEventHandler", {"EventURL": EVENT_URL})], [loading_screen(), hub_canvas()], layer=None)
    camera = obj("Main Camera", [comp("Camera", {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1],
                                                  "cullingMask": 0, "depth": -1})], layer=None)
    camera["tag"] = "MainCamera"
    return {"format": 1, "objects": [camera, hub]}


def main(argv):
    out = genlib.Output()
    out.json("scenes/Start.json", start_scene())
    out.png("textures/start/title.png", title_art())
    out.png("textures/start/wheel.png", wheel())
    out.json("video/SplashVideo.json", {"length": SPLASH_SECONDS, "image": "textures/start/title.png"})
    out.owns("textures/start", "*.png")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
