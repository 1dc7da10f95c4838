#!/usr/bin/env bash
# Records the bot's three levels in a real window under Xvfb (real-time frame times, the
# window's screen), replays the recording headless and compares the end state hashes the two
# runs log. Exit 0 when the replay reproduced the run.
#
#   tools/window_replay.sh [ORVANE] [LEVELS]      (ORVANE: default build/debug/app/orvane)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
orvane="${1:-$root/build/debug/app/orvane}"
levels="${2:-3}"
work="$(mktemp -d "${TMPDIR:-/tmp}/orvane-window-replay-XXXXXX")"
trap 'rm -rf "$work"' EXIT

hash_of() { grep -o 'End state hash [0-9a-f]*' "$1" | tail -n 1 | cut -d' ' -f4; }

xvfb-run -a -s "-screen 0 1080x1920x24" "$orvane" --autoplay --levels "$levels" --data-dir "$work/data" \
  --record "$work/run.bin" >/dev/null 2>"$work/window.log"
code=$?
grep -q "Render: window" "$work/window.log" || { echo "no window was opened"; cat "$work/window.log"; exit 1; }
[ $code -eq 0 ] || { echo "the window run exited $code"; tail -n 20 "$work/window.log"; exit 1; }
"$orvane" --headless --replay "$work/run.bin" >/dev/null 2>"$work/replay.log"
replay_code=$?

recorded=$(hash_of "$work/window.log")
replayed=$(hash_of "$work/replay.log")
frames=$(grep -o 'after [0-9]* frames' "$work/window.log" | tail -n 1)
# Frame times as the window measured them: the recording keeps each one.
distinct=$(python3 - "$work/run.bin" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
# Header: magic, version, seed, fixed dt, build id, assets hash, start screen, save, remote config.
at = 6 + 2 + 8 + 8
n = struct.unpack_from("<I", data, at)[0]; at += 4 + n + 8 + 12
for _ in range(2):
    present, size = struct.unpack_from("<BI", data, at); at += 5 + size
times = []
while at < len(data) and data[at] == ord("F"):
    dt, w, h, dpi, count = struct.unpack_from("<fiifH", data, at + 1)
    times.append(dt); at += 1 + 18 + count * 17
print(len(set(times)), min(times), max(times))
PY
)
echo "window run: $levels levels, $frames, end state hash $recorded"
echo "frame times: distinct, shortest and longest: $distinct"
echo "headless replay: exit $replay_code, end state hash $replayed"
grep -E "warning|The replay" "$work/replay.log"
if [ -n "$recorded" ] && [ "$recorded" = "$replayed" ] && [ $replay_code -eq 0 ]; then
  echo "window replay passed"
else
  echo "window replay FAILED"
  exit 1
fi
