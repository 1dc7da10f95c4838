#!/bin/bash
# The debug panel in a real window (under Xvfb), as a tester uses it: without the debug switch F1
# shows nothing; with it, F1 opens the panel, its tabs answer clicks, a drag over the panel steers
# no squad, and once F1 has closed it the same drag steers again.
set -u
ORVANE=$1
CLOSE=$2
WORK=$3
rm -rf "$WORK" && mkdir -p "$WORK"

. "$(dirname "$0")/WindowGame.sh"
start() { start_game --data-dir "$WORK/data" --trace "$WORK/trace.jsonl" "$@"; }
# The last whole row: the game may be half-way through writing the next one.
lastx() { grep '}$' "$WORK/trace.jsonl" | tail -1 | grep -o '"x":[-0-9.]*' | head -1 | cut -d: -f2; }
drag() {  # from x, y (window pixels), step pixels per move, moves
  xdotool mousemove $((X + $1)) $((Y + $2)) mousedown 1
  for i in $(seq 1 "$4"); do xdotool mousemove $((X + $1 + i * $3)) $((Y + $2)); sleep 0.03; done
  xdotool mouseup 1
  sleep 1
}

# Without the debug switch: no panel, however often F1 is pressed.
start
sleep 1
xdotool key F1; sleep 0.5; xdotool key grave; sleep 0.5
stop_game
if grep -q "Debug panel" "$WORK/log.txt"; then echo "a panel opened without the debug switch"; exit 1; fi

# With it: tap until the squad runs, below the panel's place.
start --debug --log-level debug
for _ in $(seq 1 40); do
  grep -q '"speed":[1-9]' "$WORK/trace.jsonl" 2>/dev/null && break
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) click 1
  sleep 0.5
done
grep -q '"speed":[1-9]' "$WORK/trace.jsonl" || { echo "taps did not start the run"; cat "$WORK/log.txt"; kill $PID; exit 1; }
xdotool key F1
sleep 0.5
grep -q "Debug panel: Dear ImGui" "$WORK/log.txt" || { echo "F1 opened no panel"; cat "$WORK/log.txt"; kill $PID; exit 1; }
# A click where the pointer went with no button held since the last tap lands there: on the
# Inspector tab (laid out in window pixels), which needs the hover of the frame before.
xdotool mousemove $((X + 118)) $((Y + 48))
sleep 0.3
xdotool click 1
sleep 0.5
grep -q "Debug panel: the Inspector tab" "$WORK/log.txt" || { echo "a click on the Inspector tab missed it"; kill $PID; exit 1; }
BEFORE=$(lastx)
drag 260 300 6 20  # 120 px right, over the panel
OVER=$(lastx)
awk -v a="$BEFORE" -v b="$OVER" 'BEGIN { d = a - b; exit !(d < 0.05 && d > -0.05) }' ||
  { echo "a drag over the panel steered the squad: x $BEFORE -> $OVER"; kill $PID; exit 1; }
xdotool key F1
sleep 0.5
drag 260 300 6 20  # the same drag, the panel closed
AFTER=$(lastx)
awk -v a="$OVER" -v b="$AFTER" 'BEGIN { exit !(b - a > 1.5) }' ||
  { echo "with the panel closed the drag did not steer: x $OVER -> $AFTER"; kill $PID; exit 1; }
stop_game
grep -q "Debug panel closed" "$WORK/log.txt" || { echo "the panel did not close"; exit 1; }
echo "window debug panel passed: x $BEFORE -> $OVER over the panel, -> $AFTER closed"
