#!/usr/bin/env python3
"""Fails when code of engine/ or game/ includes a header of a higher layer.

The layers and their order (lowest first) are the folder list of the "Layers and folders" section
of docs/architecture.md. A file belongs to the deepest listed folder that holds it; it may include
headers of its own layer and of the layers listed before it. A source folder that is not listed
is an error too, so a new folder gets its place in the order. Headers under a folder's internal/
folder are for the files of that folder alone: code elsewhere, even of a higher layer, never
includes them.

Usage: check_layers.py [--root DIR]   (default: the repository holding this script)
"""
import argparse
import os
import re
import sys

SECTION = "## Layers and folders"
CODE_DIRS = ("engine", "game")
SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(doc_path):
    """The layer folders of the doc's first code block after SECTION, lowest first."""
    with open(doc_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index(SECTION)
    except ValueError:
        raise SystemExit(f"{doc_path}: no \"{SECTION}\" section")
    layers, in_block = [], False
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if line.startswith("```"):
            if in_block:
                break
            in_block = True
            continue
        if in_block and line and not line[0].isspace():
            folder = line.split()[0].rstrip("/")
            if folder.split("/")[0] in CODE_DIRS:
                layers.append(folder)
    if not layers:
        raise SystemExit(f"{doc_path}: the \"{SECTION}\" section lists no layers")
    return layers


def layer_of(path, layers):
    """Index of the deepest layer folder holding `path` (a path from the root), or None."""
    best = None
    for i, folder in enumerate(layers):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(layers[best]):
                best = i
    return best


def internal_owner(include):
    """The folder whose internal/ folder holds `include`, or None for a public header."""
    parts = include.split("/")
    if "internal" not in parts[:-1]:
        return None
    return "/".join(parts[:parts.index("internal")])


def source_files(root):
    for top in CODE_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def check(root):
    doc = os.path.join(root, "docs", "architecture.md")
    layers = read_layers(doc)
    problems = []
    for folder in layers:
        if not os.path.isdir(os.path.join(root, folder)):
            problems.append(f"docs/architecture.md: the layer {folder}/ is not a folder")
    files = edges = 0
    for path in source_files(root):
        files += 1
        own = layer_of(path, layers)
        if own is None:
            problems.append(f"{path}: its folder is in no layer of docs/architecture.md")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m or m.group(1).split("/")[0] not in CODE_DIRS:
                    continue
                owner = internal_owner(m.group(1))
                if owner is not None and not path.startswith(owner + "/"):
                    problems.append(f"{path}:{number}: includes {m.group(1)}, internal to {owner}/")
                    continue
                target = layer_of(m.group(1), layers)
                if target is None or target == own:
                    continue
                edges += 1
                if target > own:
                    problems.append(f"{path}:{number}: includes {m.group(1)} of {layers[target]}/, a layer above "
                                    f"{layers[own]}/")
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} problem(s); the order is docs/architecture.md's: " +
              " < ".join(layers))
        return 1
    print(f"check_layers: {files} files, {edges} includes across layers, all downward ({len(layers)} layers)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    return check(args.root)


if __name__ == "__main__":
    sys.exit(main())
