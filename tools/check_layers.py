#!/usr/bin/env python3
"""Holds the includes under src/ and server/ to the layers of docs/architecture.md."""

import graphlib
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

# Lowest first; a file belongs to the first layer that matches it. Paths are written as includes
# are: from src/, and the server's from the top of the tree.
LAYERS = [
    ("base", r"^base/"),
    ("engine", r"^engine/"),
    ("platform", r"^platform/"),
    ("common", r"^(sys|vesk/Vesk_eventMgr)/"),
    ("tables", r"^vesk/edit/"),
    ("state", r"^vesk/playerdata/"),
    ("rules", r"^(sdk|code|vesk/sdk)/|model\.(h|cpp)$"),
    ("server", r"^server/"),
    ("toolkit", r"^vesk/(xui|vesk_public)/"),
    ("screens", r"^vesk/(?!vesk/).*(view|controller)\.(h|cpp)$"),
    ("app", r"^(launcherScene/|vesk/vesk/|main\.cpp$)"),
]
ORDER = [name for name, _ in LAYERS]
WITHOUT_ENGINE = {"common", "tables", "state", "rules", "server"}
HEAVY = re.compile(r"^(nlohmann/json\.hpp|asio)")


def layer(path):
    return next((name for name, pattern in LAYERS if re.search(pattern, path)), None)


def folder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "vesk" else parts[0]


def file_of(path):
    return (ROOT if path.startswith("server/") else SRC) / path


def include_faults(path, name, is_ours):
    if not is_ours:
        if name.startswith("SDL") and not path.startswith("engine/sdl/"):
            yield "only engine/sdl includes SDL"
        if HEAVY.match(name) and path.endswith(".h"):
            yield "too slow to compile for a header"
    elif not file_of(name).exists():
        yield "includes are written from src/"
    elif layer(name) == "server" and layer(path) not in ("server", "app"):
        yield "only the app knows the server"
    elif layer(name) and ORDER.index(layer(name)) > ORDER.index(layer(path)):
        yield f"{layer(path)} may not know {layer(name)}"


def sources():
    for top in (SRC, ROOT / "server"):
        for file in sorted([*top.rglob("*.h"), *top.rglob("*.cpp")]):
            yield file.relative_to(SRC if top == SRC else ROOT).as_posix(), file


def faults():
    includes = {}
    for path, file in sources():
        if not layer(path):
            yield f"{path}: in no layer (a feature's files end in model, view or controller)"
            continue
        includes[path] = []
        for quote, name in re.findall(r'^\s*#\s*include\s*(["<])(.*?)[">]', file.read_text(), re.M):
            for fault in include_faults(path, name, quote == '"'):
                yield f"{path}: {name}: {fault}"
            if quote == '"':
                includes[path].append(name)

    # What each file brings in, also through the headers that it includes.
    reached = {}

    def reach(path, seen=()):
        if path not in reached:
            found = set()
            for name in includes.get(path, []):
                if name not in seen:
                    found |= {name} | reach(name, (*seen, path))
            reached[path] = found
        return reached[path]

    for path in includes:
        if layer(path) in WITHOUT_ENGINE:
            engine = sorted(name for name in reach(path) if layer(name) == "engine")
            if engine:
                yield f"{path}: {engine[0]}: {layer(path)} may not know the engine"

    uses = defaultdict(set)
    for path, names in includes.items():
        uses[folder(path)] |= {folder(name) for name in names if folder(name) != folder(path)}
    try:
        graphlib.TopologicalSorter(uses).prepare()
    except graphlib.CycleError as error:
        yield "folders include each other: " + " <- ".join(error.args[1])


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
