#!/bin/bash
# The balancing report opened as a reader opens it: two levels played by the bot with --report,
# report.html loaded in headless Chromium from the disk alone (no network), and its screenshot
# must show the charts: the blue bars of the time per level, the green ones of the ending ground,
# the gold line of the saved coins.
#   ReportInChromium.sh ORVANE CHROMIUM COLOR_SHARE WORK
set -u
ORVANE=$1
CHROMIUM=$2
COLOR_SHARE=$3
WORK=$4
rm -rf "$WORK" && mkdir -p "$WORK"
"$ORVANE" --headless --autoplay --levels 2 --fixed-dt 0.0166667 --log-level warning --data-dir "$WORK/data" \
  --report "$WORK/report" 2>"$WORK/log.txt" || { echo "the game failed"; cat "$WORK/log.txt"; exit 1; }
[ -s "$WORK/report/report.json" ] || { echo "no report.json"; exit 1; }
# Its own profile, no sandbox (the test may run as root), and every request outside the page refused.
timeout 120 "$CHROMIUM" --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
  --user-data-dir="$WORK/chromium" --proxy-server="127.0.0.1:9" --window-size=1100,1800 \
  --screenshot="$WORK/report.png" "file://$WORK/report/report.html" >"$WORK/chromium.txt" 2>&1
[ -s "$WORK/report.png" ] || { echo "no screenshot"; cat "$WORK/chromium.txt"; exit 1; }
"$COLOR_SHARE" --count 2000 "$WORK/report.png" '#3D8BFF' '#3CCB5A' '#FFC83D' \
  || { echo "the screenshot $WORK/report.png does not show the charts"; exit 1; }
echo "the report's charts show in $WORK/report.png"
