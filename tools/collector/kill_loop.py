#!/usr/bin/env python3
"""Kills the game with SIGKILL again and again while the collector is down, then starts the
collector and checks that every report the game wrote (analytics.jsonl) is in the collector's
store exactly once.

    tools/collector/kill_loop.py --binary build/release/app/orvane --kills 50
"""

import argparse
import collections
import json
import os
import random
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from store import SqliteStore  # noqa: E402


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def normal(line):
    return json.dumps(json.loads(line), sort_keys=True, separators=(",", ":"))


def written(data):
    lines = []
    for name in ("analytics.1.jsonl", "analytics.jsonl"):
        path = os.path.join(data, name)
        if os.path.exists(path):
            with open(path) as f:
                lines += [normal(l) for l in f if l.strip()]
    return collections.Counter(lines)


def collected(db):
    store = SqliteStore(db)
    counted = collections.Counter(json.dumps(r, sort_keys=True, separators=(",", ":")) for _, _, r in store.reports())
    store.close()
    return counted


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--min-life", type=float, default=0.3)
    parser.add_argument("--max-life", type=float, default=3.0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", help="a folder to keep (default: a temporary one)")
    args = parser.parse_args()
    random.seed(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="orvane-delivery-kill-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    db = os.path.join(work, "collector.db")
    port = free_port()
    url = "http://127.0.0.1:%d/batches" % port
    game = [args.binary, "--headless", "--autoplay", "--levels", "100000", "--log-level", "warning",
            "--data-dir", data, "--analytics-url", url]

    start = time.time()
    for kill in range(args.kills):
        with open(os.path.join(work, "game.log"), "a") as log:
            process = subprocess.Popen(game, stdout=log, stderr=log)
            time.sleep(random.uniform(args.min_life, args.max_life))
            process.send_signal(signal.SIGKILL)
            process.wait()
    lines_before = sum(written(data).values())
    print("%d kills in %.1f s with the collector down: %d reports written" %
          (args.kills, time.time() - start, lines_before))

    collector = subprocess.Popen([sys.executable, os.path.join(HERE, "collector.py"), "--db", db,
                                  "--port", str(port)], stdout=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        # A run that plays nothing (no bot) and only sends what waits, until it all arrived.
        idle = [args.binary, "--headless", "--seconds", "1e8", "--fixed-dt", "0.001", "--log-level", "warning",
                "--data-dir", data, "--analytics-url", url]
        process = subprocess.Popen(idle, stderr=subprocess.DEVNULL)
        deadline = time.time() + 120
        want = written(data)
        while time.time() < deadline and sum(collected(db).values()) < sum(want.values()):
            time.sleep(0.5)
        process.send_signal(signal.SIGTERM)
        process.wait()
    finally:
        collector.send_signal(signal.SIGTERM)
        collector.wait()

    want = written(data)
    got = collected(db)
    missing = want - got
    extra = got - want
    print("written %d, collected %d, missing %d, in the store more often than written %d" %
          (sum(want.values()), sum(got.values()), sum(missing.values()), sum(extra.values())))
    store = SqliteStore(db)
    summary = store.summary()
    store.close()
    print("batches %d, reports %d, dropped %d" % (summary["batches"], summary["reports"], summary["dropped"]))
    ok = not missing and not extra and sum(want.values()) > 0
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
