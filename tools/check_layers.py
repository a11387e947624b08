#!/usr/bin/env python3
"""Holds the includes under src/ to the layers of docs/architecture.md."""

import graphlib
import re
import sys
from collections import defaultdict
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"

# Lowest first; a file belongs to the first layer that matches it.
LAYERS = [
    ("base", r"^base/"),
    ("engine", r"^engine/"),
    ("platform", r"^platform/"),
    ("common", r"^(sys|vesk/Vesk_eventMgr)/"),
    ("tables", r"^vesk/edit/"),
    ("state", r"^vesk/playerdata/"),
    ("rules", r"^(sdk|code|vesk/sdk)/|model\.(h|cpp)$"),
    ("toolkit", r"^vesk/(xui|vesk_public)/"),
    ("screens", r"^vesk/(?!vesk/).*(view|controller)\.(h|cpp)$"),
    ("app", r"^(launcherScene/|vesk/vesk/|main\.cpp$)"),
]
ORDER = [name for name, _ in LAYERS]
WITHOUT_ENGINE = {"common", "tables", "state", "rules"}
HEAVY = re.compile(r"^(nlohmann/json\.hpp|asio)")


def layer(path):
    return next((name for name, pattern in LAYERS if re.search(pattern, path)), None)


def folder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "vesk" else parts[0]


def include_faults(path, name, is_ours):
    if not is_ours:
        if name.startswith("SDL") and not path.startswith("engine/sdl/"):
            yield "only engine/sdl includes SDL"
        if HEAVY.match(name) and path.endswith(".h"):
            yield "too slow to compile for a header"
    elif name.startswith("server/"):
        if layer(path) != "app":
            yield "only the app knows the server"
    elif not (SRC / name).exists():
        yield "includes are written from src/"
    elif layer(name) and ORDER.index(layer(name)) > ORDER.index(layer(path)):
        yield f"{layer(path)} may not know {layer(name)}"
    elif layer(name) == "engine" and layer(path) in WITHOUT_ENGINE:
        yield f"{layer(path)} may not know the engine"


def faults():
    uses = defaultdict(set)
    for file in sorted([*SRC.rglob("*.h"), *SRC.rglob("*.cpp")]):
        path = file.relative_to(SRC).as_posix()
        if not layer(path):
            yield f"{path}: in no layer (a feature's files end in model, view or controller)"
            continue
        for quote, name in re.findall(r'^#include (["<])(.*?)[">]', file.read_text(), re.M):
            for fault in include_faults(path, name, quote == '"'):
                yield f"{path}: {name}: {fault}"
            if quote == '"' and folder(name) != folder(path):
                uses[folder(path)].add(folder(name))
    try:
        graphlib.TopologicalSorter(uses).prepare()
    except graphlib.CycleError as error:
        yield "folders include each other: " + " <- ".join(error.args[1])


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
