#!/usr/bin/env bash
# Publishing copies a build's assets to a site, and refuses new files under an old version.
set -euo pipefail
tool=$(realpath "$(dirname "$0")/../../tools/manifest.py")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

bake() { # contents, version
  mkdir -p assets/res/pic
  echo "$1" >assets/res/pic/a.png
  "$tool" write assets --version "$2"
}

bake first 1
"$tool" publish assets site
diff -r assets site

bake second 1
if "$tool" publish assets site; then exit 1; fi
grep -q first site/res/pic/a.png

bake second 2
"$tool" publish assets site
diff -r assets site

# A wrong folder gets a sentence, not a traceback.
if message=$("$tool" publish nowhere site 2>&1); then exit 1; fi
grep -q "^nowhere holds no manifests/project.manifest" <<<"$message"
if message=$("$tool" publish assets site/res/pic/a.png 2>&1); then exit 1; fi
grep -q "^manifest.py: .*Not a directory" <<<"$message"
