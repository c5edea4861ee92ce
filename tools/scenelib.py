"""Small builders for scene and prefab documents (the file format of docs/architecture.md, "How to
add a scene"), shared by the generators that write scenes and prefabs."""

LAYER_UI = 5


def prefab_doc(root):
    """A prefab file: {"format": 1, "root": root}."""
    return {"format": 1, "root": root}


def ref(path):
    """A reference field: "/Root/Child:Type#n" from the file's top, or relative to the holder."""
    return {"ref": path}


def asset(path):
    """An asset field: a path under assets/ (materials and prefabs without their suffix is fine)."""
    return {"asset": path}


def comp(type_name, fields=None, enabled=None):
    """A component entry."""
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def instance(prefab, name, position=None, overrides=None, active=None):
    """An object made from a prefab file, with its own name and optional position and overrides
    ([{"path": "Child:Type", "field": "name", "value": v}, ...])."""
    o = {"prefab": prefab, "name": name}
    if active is not None:
        o["active"] = active
    if position is not None:
        o["transform"] = {"position": list(position)}
    if overrides:
        o["overrides"] = overrides
    return o


def rect(anchor_min, anchor_max, pivot, pos, size):
    """A RectTransform component."""
    return comp("RectTransform", {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                  "anchoredPosition": pos, "sizeDelta": size})


def text(t, size, colour, align, bold=True):
    """A UI Text component in DejaVu Sans that overflows its rect and ignores the pointer."""
    return comp("Text", {"text": t, "font": "DejaVu Sans Bold" if bold else "DejaVu Sans", "fontSize": size,
                         "color": colour, "alignment": align, "raycastTarget": False,
                         "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"})


def canvas_root(name, sorting_order, components=(), children=(), active=None):
    """A screen canvas object scaled from 1280 x 720, on the UI layer."""
    o = {"name": name, "layer": LAYER_UI}
    if active is not None:
        o["active"] = active
    o["components"] = [comp("Canvas", {"sortingOrder": sorting_order}),
                       comp("CanvasScaler", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})]
    o["components"] += list(components)
    if children:
        o["children"] = list(children)
    return o


def millimetres(v):
    """Rounds a length to millimetres for the files (and writes -0 as 0)."""
    return round(float(v) + 0.0, 3)


def scene_object(name, *, tag=None, layer=None, active=None, position=None, rotation=None, scale=None,
                 components=None, children=None, rounding=millimetres):
    """One object of a scene or prefab file: its name, then only the keys given, each vector
    component passed through `rounding`."""
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    for key, value in (("position", position), ("rotation", rotation), ("scale", scale)):
        if value is not None:
            t[key] = [rounding(x) for x in value]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o
