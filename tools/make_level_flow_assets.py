#!/usr/bin/env python3
"""Writes the level-flow content: the effect prefabs (assets/prefabs/effects/) and the interface
prefabs of the level (assets/prefabs/ui/), and builds the level-flow objects of the level scene
"Game_Main" for tools/make_game_main.py (`scene_objects`).

    python3 tools/make_level_flow_assets.py [--check | --list]

Output (all under assets/):
  prefabs/effects/*.json          fireworks, level-complete sparks, the star effect
  prefabs/ui/LoadingOverlay.json, CoinCounter.json, MuteMusicButton.json, MuteSoundsButton.json

The pictures come from tools/make_ui_textures.py, the sounds from tools/make_sounds.py. The level's
pages (complete, fail, pause, skip) and the summary texts on the level-complete page come from
tools/make_level_pages.py.
"""
import sys

import genlib
import make_level_pages
from scenelib import LAYER_UI, asset, canvas_root, comp, prefab_doc, rect, ref, text

# ---- effects --------------------------------------------------------------------------------------

def burst(colour, speed, size, count_rate, life, gravity):
    return comp("ParticleSystem", {
        "main": {"duration": 0.12, "loop": False, "startLifetime": life, "startSpeed": speed,
                 "startSize": size, "startColor": colour, "gravityModifier": gravity,
                 "simulationSpace": "World", "playOnAwake": True, "maxParticles": 300},
        "emission": {"rateOverTime": count_rate},
        "shape": {"shapeType": "Sphere", "radius": 0.3},
        "overLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0],
                         "startSize": 1, "endSize": 0.4}})


# Copies are placed at the foot of the finish line (its trigger sits 6 m up); each template lifts
# its burst above the track.
FIREWORKS = [("Firework1", [1, 0.3, 0.25, 1], 3.6), ("Firework2", [1, 0.85, 0.2, 1], 4.6),
             ("Firework3", [0.3, 0.9, 1, 1], 4.1)]


def write_effects(out):
    for name, colour, lift in FIREWORKS:
        out.json(f"prefabs/effects/{name}.json", prefab_doc({
            "name": name,
            "children": [{"name": "Burst", "transform": {"position": [0, lift, 0]},
                          "components": [burst(colour, 6.5, 0.35, 1500, 1.4, 0.35)]}]}))

    out.json("prefabs/effects/LevelCompleteSparks.json", prefab_doc({
        "name": "LevelCompleteSparks",
        "children": [{"name": "Fountain", "transform": {"position": [0, -2.5, 0], "rotation": [-90, 0, 0]},
                      "components": [comp("ParticleSystem", {
                          "main": {"duration": 1.5, "loop": False, "startLifetime": 1.6, "startSpeed": 7,
                                   "startSize": 0.22, "startColor": [1, 0.95, 0.6, 1], "gravityModifier": 0.8,
                                   "simulationSpace": "World", "playOnAwake": True, "maxParticles": 400},
                          "emission": {"rateOverTime": 160},
                          "shape": {"shapeType": "Cone", "angle": 20, "radius": 0.4},
                          "overLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 0.5, 0.1, 0],
                                           "startSize": 1, "endSize": 0.3}})]}]}))

    out.json("prefabs/effects/StarEffect.json", prefab_doc({
        "name": "StarEffect",
        "components": [comp("ParticleSystem", {
            "main": {"duration": 1, "loop": True, "startLifetime": 0.9, "startSpeed": 1.4, "startSize": 0.3,
                     "startColor": [1, 0.85, 0.2, 1], "gravityModifier": -0.05, "simulationSpace": "World",
                     "playOnAwake": True, "maxParticles": 60},
            "emission": {"rateOverTime": 24},
            "shape": {"shapeType": "Sphere", "radius": 0.35},
            "overLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0],
                             "startSize": 1, "endSize": 0.2}})],
        "children": [{"name": "Star", "transform": {"position": [0, 1, 0]},
                      "components": [comp("SpriteRenderer", {
                          "sprite": {"sprite": "textures/ui/star.png", "pixelsPerUnit": 80}})]}]}))


# ---- UI -------------------------------------------------------------------------------------------

