#!/usr/bin/env python3
"""Lists the baked assets in a manifest, and publishes them as an update (docs/updates.md)."""

import argparse
import hashlib
import json
import shutil
import sys
from pathlib import Path

MANIFEST = "manifests/project.manifest"
VERSION_FILE = "manifests/version.manifest"


def describe(file):
    contents = file.read_bytes()
    return {"size": len(contents), "sha256": hashlib.sha256(contents).hexdigest()}


def write(assets, version, address):
    files = sorted(f for top in ("res", "src") for f in (assets / top).rglob("*") if f.is_file())
    listed = {file.relative_to(assets).as_posix(): describe(file) for file in files}
    (assets / MANIFEST).parent.mkdir(parents=True, exist_ok=True)
    manifest = {"version": version, "address": address, "assets": listed}
    (assets / MANIFEST).write_text(json.dumps(manifest, indent=1) + "\n")
    (assets / VERSION_FILE).write_text(json.dumps({"version": version}) + "\n")


def publish(assets, site):
    if not (assets / MANIFEST).is_file():
        sys.exit(f"{assets} holds no {MANIFEST}: give the build's assets folder, such as build/assets")
    new = json.loads((assets / MANIFEST).read_text())
    if (site / MANIFEST).exists():
        old = json.loads((site / MANIFEST).read_text())
        if new != old and new["version"] <= old["version"]:
            sys.exit(f"{site} has version {old['version']}: raise ASSET_VERSION and build again")
    for name, asset in new["assets"].items():
        if describe(assets / name) != asset:
            sys.exit(f"{name} has changed since the manifest was written: build again")
    # In this order, so that no game hears of a version whose files are not there yet.
    for name in [*new["assets"], MANIFEST, VERSION_FILE]:
        (site / name).parent.mkdir(parents=True, exist_ok=True)
        Path(shutil.copyfile(assets / name, site / f"{name}.new")).replace(site / name)
    print(f"Published version {new['version']} in {site}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(required=True)
    command = commands.add_parser("write", help="write the manifest (the build does this)")
    command.add_argument("assets", type=Path)
    command.add_argument("--version", type=int, required=True)
    command.add_argument("--address", default="")
    command.set_defaults(run=write)
    command = commands.add_parser("publish", help="copy the assets to a web server's folder")
    command.add_argument("assets", type=Path)
    command.add_argument("site", type=Path)
    command.set_defaults(run=publish)
    arguments = vars(parser.parse_args())
    try:
        arguments.pop("run")(**arguments)
    except (OSError, ValueError) as error:  # such as a site that can't be written, or a spoilt file
        sys.exit(f"{parser.prog}: {error}")
