#!/usr/bin/env python3
"""Load on the collector: simulated clients on loopback send analytics batches for a while, some
of them twice (a retry after a lost answer); then the store must hold every batch once.

    tools/collector/load.py --clients 100 --seconds 60

Prints the batches (and reports) the collector took per second, and what was lost or counted
twice (both must be 0).
"""

import argparse
import http.client
import json
import multiprocessing
import os
import random
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def report(level, i):
    kinds = [{"kind": "level_start", "level": level},
             {"kind": "transaction", "level": level, "currency": "ingame_coin", "amount": 1, "balance": i,
              "source": "interacted_collectible"},
             {"kind": "event", "level": level, "name": "upgrade_Damage"}]
    return kinds[i % len(kinds)]


def client(name, port, until, per_batch, retry_share, results):
    """One simulated phone: a batch after another on one connection, some sent twice."""
    rng = random.Random(name)
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    sent = {}
    requests = errors = 0
    sequence = 0
    last = None
    while time.time() < until:
        if last is not None and rng.random() < retry_share:
            body = last  # the answer was "lost": the same batch again
        else:
            batch_id = "%s-1-%d" % (name, sequence)
            reports = [report(1 + sequence % 30, sequence * per_batch + i) for i in range(per_batch)]
            body = json.dumps({"batch": batch_id, "client": name, "game": "orvane", "dropped": 0,
                               "reports": reports}).encode()
            sent[batch_id] = len(reports)
            sequence += 1
            last = body
        try:
            connection.request("POST", "/batches", body, {"Content-Type": "application/json"})
            answer = connection.getresponse()
            answer.read()
            requests += 1
            if answer.status != 200:
                errors += 1
        except (OSError, http.client.HTTPException):
            errors += 1
            connection.close()
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
            # Not known to have arrived: it goes again, as the game would.
            last = body
    connection.close()
    results.append((sent, requests, errors))


def process_main(names, port, until, per_batch, retry_share, queue):
    results = []
    threads = [threading.Thread(target=client, args=(n, port, until, per_batch, retry_share, results))
               for n in names]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    sent = {}
    requests = errors = 0
    for s, r, e in results:
        sent.update(s)
        requests += r
        errors += e
    queue.put((sent, requests, errors))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clients", type=int, default=100)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--reports-per-batch", type=int, default=20)
    parser.add_argument("--retry-share", type=float, default=0.1)
    parser.add_argument("--processes", type=int, default=4)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="orvane-load-")
    db = os.path.join(work, "collector.db")
    port = free_port()
    collector = subprocess.Popen([sys.executable, os.path.join(HERE, "collector.py"), "--db", db, "--port",
                                  str(port)], stdout=subprocess.DEVNULL)
    time.sleep(0.7)
    names = ["client%03d" % i for i in range(args.clients)]
    start = time.time()
    until = start + args.seconds
    queue = multiprocessing.Queue()
    workers = [multiprocessing.Process(target=process_main,
                                       args=(names[p::args.processes], port, until, args.reports_per_batch,
                                             args.retry_share, queue))
               for p in range(args.processes)]
    for w in workers:
        w.start()
    sent = {}
    requests = errors = 0
    for _ in workers:
        s, r, e = queue.get()
        sent.update(s)
        requests += r
        errors += e
    for w in workers:
        w.join()
    elapsed = time.time() - start
    collector.send_signal(signal.SIGTERM)
    collector.wait()

    db_conn = sqlite3.connect(db)
    stored = dict(db_conn.execute("SELECT id, reports FROM batches").fetchall())
    (report_rows,), = db_conn.execute("SELECT COUNT(*) FROM reports").fetchall()
    db_conn.close()
    # A batch sent but never answered (the run's end) may or may not be there: only batches
    # whose sending was finished count as lost when absent.
    lost = [b for b in sent if b not in stored]
    unknown = [b for b in stored if b not in sent]
    twice = report_rows - sum(stored.values())
    print("%d clients, %.1f s: %d requests (%d errors), %d distinct batches sent" %
          (args.clients, elapsed, requests, errors, len(sent)))
    print("collector took %.0f batches/s (%.0f reports/s; %.0f requests/s with the retries)" %
          (len(stored) / elapsed, report_rows / elapsed, requests / elapsed))
    print("stored %d batches, %d reports; lost %d, unknown %d, reports counted twice %d" %
          (len(stored), report_rows, len(lost), len(unknown), twice))
    ok = not lost and not unknown and twice == 0 and report_rows == sum(sent[b] for b in stored)
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