def write_ui(out):
    out.json("prefabs/ui/LoadingOverlay.json", prefab_doc(canvas_root(
        "LoadingOverlay", 100,
        components=[comp("loading", {"img": ref("/LoadingOverlay/Panel"),
                                     "progressTxt": ref("/LoadingOverlay/Panel/Progress:Text"),
                                     "bikeImg": ref("/LoadingOverlay/Panel/Bike")})],
        children=[{
            "name": "Panel", "active": False, "layer": LAYER_UI,
            "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                           comp("Image", {"color": [0.13, 0.2, 0.34, 1]})],
            "children": [
                {"name": "Bike", "layer": LAYER_UI,
                 "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-420, -20], [240, 144]),
                                comp("Image", {"sprite": asset("textures/ui/loading_bike.png"), "raycastTarget": False})]},
                {"name": "Progress", "layer": LAYER_UI,
                 "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -150], [600, 60]),
                                text("90%", 40, [1, 1, 1, 1], "MiddleCenter")]}]}])))

    out.json("prefabs/ui/CoinCounter.json", prefab_doc({
        "name": "CoinCounter", "layer": LAYER_UI,
        "components": [rect([0, 1], [0, 1], [0, 1], [20, -20], [230, 64]),
                       comp("Image", {"sprite": asset("textures/ui/panel.png"), "color": [0, 0, 0, 0.45],
                                      "raycastTarget": False})],
        "children": [
            {"name": "Icon", "layer": LAYER_UI,
             "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [6, 0], [52, 52]),
                            comp("Image", {"sprite": asset("textures/ui/coin.png"), "raycastTarget": False})]},
            {"name": "Count", "layer": LAYER_UI,
             "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [68, 0], [156, 56]),
                            text("0", 34, [1, 0.9, 0.3, 1], "MiddleLeft"),
                            comp("CoinsStatus")]}]}))

    for kind, on, off in (("Music", "music_on", "music_off"), ("Sounds", "sound_on", "sound_off")):
        name = f"Mute{kind}Button"
        out.json(f"prefabs/ui/{name}.json", prefab_doc({
            "name": name, "layer": LAYER_UI,
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [96, 96]),
                           comp("Image", {"sprite": asset(f"textures/ui/{on}.png")}),
                           comp("Button", {"onClick": [{"target": ref(f"/{name}"), "method": "OnClick"}]}),
                           comp(f"Mute{kind}", {"muteTex": asset(f"textures/ui/{off}.png"),
                                                "unMuteTex": asset(f"textures/ui/{on}.png")})]}))


# ---- the level-flow objects of "Game_Main" --------------------------------------------------------

def camera():
    return {
        "name": "Main Camera", "tag": "MainCamera",
        "transform": {"position": [-3.4, 2.9, -9.4], "rotation": [8, 20, 0]},
        "components": [
            comp("Camera", {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 600, "depth": 0}),
            comp("AudioListener"),
            comp("SmoothFollowCs", {"distance": 8, "height": 2.4, "heightDamping": 2, "rotationDamping": 3})],
        "children": [{
            "name": "InfoText", "transform": {"position": [0, 6, 10]},
            "components": [comp("TextMesh", {"text": "+1000", "font": "DejaVu Sans Bold", "fontSize": 64,
                                              "characterSize": 0.14, "anchor": "MiddleCenter", "alignment": "Center",
                                              "color": [1, 0.85, 0.2, 1]}),
                           comp("InfoText")]}]}


def light():
    return {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
            "components": [comp("Light", {"type": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.1})]}


def controller():
    return {"name": "GameController",
            "components": [comp("GameController", dict(make_level_pages.CONTROLLER_FIELDS))]}


def effects():
    return {"name": "GameEffects",
            "components": [comp("GameEffectsControler", {
                "EndParticleEffects": [asset(f"prefabs/effects/{n}.json") for n, _, _ in FIREWORKS],
                "particleSystems": [asset("prefabs/effects/LevelCompleteSparks.json")],
                "stareffparent": ref("/GameEffects/StarEffect")})],
            "children": [{"prefab": "prefabs/effects/StarEffect.json", "name": "StarEffect",
                          "transform": {"position": [-1000, -100, 0]}}]}


