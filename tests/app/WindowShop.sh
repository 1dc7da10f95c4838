#!/bin/bash
# A purchase that lasts, in a real window (under Xvfb): a player with coins opens the shop, buys
# the red squad colour with a tap on its card and closes the game; started again, the item is
# still owned (a second tap on it charges nothing) and in use, and the squad on the start screen
# wears it in both pictures, before and after the restart (the game's own --screenshot of its
# last frame, read by COLOR_SHARE).
set -u
ORVANE=$1
CLOSE=$2
COLOR_SHARE=$3
WORK=$4
rm -rf "$WORK" && mkdir -p "$WORK/data"
echo '{"m_Currencies": {"m_Coin": {"m_Value": 2000, "m_MaxValue": 0}}}' > "$WORK/data/data.json"
. "$(dirname "$0")/WindowGame.sh"
fail() { echo "$1"; tail -40 "$WORK/log.txt"; kill $PID 2>/dev/null; exit 1; }
# Places on the 1080 x 1920 reference layout of the interface scene, in window pixels.
at() { echo "$((X + $1 * WIDTH / 1080)) $((Y + $2 * WIDTH / 1080))"; }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.4; }
SHOP="982 250"; SQUAD_GROUP="766 676"; RED_CARD="538 1110"; SHOP_CLOSE="948 252"
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q "$1" "$WORK/log.txt" && return 0
    sleep 0.1
  done
  return 1
}
coins() { sed -n 's/.*"m_Currencies":{"m_Coin":{"m_Value":\([0-9-]*\).*/\1/p' "$WORK/data/data.json"; }
# The squad stands in the lower middle of the start screen.
squad_colors() { "$COLOR_SHARE" "$1" 0.36 0.56 0.64 0.80; }
# Red uniforms over most of the squad: the red share well clear of none and thrice the blue
# (the blaster keeps its blue stripes).
is_red() {
  set -- $(squad_colors "$1")
  awk -v red="$2" -v blue="$4" 'BEGIN { exit !(red > 0.05 && blue * 3 < red) }'
}
play_session() {
  start_game --data-dir "$WORK/data" --log-level debug --screenshot "$1"
  wait_for "event WaitTapToPlayStart" 30 || fail "the start screen did not show"
  sleep 0.8
  click $SHOP
  sleep 0.5
  click $SQUAD_GROUP
  click $RED_CARD
  sleep 0.3
  click $SHOP_CLOSE
  sleep 1.0
  stop_game
}

play_session "$WORK/before.png"
grep -q '"m_Id":"SquadRed","m_State":3' "$WORK/data/data.json" || fail "the purchase was not saved: $(cat "$WORK/data/data.json")"
grep -q '"m_Selected":\[[^]]*"SquadRed"' "$WORK/data/data.json" || fail "the red squad is not in use: $(cat "$WORK/data/data.json")"
PAID=$(coins)
[ "$PAID" = "1200" ] || fail "2000 coins less the price of 800 should leave 1200, not $PAID"
is_red "$WORK/before.png" || fail "the squad is not red after the purchase: $(squad_colors "$WORK/before.png")"

# Started again: the same taps find the card owned and in use, and charge nothing.
play_session "$WORK/after.png"
[ "$(coins)" = "$PAID" ] || fail "the owned item was charged again: $(coins) coins"
grep -q '"m_Id":"SquadRed","m_State":3' "$WORK/data/data.json" || fail "the purchase was lost"
is_red "$WORK/after.png" || fail "the squad is not red after the restart: $(squad_colors "$WORK/after.png")"
echo "before: $(squad_colors "$WORK/before.png"); after: $(squad_colors "$WORK/after.png")"
echo "window shop purchase passed; pictures in $WORK"
