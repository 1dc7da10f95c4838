#!/bin/bash
# A player with only the mouse, in a real window (under Xvfb): taps to play, plays a level
# (trying again after a failed one), takes the reward and presses NEXT, looks into the shop,
# buys an upgrade with a tap on its button and starts the next level. Takes a picture of each
# screen on the way (SHOTS folder) and checks the save and the analytics reports for what the
# taps did.
set -u
ORVANE=$1
CLOSE=$2
WORK=$3
SHOTS=${4:-$WORK/shots}
rm -rf "$WORK" && mkdir -p "$WORK/data" "$SHOTS"
# A returning player with coins to spend.
echo '{"m_Currencies": {"m_Coin": {"m_Value": 500, "m_MaxValue": 0}}}' > "$WORK/data/data.json"
. "$(dirname "$0")/WindowGame.sh"
start_game --data-dir "$WORK/data" --log-level debug
fail() { echo "$1"; tail -40 "$WORK/log.txt"; kill $PID 2>/dev/null; exit 1; }
# Places on the 1080 x 1920 reference layout of the interface scene, from its top-left corner,
# in window pixels (a portrait window matches the reference's width).
at() { echo "$((X + $1 * WIDTH / 1080)) $((Y + $2 * WIDTH / 1080))"; }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.3; }
PLAY="540 1100"; NEXT="540 1520"; TRY_AGAIN="540 1440"; UPGRADE_DAMAGE="128 1627"
SHOP="982 250"; SHOP_CLOSE="948 252"
count() { grep -c "^event $1 " "$WORK/log.txt"; }
# Waits (up to $2 seconds) until the log holds $3 (default 1) lines of event $1.
wait_event() {
  for _ in $(seq 1 $(($2 * 10))); do
    [ "$(count "$1")" -ge "${3:-1}" ] && return 0
    sleep 0.1
  done
  return 1
}
# Pictures need ImageMagick's import; without it the walk-through runs all the same.
shot() {
  sleep 0.6
  command -v import > /dev/null && import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$SHOTS/$1.png"
  return 0
}

wait_event WaitTapToPlayStart 30 || fail "the tap-to-play screen did not show"
shot 1-tap-to-play
click $PLAY
wait_event WaitPlayerActStart 10 || fail "the tap on the tap-to-play screen did not answer"
shot 2-hold-and-drag
click $PLAY
# Play until a level is completed; a failed one is tried again with its button.
for attempt in 1 2 3; do
  wait_event PlayStart 10 "$attempt" || fail "the level did not start"
  sleep 1.5
  [ "$attempt" -eq 1 ] && shot 3-in-play
  for _ in $(seq 1 900); do
    [ "$(count LevelCompleteStart)" -ge 1 ] || [ "$(count LevelFailStart)" -ge "$attempt" ] && break
    sleep 0.1
  done
  [ "$(count LevelCompleteStart)" -ge 1 ] && break
  [ "$(count LevelFailStart)" -ge "$attempt" ] || fail "the level neither ended nor failed"
  shot 4-level-failed
  click $TRY_AGAIN
  wait_event WaitPlayerActStart 20 $((attempt + 1)) || fail "TRY AGAIN did not restart the level"
  click $PLAY
done
[ "$(count LevelCompleteStart)" -ge 1 ] || fail "no level was completed"
sleep 3  # the coins fly and count up, then NEXT shows
shot 5-level-complete
click $NEXT
wait_event NextLevelEnd 10 || fail "NEXT did not move on"
ACTS=$(count WaitPlayerActStart)
wait_event WaitPlayerActStart 20 "$ACTS" || fail "the next level did not come"
shot 6-next-level
# The shop opens over the screen and closes again; the upgrade below it would not take a tap
# through a shop left open.
click $SHOP
shot 6-shop
click $SHOP_CLOSE
click $UPGRADE_DAMAGE
shot 7-upgrade-bought
grep -q '"name":"upgrade_Damage"' "$WORK/data/analytics.jsonl" || fail "the upgrade button was not pressed"
PLAYS=$(count PlayStart)
click $PLAY
wait_event PlayStart 10 $((PLAYS + 1)) || fail "the next level did not start"
# The same play on tablet proportions, the window resized.
xdotool windowsize "$WID" 768 1024
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"
shot 8-tablet-in-play
"$CLOSE" "$WID"
for _ in $(seq 1 50); do kill -0 $PID 2>/dev/null || break; sleep 0.2; done
kill -0 $PID 2>/dev/null && fail "the game did not quit when its window closed"
wait $PID
CODE=$?
[ $CODE -eq 0 ] || fail "exit code $CODE"
grep -q '"m_Id":"Damage","m_LevelIndex":1' "$WORK/data/data.json" || fail "the upgrade was not saved: $(cat "$WORK/data/data.json")"
grep -q '"m_CurrentLevelIndex":1' "$WORK/data/data.json" || fail "the next level was not saved"
echo "window walk-through passed; pictures in $SHOTS"
