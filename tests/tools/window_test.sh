#!/usr/bin/env bash
# The real program in a real window: it hands over, keeps a second game out of its data folder,
# and ends cleanly.
#   xvfb-run -a window_test.sh build/bin/vesk
set -euo pipefail
vesk=$1
work=$(mktemp -d)
game=
trap 'cat "$work"/*.log; [ -z "$game" ] || kill -KILL "$game"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR # keeps the game away from the user's keyring

await() {
  for _ in $(seq 600); do
    if "$@"; then return; fi
    kill -0 "$game"
    sleep 0.1
  done
  echo "timed out: $*"
  return 1
}

# One game in the given language, from its start to its end; sets how the game ended.
play() {
  local language=$1 log=$work/$1.log status=0
  "$vesk" --data-dir "$work/data" --lang "$language" --window 320x480 >"$log" 2>&1 &
  game=$!
  await grep -qsxF "1  $work/data/upd/res" "$log"
  await xdotool search --onlyvisible --name '^Vesk$'

  # Without a display, where the message would wait in a box for a click.
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$vesk" --data-dir "$work/data" \
    >"$work/second.log" 2>&1 || status=$?
  [ $status = 1 ]
  grep -q "already running" "$work/second.log"

  kill -TERM $game # asks it to quit, as the window's close button does
  ended=0
  wait $game || ended=$?
  game=
}

# The second run also shows that the first has let go of the folder.
for language in en zh; do
  play $language
  # Under the sanitizers the leak checker stops every thread at the exit, and on rare runs its own
  # tracer crashes while it does: that says nothing of the game, so the game is played once more.
  # A leak that it finds still fails.
  if [ $ended != 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$work/$language.log"; then
    echo "the leak checker crashed in the $language game; it is played again"
    mv "$work/$language.log" "$work/$language.first.log"
    play $language
  fi
  [ $ended = 0 ]
done
