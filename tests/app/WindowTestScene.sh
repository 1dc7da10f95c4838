#!/bin/bash
# The test scene in a real window (under Xvfb), as a tester uses it: clicks through the level's
# screens, then a click on the target ahead pops a number over it, keys walk the walker toward it
# and the locked mouse turns it. The game's picture of its last frame shows the numbers.
set -u
ORVANE=$1
CLOSE=$2
WORK=$3
rm -rf "$WORK" && mkdir -p "$WORK"
. "$(dirname "$0")/WindowGame.sh"
start_game --data-dir "$WORK/data" --scene TestScene --log-level debug --screenshot "$WORK/shot.png"
fail() { echo "$1"; grep '^Shot' "$WORK/log.txt"; kill $PID; exit 1; }
# Clicks at the centre (the spinner stands straight ahead) until the level plays.
for _ in $(seq 1 20); do
  grep -q "event PlayStart" "$WORK/log.txt" && break
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  sleep 0.5
done
grep -q "event PlayStart" "$WORK/log.txt" || fail "clicks did not get through the level's screens"
shots() { grep -c '^Shot' "$WORK/log.txt"; }
# One click, then the line of the shot it made: "Shot from (x, y, z) turned Y, pitch P: what".
shoot() {
  local before
  before=$(shots)
  xdotool click 1
  for _ in $(seq 1 20); do [ "$(shots)" -gt "$before" ] && break; sleep 0.1; done
  [ "$(shots)" -gt "$before" ] || fail "a click made no shot"
  grep '^Shot' "$WORK/log.txt" | tail -1
}
field() { sed -E "s/^Shot from \(([-0-9.]+), [-0-9.]+, ([-0-9.]+)\) turned ([-0-9.]+).*/\\$1/"; }

FIRST=$(shoot)
echo "$FIRST" | grep -Eq ': Target Centre, (CRIT! )?[0-9]+$' || fail "the shot ahead popped no number over the spinner"
xdotool keydown w
sleep 0.6
xdotool keyup w
sleep 0.2
WALKED=$(shoot)
awk -v a="$(echo "$FIRST" | field 2)" -v b="$(echo "$WALKED" | field 2)" 'BEGIN { exit !(b - a > 1) }' ||
  fail "W did not walk the walker forward"
xdotool mousemove_relative -- 120 0
sleep 0.5
TURNED=$(shoot)
awk -v a="$(echo "$WALKED" | field 3)" -v b="$(echo "$TURNED" | field 3)" 'BEGIN { d = b - a; exit !(d > 5 || d < -5) }' ||
  fail "the mouse did not turn the walker"
# The last frame, with the numbers of a last shot at the spinner.
xdotool mousemove_relative -- -120 0
sleep 0.5
shoot > /dev/null
sleep 0.2

stop_game
[ -s "$WORK/shot.png" ] || { echo "no picture of the last frame"; exit 1; }
echo "window test scene passed:"
grep '^Shot' "$WORK/log.txt"
