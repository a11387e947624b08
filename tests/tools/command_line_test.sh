#!/usr/bin/env bash
# The tools explain themselves, and an interrupted bench leaves nothing behind.
#   command_line_test.sh build/bin/vesk-bench build/bin/vesk-loudness
set -euo pipefail
bench=$(realpath "$1")
loudness=$(realpath "$2")
play=$(realpath "$(dirname "$0")/../../play")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

expect() { # what, text that it must hold
  grep -qF -- "$2" <<<"$1" || { echo "expected \"$2\" in: $1"; exit 1; }
}

expect "$(timeout 10 "$bench" --help)" "prints the table of docs/performance.md"
if message=$(timeout 10 "$bench" --fast 2>&1); then exit 1; fi
expect "$message" "--fast"

expect "$("$loudness" --help)" "true peak in dBTP"
if message=$("$loudness" missing.wav 2>&1); then exit 1; fi
expect "$message" "missing.wav: No such file or directory"
python3 - <<'PY'
import math, struct, wave
with wave.open("tone.wav", "wb") as out:
    out.setnchannels(1); out.setsampwidth(2); out.setframerate(48000)
    out.writeframes(b"".join(struct.pack("<h", round(16384 * math.sin(i / 7.6))) for i in range(48000)))
PY
grep -qE '^tone.wav: integrated -[0-9.]+ LUFS, loudest -[0-9.]+ LUFS, true peak -[0-9.]+ dBTP$' \
  <<<"$("$loudness" tone.wav)"

# Without a build next to it, so that it would fail if it built.
cp "$play" .
expect "$(./play --help)" "--server HOST[:ACCOUNT_PORT:LOGIC_PORT]"

# Stopped as a game runs on a copy of the save, the bench takes the game and its folders along.
set -m # so that a job in the background takes SIGINT
for signal in INT TERM; do
  # Under the leak checker: the bare window, SDL alone, leaves blocks of SDL's and of its GL driver.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$bench" >bench.out 2>&1 &
  pid=$!
  folder=
  for ((tries = 0; tries < 600; ++tries)); do
    game=$(pgrep -P $pid -x vesk-bench-game || true)
    [ -n "$game" ] && folder=$(tr '\0' '\n' </proc/$game/cmdline | sed -n 2p) && [ -d "$folder" ] && break
    sleep 0.1
  done
  [ -n "$folder" ] || { echo "no game started"; cat bench.out; kill $pid; exit 1; }
  kill -$signal $pid
  status=0
  wait $pid || status=$?
  [ $status = $((128 + $(kill -l $signal))) ] || { echo "SIG$signal ended the bench with $status"; cat bench.out; exit 1; }
  if [ -e "$folder" ]; then echo "$folder is left after SIG$signal"; exit 1; fi
  if kill -0 "$game" 2>/dev/null; then echo "the game $game is left after SIG$signal"; exit 1; fi
  # nor one that it started as the game went, which keeps the bench's process group
  sleep 0.5
  if left=$(pgrep -a -g $pid); then echo "left after SIG$signal: $left"; exit 1; fi
  grep -q "vesk-bench: interrupted" bench.out
done
