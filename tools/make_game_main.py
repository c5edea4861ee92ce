#!/usr/bin/env python3
"""Writes the level scene "Game_Main" (assets/scenes/Game_Main.json), the whole file: nothing in
it is edited by hand.

    python3 tools/make_game_main.py [--check | --list]

The scene is put together from the generators that own its parts:
  - the camera, the light and the level-flow objects from tools/make_level_flow_assets.py
    (`scene_objects`);
  - the level lists of the LevelsManager (worlds 1, 2 and the multiplayer world 3) and the scenery
    of each world from tools/make_levels.py (`level_paths`, `DECORATIONS`);
  - the fog, the multiplayer sky and the pages below from this file.

Pages of the level (pause, level complete, fail, ...) are prefab files made by their own
generators; list each one in PAGES to instantiate it in the scene. The level's pages come from
tools/make_level_pages.py (`scene_instances`).
"""
import os
import sys

import genlib
import make_level_flow_assets
import make_level_pages
import make_levels
from scenelib import asset, instance, ref

SCENE = "scenes/Game_Main.json"

RENDER_SETTINGS = {"fog": True, "fogColor": [0.8, 0.85, 0.9, 1], "fogDensity": 0.01,
                   "ambientSkyColor": [0.5, 0.5, 0.55, 1]}

WORLD_SKIES = ["materials/sky_world1", "materials/sky_world2"]

# The multiplayer world (world 3): its level templates from tools/make_levels.py, each with the
# multiplayer sky.
MULTIPLAYER_SKY = "materials/sky_multiplayer"

# Prefab files instantiated after the level-flow objects, in this order:
# (prefab file under assets/, object name, parent: the name path of an object of the scene such
# as "HUD", or None for the top level, overrides of the instance: the references between pages
# and to the game controller, [{"path": "Child:Type", "field": ..., "value": ...}, ...]).
PAGES = make_level_pages.scene_instances()


def world_decoration(world):
    prefab, name = make_levels.DECORATIONS[world]
    return {"name": "World%dDecoration" % world, "active": True, "children": [instance(prefab, name)]}


def levels_manager():
    return {"name": "LevelsManager",
            "components": [{"type": "LevelsManager", "fields": {
                "Level_obj": [ref("/World1Decoration"), ref("/World2Decoration")],
                "WorldSky": [asset(s) for s in WORLD_SKIES],
                "levels": [asset(p) for p in make_levels.level_paths(1)],
                "levels_w2": [asset(p) for p in make_levels.level_paths(2)],
                "MultiPlayerWorldList": [{"Levels": [{"Level": asset(level), "SkyBox": asset(MULTIPLAYER_SKY)}
                                                     for level in make_levels.level_paths(3)]}]}}]}


def find(objects, path):
    """The object at a name path ("HUD/Summary") among `objects` and their children, or None."""
    head, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == head:
            return find(o.get("children", []), rest) if rest else o
    return None


def add_pages(objects, pages):
    problems = []
    for prefab, name, parent, overrides in pages:
        if not os.path.isfile(os.path.join(genlib.ASSETS, prefab)):
            problems.append("page %s: no prefab file assets/%s" % (name, prefab))
            continue
        if parent is None:
            objects.append(instance(prefab, name, overrides=overrides))
            continue
        holder = find(objects, parent)
        if holder is None:
            problems.append("page %s: no parent object %s in the scene" % (name, parent))
            continue
        holder.setdefault("children", []).append(instance(prefab, name, overrides=overrides))
    return problems


def scene():
    parts = make_level_flow_assets.scene_objects()
    # The camera and the light come first, then the level (decorations and the level builder),
    # then the level flow and the pages.
    objects = parts["view"] + [world_decoration(1), world_decoration(2), levels_manager()] + parts["flow"]
    problems = add_pages(objects, PAGES)
    return {"format": 1, "renderSettings": RENDER_SETTINGS, "objects": objects}, problems


def main(argv):
    doc, problems = scene()
    if problems:
        for p in problems:
            print("error:", p, file=sys.stderr)
        return genlib.EXIT_USAGE
    out = genlib.Output()
    out.json(SCENE, doc)
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
