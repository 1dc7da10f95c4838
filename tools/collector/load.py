#!/usr/bin/env python3
"""Load on the collector: simulated clients on loopback send analytics batches for a while, some
of them twice (a retry after a lost answer); then the store must hold every batch once.

    tools/collector/load.py --clients 100 --seconds 60

Prints the batches (and reports) the collector took per second, and what was lost or counted
twice (both must be 0).
"""

import argparse
import collections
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
    """One simulated phone: a batch after another on one connection, some sent twice (an answer
    lost on the way), and one that failed sent again until it is answered, as the game does."""
    rng = random.Random(name)
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    sent = {}
    requests = errors = 0
    kinds = collections.Counter()
    sequence = 0
    last = None
    failed = False
    # Past the end, a batch whose last try failed still goes (a bounded number of times).
    tries_after_end = 20
    while time.time() < until or (failed and tries_after_end > 0):
        if time.time() >= until:
            tries_after_end -= 1
        if last is not None and (failed or rng.random() < retry_share):
            body = last  # not known to have arrived, or the answer was "lost": the same batch again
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
            failed = answer.status != 200
            if failed:
                errors += 1
                kinds["answered %d" % answer.status] += 1
        except (OSError, http.client.HTTPException) as e:
            errors += 1
            kinds[type(e).__name__] += 1
            failed = True
            connection.close()
            time.sleep(0.1)
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    connection.close()
    results.append((sent, requests, errors, kinds))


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
    kinds = collections.Counter()
    for s, r, e, k in results:
        sent.update(s)
        requests += r
        errors += e
        kinds.update(k)
    queue.put((sent, requests, errors, kinds))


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
    kinds = collections.Counter()
    for _ in workers:
        s, r, e, k = queue.get()
        sent.update(s)
        requests += r
        errors += e
        kinds.update(k)
    for w in workers:
        w.join()
    elapsed = time.time() - start
    collector.send_signal(signal.SIGTERM)
    collector.wait()

    db_conn = sqlite3.connect(db)
    stored = dict(db_conn.execute("SELECT id, reports FROM batches").fetchall())
    (report_rows,), = db_conn.execute("SELECT COUNT(*) FROM reports").fetchall()
    db_conn.close()
    # Every batch was answered 200 at last (a client tries a failed one again past the end).
    lost = [b for b in sent if b not in stored]
    unknown = [b for b in stored if b not in sent]
    twice = report_rows - sum(stored.values())
    print("%d clients, %.1f s: %d requests (%d errors%s), %d distinct batches sent" %
          (args.clients, elapsed, requests, errors,
           "".join(", %d %s" % (n, kind) for kind, n in sorted(kinds.items())), len(sent)))
    print("collector took %.0f batches/s (%.0f reports/s; %.0f requests/s with the retries)" %
          (len(stored) / elapsed, report_rows / elapsed, requests / elapsed))
    print("stored %d batches, %d reports; lost %d, unknown %d, reports counted twice %d" %
          (len(stored), report_rows, len(lost), len(unknown), twice))
    ok = not lost and not unknown and twice == 0 and report_rows == sum(sent[b] for b in stored)
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