def sound():
    def source(name, loop, volume):
        return {"name": name,
                "components": [comp("AudioSource", {"loop": loop, "volume": volume, "playOnAwake": False})]}

    def clips(names):
        return [asset(f"audio/{n}.wav") for n in names]

    return {"name": "SoundManager",
            "components": [comp("SoundManager", {
                "MUSICSOURCE": [ref("/SoundManager/Music:AudioSource"), ref("/SoundManager/Music2:AudioSource")],
                "SORUCE1": ref("/SoundManager/Source1:AudioSource"),
                "SOURCE2": ref("/SoundManager/Source2:AudioSource"),
                "SOURCE3": ref("/SoundManager/Source3:AudioSource"),
                "SOURCE4": ref("/SoundManager/Source4:AudioSource"),
                "bg_music_clip": clips(["music_level", "music_menu"]),
                # 0 level complete and the ended level, 1 the fail page; then interface sounds.
                "source1clips": clips(["jingle_complete", "jingle_fail", "click", "showroom_swap"]),
                # 1 crash, 5 coin, 8 camera, booster and fire triggers; the rest repeat those kinds.
                "source2clips": clips(["crash", "crash", "booster", "coin", "click", "coin", "booster", "crash",
                                       "booster"]),
                "source3clips": clips(["level_voice"]),
                # 0 the engine starting, 1 the engine loop.
                "source4clips": clips(["engine_start", "engine_idle"]),
                "PlayMusicDefault": True, "PlayMusicLoop": True, "bgMusicDelay": 0})],
            "children": [source("Music", True, 0.55), source("Music2", True, 0.55), source("Source1", False, 0.9),
                         source("Source2", False, 0.9), source("Source3", False, 0.9), source("Source4", True, 0.6)]}


def help_hints():
    # Hints sit on the control camera's plane, each around its control of "UICamera(Controls)"
    # (camera at y = -5000; controls 10 m in front of it).
    def hint(name, x, label_png, label_ppu):
        return {"name": name, "layer": 12, "transform": {"position": [x, -3.3, 9.9]},
                "components": [comp("SpriteRenderer", {"sprite": {"sprite": "textures/ui/hint_ring.png",
                                                                  "pixelsPerUnit": 50}})],
                "children": [
                    {"name": "Arrow", "layer": 12, "transform": {"position": [0, 2.0, 0]},
                     "components": [comp("SpriteRenderer", {"sprite": {"sprite": "textures/ui/hint_arrow.png",
                                                                       "pixelsPerUnit": 64}})]},
                    {"name": "Label", "layer": 12, "transform": {"position": [0, 3.05, 0]},
                     "components": [comp("SpriteRenderer", {"sprite": {"sprite": f"textures/ui/{label_png}.png",
                                                                       "pixelsPerUnit": label_ppu}})]}]}

    return {"name": "Help", "layer": 12, "transform": {"position": [0, -5000, 0]},
            "components": [comp("Help", {"forwardbtn": ref("/Help/ThrottleHint"), "backwardbtn": ref("/Help/BrakeHint"),
                                         "leftlean": ref("/Help/LeanBackHint"),
                                         "rightlean": ref("/Help/LeanForwardHint")}),
                           # Behind the controls: a tap on a control steers, a tap elsewhere closes the hints.
                           comp("BoxCollider", {"center": [0, 0, 12], "size": [40, 12, 0.1]})],
            "children": [hint("ThrottleHint", 6.9, "hint_throttle", 90), hint("BrakeHint", 4.6, "hint_brake", 90),
                         hint("LeanBackHint", -6.9, "hint_lean_back", 90),
                         hint("LeanForwardHint", -4.6, "hint_lean_forward", 90)]}


def hud():
    # The pause button joins it from tools/make_level_pages.py.
    return canvas_root("HUD", 0, children=[{"prefab": "prefabs/ui/CoinCounter.json", "name": "CoinCounter"}])


def scene_objects():
    """The level-flow objects of "Game_Main" by role: "view" (camera and light, first in the scene)
    and "flow" (the game controller, effects, sounds, bikes, hints, HUD and loading overlay, after
    the level)."""
    return {
        "view": [camera(), light()],
        "flow": [controller(), effects(), sound(),
                 {"prefab": "prefabs/bikes/BikeHolder.json", "name": "BikeHolder",
                  "transform": {"position": [0, 0, 0]}},
                 help_hints(), hud(),
                 {"prefab": "prefabs/ui/LoadingOverlay.json", "name": "LoadingOverlay"}],
    }


def main(argv):
    out = genlib.Output()
    write_effects(out)
    write_ui(out)
    out.owns("prefabs/effects", "*.json")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
