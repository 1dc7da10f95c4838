#!/usr/bin/env bash
# The game's renderer figures in a window under Xvfb: the time from the process's start to its
# first presented frame (three starts, the later ones warm), then LEVELS levels played by the bot
# at the window size SIZE with the quality QUALITY: per level in play the mean and worst draw
# calls and GL state changes and the frame time (p50, p99), the heap allocations per steady
# frame (the game's and the engine's, the GL driver's apart), and the automatic quality's steps
# as the game logged them.
#
#   bench/render/window_figures.sh build/release/app/orvane [LEVELS=3] [SIZE=1080x1920] [QUALITY=auto]
set -u
bin=${1:?path to the orvane binary}
levels=${2:-3}
size=${3:-1080x1920}
quality=${4:-auto}
for tool in xvfb-run python3; do command -v $tool >/dev/null || { echo "missing $tool"; exit 2; }; done
work=$(mktemp -d /tmp/orvane-window-figures-XXXXXX)
trap 'rm -rf "$work"' EXIT
screen="-screen 0 ${size}x24"

echo "start-up to the first presented frame (window $size):"
for run in 1 2 3; do
  xvfb-run -a -s "$screen" "$bin" --frames 2 --window "$size" --data-dir "$work/start" --log-level debug 2>&1 |
    grep -o 'First frame presented [0-9]* ms' | sed "s/^/  run $run: /"
done

echo "$levels levels by the bot, window $size, quality $quality:"
xvfb-run -a -s "$screen" "$bin" --autoplay --levels "$levels" --window "$size" --quality "$quality" \
  --data-dir "$work/play" --stats "$work/stats.json" --log-level info > "$work/log.txt" 2>&1
code=$?
grep -E 'Render: (quality|automatic quality)' "$work/log.txt" | sed 's/^/  /'
[ $code -eq 0 ] || { echo "the game exited with $code"; tail -5 "$work/log.txt"; exit 1; }
python3 - "$work/stats.json" <<'EOF'
import json, sys
s = json.load(open(sys.argv[1]))
heap = s["heap_allocations"]
print("  steady frames %d; heap allocations per steady frame %.4g (game and engine), %.4g (GL driver); "
      "quality-step frames %d" % (s["steady_frames"], s["heap_allocations_per_steady_frame"],
                                   s["driver_heap_allocations_per_steady_frame"], heap["quality_steps"]["frames"]))
for p in s["play"]:
    print("  level %d: %d frames in play; draw calls %.1f mean, %d worst; GL state changes %.1f mean, %d worst; "
          "frame %.1f ms p50, %.1f ms p99" % (p["level"], p["frames"], p["draw_calls"]["mean"], p["draw_calls"]["worst"],
                                              p["gl_state_changes"]["mean"], p["gl_state_changes"]["worst"],
                                              p["frame_ms"]["p50"], p["frame_ms"]["p99"]))
EOF
