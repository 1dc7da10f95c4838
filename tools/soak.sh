#!/usr/bin/env bash
# A long headless run of the bot, for leaks and growth: LEVELS levels (2000 by default) at the
# longest frame time the game takes, in the sanitizer build by default. Prints the resident
# memory every 100 levels and fails on a sanitizer report, a non-zero exit, or resident memory
# that moves more than 5 % after the first 100 levels.
#
#   tools/soak.sh [ORVANE] [LEVELS]      (ORVANE: default build/asan/app/orvane)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
orvane="${1:-$root/build/asan/app/orvane}"
levels="${2:-2000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/orvane-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT

mkfifo "$work/log"
# AddressSanitizer holds freed memory back (256 MiB by default) to catch late uses; filling that
# quarantine would read as growth for the first few hundred levels. A small one keeps the check
# of use after free and lets the figures show the game's own memory. Leak checking stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}"
start=$(date +%s)
# Debug logging names every level's end; a frame of 0.1 s is the fastest the game allows.
"$orvane" --headless --autoplay --levels "$levels" --fixed-dt 0.1 --data-dir "$work/data" --log-level debug \
  2>"$work/log" >/dev/null &
pid=$!
# At every level end, the process's resident memory (kB) from /proc; sanitizer reports kept.
awk -v pid="$pid" -v csv="$work/rss.csv" '
  /^event (NextLevelEnd|LevelFailEnd)/ {
    n++
    file = "/proc/" pid "/status"
    while ((getline line < file) > 0) if (line ~ /^VmRSS:/) { split(line, f, " "); rss = f[2] }
    close(file)
    print n "," rss > csv
  }
  /AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer/ { print "sanitizer: " $0; reports++ }
  END { print reports + 0 > (csv ".reports") }' <"$work/log"
wait "$pid"
code=$?
seconds=$(( $(date +%s) - start ))
reports=$(cat "$work/rss.csv.reports")

awk -F, -v levels="$levels" -v code="$code" -v reports="$reports" -v seconds="$seconds" '
  { rss[$1] = $2; last = $1 }
  END {
    printf "levels ended: %d of %d in %d s, exit code %d, sanitizer reports %d\n", last, levels, seconds, code, reports
    printf "resident memory (MiB) by level:"
    for (n = 1; n <= last; n++) if (n == 1 || n % 100 == 0 || n == last) printf " %d:%.1f", n, rss[n] / 1024
    printf "\n"
    base = 100 < last ? 100 : last
    lo = hi = rss[base]
    for (n = base; n <= last; n++) { if (rss[n] < lo) lo = rss[n]; if (rss[n] > hi) hi = rss[n] }
    spread = lo > 0 ? (hi - lo) * 100.0 / lo : 0
    printf "after level %d: min %.1f MiB, max %.1f MiB, spread %.2f %%; level %d against level %d: %+.2f %%\n",
           base, lo / 1024, hi / 1024, spread, last, base, (rss[last] - rss[base]) * 100.0 / rss[base]
    ok = code == 0 && reports == 0 && last == levels && spread <= 5.0
    print ok ? "soak passed" : "soak FAILED"
    exit ok ? 0 : 1
  }' "$work/rss.csv"
