#!/usr/bin/env python3
"""Servers on loopback for the live services' tests, each misbehaving in one way.

    live_servers.py --mode MODE --port-file FILE [--db FILE] [--config FILE]

good           the collector's answers: /config serves --config, /batches stores into --db
fail-then-ok   answers 500 to the first request of each path, then as good
hang           takes the connection and never answers
malformed      /config answers 200 with text that is no JSON; /batches as good
huge           /config answers 200 with a 50 MB body; /batches as good
drip           /config answers 200 and sends one byte every 200 ms
redirect-loop  every request is redirected to itself
"""

import argparse
import json
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "collector"))
from collector import check_batch  # noqa: E402
from store import SqliteStore  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--db")
    parser.add_argument("--config")
    args = parser.parse_args()
    store = SqliteStore(args.db) if args.db else None
    failures = {}
    lock = threading.Lock()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *_):
            pass

        def answer(self, status, body, extra=()):
            data = body.encode() if isinstance(body, str) else body
            self.send_response(status)
            for name, value in extra:
                self.send_header(name, value)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def misbehave(self):
            path = self.path.split("?", 1)[0]
            mode = args.mode
            if mode == "hang":
                time.sleep(3600)
                return True
            if mode == "redirect-loop":
                self.answer(302, "", [("Location", self.path)])
                return True
            if mode == "fail-then-ok":
                with lock:
                    failures[path] = failures.get(path, 0) + 1
                    failing = failures[path] <= 1
                if failing:
                    self.answer(500, '{"error":"try again"}')
                    return True
            if path != "/config":
                return False
            if mode == "malformed":
                self.answer(200, '{"Parameters": {"m_RunnerSpeed": 12.0,')
                return True
            if mode == "huge":
                self.send_response(200)
                self.send_header("Content-Length", str(50 << 20))
                self.end_headers()
                chunk = b" " * (1 << 16)
                try:
                    for _ in range((50 << 20) // len(chunk)):
                        self.wfile.write(chunk)
                except OSError:
                    pass
                return True
            if mode == "drip":
                self.send_response(200)
                self.send_header("Content-Length", "1000")
                self.end_headers()
                try:
                    for _ in range(1000):
                        self.wfile.write(b" ")
                        self.wfile.flush()
                        time.sleep(0.2)
                except OSError:
                    pass
                return True
            return False

        def do_GET(self):
            if self.misbehave():
                return
            try:
                with open(args.config, "rb") as f:
                    self.answer(200, f.read())
            except (OSError, TypeError):
                self.answer(404, '{"error":"no configuration"}')

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            if self.misbehave():
                return
            batch, why = check_batch(json.loads(body))
            if why or store is None:
                self.answer(400, json.dumps({"error": why or "no store"}))
                return
            stored = store.add_batch(batch)
            self.answer(200, json.dumps({"batch": batch["batch"], "stored": stored or 0, "duplicate": stored is None}))

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(args.port_file + ".tmp", "w") as f:
        f.write("%d\n" % server.server_address[1])
    os.replace(args.port_file + ".tmp", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
