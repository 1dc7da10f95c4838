#!/usr/bin/env python3
"""The game's frame figures (--stats) against each kind of server of tests/app/live_servers.py,
beside a run with no server at all: the network never shows in a frame.

    tools/collector/server_frames.py --binary build/release/app/orvane --levels 3
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVERS = os.path.join(ROOT, "tests", "app", "live_servers.py")
MODES = ["good", "fail-then-ok", "hang", "malformed", "huge", "drip", "redirect-loop"]


def run(binary, work, name, levels, urls):
    data = os.path.join(work, "data-" + name)
    stats = os.path.join(work, "stats-" + name + ".json")
    command = [binary, "--headless", "--autoplay", "--levels", str(levels), "--fixed-dt", "0.0166667",
               "--log-level", "warning", "--data-dir", data, "--stats", stats] + urls
    start = time.time()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.time() - start
    figures = json.load(open(stats))
    lines = [l for l in result.stderr.splitlines() if "Remote configuration" in l or "Analytics" in l]
    return result.returncode, wall, figures, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--levels", type=int, default=3)
    parser.add_argument("--repeat", type=int, default=3, help="runs per case; the median p50 and p99 are shown")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="orvane-server-frames-")
    config = os.path.join(work, "config.json")
    with open(config, "w") as f:
        f.write('{"Parameters": {"m_RunnerSpeed": 9.0}}')
    print("%-14s %5s %9s %9s %9s %7s %7s  %s" % ("server", "exit", "p50 ms", "p99 ms", "wall s", "main", "other",
                                                "what it said"))
    for mode in ["none"] + MODES:
        server = None
        urls = []
        if mode != "none":
            port_file = os.path.join(work, "port-" + mode)
            server = subprocess.Popen([sys.executable, SERVERS, "--mode", mode, "--port-file", port_file, "--db",
                                       os.path.join(work, mode + ".db"), "--config", config])
            while not os.path.exists(port_file):
                time.sleep(0.05)
            port = open(port_file).read().strip()
            urls = ["--remote-config", "http://127.0.0.1:%s/config" % port,
                    "--analytics-url", "http://127.0.0.1:%s/batches" % port]
        runs = [run(args.binary, work, "%s-%d" % (mode, i), args.levels, urls) for i in range(args.repeat)]
        if server:
            server.kill()
            server.wait()
        p50 = sorted(r[2]["frame_ms"]["p50"] for r in runs)[len(runs) // 2]
        p99 = sorted(r[2]["frame_ms"]["p99"] for r in runs)[len(runs) // 2]
        wall = sorted(r[1] for r in runs)[len(runs) // 2]
        main_allocs = max(r[2]["heap_allocations_per_steady_frame"] for r in runs)
        other = max(r[2]["other_thread_heap_allocations_per_steady_frame"] for r in runs)
        said = runs[0][3][-1] if runs[0][3] else ""
        print("%-14s %5d %9.4f %9.4f %9.2f %7.3g %7.3g  %s" % (mode, max(r[0] for r in runs), p50, p99, wall,
                                                           main_allocs, other, said[:90]))


if __name__ == "__main__":
    main()
