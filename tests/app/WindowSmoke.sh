#!/bin/bash
# Plays the game in a real window (under Xvfb) as a player would with a mouse: taps to play,
# drags right and left, then closes the window. Checks that the squad followed the drags and
# that closing saved the game and exited cleanly.
set -u
ORVANE=$1
CLOSE=$2
WORK=$3
rm -rf "$WORK" && mkdir -p "$WORK"
. "$(dirname "$0")/WindowGame.sh"
start_game --data-dir "$WORK/data" --trace "$WORK/trace.jsonl"
CX=$((X + WIDTH / 2)); CY=$((Y + HEIGHT * 3 / 4))
# Tap until the squad runs (tap to play, then go), however slowly the machine starts.
for _ in $(seq 1 40); do
  grep -q '"speed":[1-9]' "$WORK/trace.jsonl" 2>/dev/null && break
  xdotool mousemove $CX $CY click 1
  sleep 0.5
done
grep -q '"speed":[1-9]' "$WORK/trace.jsonl" || { echo "taps did not start the run"; cat "$WORK/log.txt"; kill $PID; exit 1; }
drag() {  # step pixels per move, moves
  xdotool mousemove $CX $CY mousedown 1
  for i in $(seq 1 "$2"); do xdotool mousemove $((CX + i * $1)) $CY; sleep 0.03; done
  xdotool mouseup 1
  sleep 1
}
drag 6 20    # 120 px right
drag -8 30   # 240 px left
stop_game
grep -q "Player Data Saved" "$WORK/log.txt" || { echo "closing did not save"; cat "$WORK/log.txt"; exit 1; }
# The movement container's x, from the trace: it must have reached both sides.
MAXX=$(grep -o '"x":[-0-9.]*' "$WORK/trace.jsonl" | cut -d: -f2 | sort -g | tail -1)
MINX=$(grep -o '"x":[-0-9.]*' "$WORK/trace.jsonl" | cut -d: -f2 | sort -g | head -1)
awk -v a="$MAXX" -v b="$MINX" 'BEGIN { exit !(a > 2.5 && b < -2.5) }' || { echo "the squad did not follow the drags: x in [$MINX, $MAXX]"; exit 1; }
echo "window smoke passed: x in [$MINX, $MAXX]"
