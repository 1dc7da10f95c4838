#!/usr/bin/env bash
# The game's pace headless: LEVELS levels (10 by default) played by the bot on one processor
# core with a fixed frame time, from a new save. Prints how many times faster than real time
# the game ran (game seconds over wall seconds), the start-up to the first frame, and for each
# stretch of play between two loads the median and the worst steady frame's processor time
# (the main thread's: the game and the engine), then the same over each level's play frames
# alone, with the goals beside them.
#
#   bench/headless_speed.sh [BINARY] [LEVELS] [CORE]
#
# BINARY defaults to the release build's game (cmake --preset release && cmake --build
# --preset release). The machine should be otherwise idle: the figures are wall-clock.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/release/app/orvane}
levels=${2:-10}
core=${3:-0}
dt=0.0166667
work=$(mktemp -d /tmp/orvane-speed.XXXXXX)
trap 'rm -rf "$work"' EXIT

start_up() {
  # The first frame of a new game, five times: the quickest start-up stands.
  local best=""
  for _ in 1 2 3 4 5; do
    rm -rf "$work/su"
    local t0 t1
    t0=$(date +%s%N)
    taskset -c "$core" "$binary" --headless --frames 1 --data-dir "$work/su" --log-level off
    t1=$(date +%s%N)
    local ms=$(((t1 - t0) / 1000000))
    if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
  done
  echo "$best"
}

startup_ms=$(start_up)
t0=$(date +%s%N)
/usr/bin/time -f "%U %S" -o "$work/cpu.txt" taskset -c "$core" "$binary" --headless --autoplay --levels "$levels" \
  --fixed-dt "$dt" --data-dir "$work/data" --stats "$work/stats.json" --log-level off
t1=$(date +%s%N)
python3 - "$work/stats.json" "$(((t1 - t0) / 1000))" "$dt" "$levels" "$startup_ms" "$work/cpu.txt" <<'PY'
import json, sys
stats = json.load(open(sys.argv[1]))
wall = int(sys.argv[2]) / 1e6
dt, levels, startup = float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
cpu_seconds = sum(float(x) for x in open(sys.argv[6]).read().split()[:2])
game = stats["frames"] * dt
print(f"{levels} levels: {stats['frames']} frames, {game:.0f} s of play in {wall:.2f} s of wall time: "
      f"{game / wall:.0f}x real time (goal: at least 500x)")
# On a busy machine the core is shared: the processor time the game had is the fairer count.
print(f"  and {cpu_seconds:.2f} s of processor time: {game / cpu_seconds:.0f}x real time per core-second")
print(f"start-up to the first frame: {startup} ms, process included (goal: at most 60 ms)")
cpu = stats["frame_cpu_ms"]
print(f"steady frames: processor time p50 {cpu['p50']:.3f} ms, p99 {cpu['p99']:.3f} ms, worst {cpu['max']:.3f} ms; "
      f"allocations per steady frame {stats['heap_allocations_per_steady_frame']}")
worst = 0.0
for i, s in enumerate(stats["stretches"]):
    factor = s["cpu_max_ms"] / s["cpu_p50_ms"] if s["cpu_p50_ms"] > 0 else 0.0
    worst = max(worst, factor)
    print(f"  stretch {i + 1:2}: {s['frames']:6} frames, median {s['cpu_p50_ms']:.3f} ms, worst {s['cpu_max_ms']:.3f} ms "
          f"({factor:.1f}x)")
print(f"worst steady frame over its stretch's median: {worst:.1f}x at most (goal: at most 3x)")
# A stretch holds the waiting screens too, whose frames cost a fraction of a play frame's: over
# the play frames alone (the squad running or on its ending run) the median is play's own.
worst_play = 0.0
for p in stats["play"]:
    cpu = p["frame_cpu_ms"]
    factor = cpu["max"] / cpu["p50"] if cpu["p50"] > 0 else 0.0
    worst_play = max(worst_play, factor)
    print(f"  level {p['level']:2} in play: {p['frames']:6} frames, median {cpu['p50']:.3f} ms, worst {cpu['max']:.3f} ms "
          f"({factor:.1f}x)")
print(f"worst play frame over its level's median: {worst_play:.1f}x at most (goal: at most 3x)")
PY
