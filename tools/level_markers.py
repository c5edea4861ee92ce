"""Attention markers of the level templates (written by tools/make_levels.py): an arrow that bobs
over the first booster of level 1-5 (`Ping`) and a start sign that pops in and pulses on level
1-1 (`Pingpong`). `markers(level)` gives the extra children of a level's root.

Pingpong pulses its object's scale within a few hundredths of 0, through negative values (the
sign shows turned over at times): its letters are made 30 m tall, to read as about half a metre. Markers carry no collider
and stand in front of the track (z < 0), between the bike and the camera's view of the ground.
"""

ARROW = "textures/ui/hint_arrow.png"
ARROW_ABOVE = 4.2   # the arrow's centre above the booster's ground
ARROW_BOB = 0.8     # how far it bobs up
SIGN_CHARACTER = 3.0  # the start sign's character size at scale 1 (64-point letters about 19 m tall)
SIGN_AT = (3.0, 2.4, -1.2)  # from the start: ahead of the bike, above the road, in front of the track


def _marker(name, position, components):
    return {"name": name, "transform": {"position": [round(v, 3) for v in position]}, "components": components}


def _first_booster(level):
    for prop in level.props:
        if prop[0] == "booster":
            return prop[1]
    return None


def markers(level):
    out = []
    if (level.world, level.number) == (1, 5):
        x = _first_booster(level)
        if x is None:
            raise ValueError("%s: the Ping arrow needs a booster" % level.title)
        y = level.ground_at(x) + ARROW_ABOVE
        out.append(_marker("BoosterArrow", (x, y, -0.6), [
            {"type": "SpriteRenderer", "fields": {"sprite": {"sprite": ARROW, "pixelsPerUnit": 40}}},
            {"type": "Ping", "fields": {"Axisname": "y", "Value": round(y + ARROW_BOB, 3), "Timetofinish": 0.6}}]))
    if (level.world, level.number) == (1, 1):
        x, up, z = SIGN_AT
        out.append(_marker("StartSign", (x, level.ground_at(x) + up, z), [
            {"type": "TextMesh", "fields": {"text": "GO!", "font": "DejaVu Sans Bold", "fontSize": 64,
                                            "characterSize": SIGN_CHARACTER, "anchor": "MiddleCenter",
                                            "alignment": "Center", "color": [1, 0.85, 0.1, 1]}},
            {"type": "Pingpong"}]))
    return out
