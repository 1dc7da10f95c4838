#!/usr/bin/env python3
"""The local stand-in for a publisher's service: serves the remote configuration and takes
analytics batches into a store (SQLite by default), with a summary page.

    tools/collector/collector.py --db /tmp/orvane-collector.db --config config.json --port 8750
    orvane --remote-config http://127.0.0.1:8750/config --analytics-url http://127.0.0.1:8750/batches

The protocol (plain JSON over HTTP, in the README):
    GET  /config    the configuration text, {"Parameters": {...}, "Incremental": {...}, "LevelOrder": {...}}
    POST /batches   {"batch": id, "client": id, "game": name, "dropped": n, "reports": [{...}, ...]}
                    -> 200 {"batch": id, "stored": n, "duplicate": false}; a batch id seen before is
                    answered 200 with "duplicate": true and stored no second time
    GET  /          the summary page; GET /summary the same as JSON
    export          (a command) every report as one line of newline-delimited JSON on standard output

Python 3 standard library only.
"""

import argparse
import html
import json
import os
import signal
import socket
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from store import SqliteStore  # noqa: E402

MAX_BATCH_BYTES = 4 << 20
MAX_REPORTS = 10000
MAX_ID = 128


def check_batch(batch):
    """The batch as the store takes it, or the reason it is refused."""
    if not isinstance(batch, dict):
        return None, "a batch is a JSON object"
    for key in ("batch", "client"):
        value = batch.get(key)
        if not isinstance(value, str) or not 0 < len(value) <= MAX_ID:
            return None, '"%s" must be a string of 1 to %d characters' % (key, MAX_ID)
    reports = batch.get("reports")
    if not isinstance(reports, list) or len(reports) > MAX_REPORTS:
        return None, '"reports" must be a list of at most %d reports' % MAX_REPORTS
    if not all(isinstance(report, dict) for report in reports):
        return None, "every report is a JSON object"
    dropped = batch.get("dropped", 0)
    if not isinstance(dropped, int) or dropped < 0:
        return None, '"dropped" must be a whole number'
    game = batch.get("game", "")
    return {"batch": batch["batch"], "client": batch["client"], "game": str(game)[:MAX_ID],
            "dropped": dropped, "reports": reports}, None


def summary_page(summary):
    def table(title, header, rows):
        # Names read from the left, numbers line up on the right.
        cells = "".join("<tr>%s</tr>" % "".join(
            ("<td>%s</td>" if isinstance(c, int) else '<td class="name">%s</td>') % html.escape(str(c))
            for c in row) for row in rows)
        heads = "".join("<th>%s</th>" % html.escape(h) for h in header)
        return "<h2>%s</h2><table><tr>%s</tr>%s</table>" % (html.escape(title), heads, cells or
                                                          "<tr><td colspan=9>none yet</td></tr>")
    levels = [(l["level"], l["started"], l["completed"], l["failed"]) for l in summary["levels"]]
    coins = list(summary["coins_by_source"].items())
    upgrades = list(summary["upgrades_bought"].items())
    return """<!doctype html><html><head><meta charset="utf-8"><title>Orvane collector</title>
<meta http-equiv="refresh" content="5">
<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin-bottom:1.5em}
td,th{border:1px solid #ccc;padding:4px 10px;text-align:right}th{background:#eef}td.name{text-align:left}</style></head><body>
<h1>Orvane collector</h1><p>%d batches, %d reports from %d client%s; %d reports dropped on the devices.</p>
%s%s%s</body></html>""" % (summary["batches"], summary["reports"], summary["clients"],
                           "" if summary["clients"] == 1 else "s", summary["dropped"],
                           table("Levels", ["level", "started", "completed", "failed"], levels),
                           table("Coins by source", ["source (currency)", "coins"], coins),
                           table("Upgrades bought", ["upgrade", "steps bought"], upgrades))


def make_handler(store, config_path):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "OrvaneCollector"

        def setup(self):
            super().setup()
            # Headers and body go in two writes: without this each answer waits for a delayed ACK.
            self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

        def log_message(self, format, *args):  # one line per request only when asked
            if os.environ.get("COLLECTOR_VERBOSE"):
                sys.stderr.write("collector: %s\n" % (format % args))

        def answer(self, status, body, content_type="application/json"):
            data = body.encode() if isinstance(body, str) else body
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            # The game's web build asks from its page's origin.
            self.send_header("Access-Control-Allow-Origin", "*")
            self.end_headers()
            self.wfile.write(data)

        def do_OPTIONS(self):
            self.send_response(204)
            self.send_header("Access-Control-Allow-Origin", "*")
            self.send_header("Access-Control-Allow-Methods", "GET, POST")
            self.send_header("Access-Control-Allow-Headers", "Content-Type, Accept")
            self.send_header("Access-Control-Max-Age", "86400")
            self.send_header("Content-Length", "0")
            self.end_headers()

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if path == "/config":
                try:
                    with open(config_path, "rb") as f:
                        self.answer(200, f.read())
                except (OSError, TypeError):
                    self.answer(404, '{"error":"no configuration is served"}')
            elif path == "/summary":
                self.answer(200, json.dumps(store.summary()))
            elif path == "/":
                self.answer(200, summary_page(store.summary()), "text/html; charset=utf-8")
            elif path == "/health":
                self.answer(200, '{"ok":true}')
            else:
                self.answer(404, '{"error":"not found"}')

        def do_POST(self):
            if self.path.split("?", 1)[0] != "/batches":
                self.answer(404, '{"error":"not found"}')
                return
            try:
                length = int(self.headers.get("Content-Length", ""))
            except ValueError:
                self.answer(411, '{"error":"a batch needs its Content-Length"}')
                return
            if length > MAX_BATCH_BYTES:
                self.answer(413, '{"error":"a batch is at most %d bytes"}' % MAX_BATCH_BYTES)
                self.close_connection = True
                return
            try:
                batch = json.loads(self.rfile.read(length))
            except ValueError as e:
                self.answer(400, json.dumps({"error": "not JSON: %s" % e}))
                return
            batch, why = check_batch(batch)
            if why:
                self.answer(400, json.dumps({"error": why}))
                return
            stored = store.add_batch(batch)
            self.answer(200, json.dumps({"batch": batch["batch"], "stored": stored or 0,
                                         "duplicate": stored is None}))
    return Handler


class CollectorServer(ThreadingHTTPServer):
    # Phones come back in crowds (a hundred at once after an outage): the default backlog of five
    # turns most of them away with a reset.
    request_queue_size = 256
    daemon_threads = True


def serve(args):
    store = SqliteStore(args.db)
    server = CollectorServer((args.host, args.port), make_handler(store, args.config))
    port = server.server_address[1]
    line = "collector: listening on http://%s:%d (store %s)" % (args.host, port, args.db)
    print(line, flush=True)
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write("%d\n" % port)
        os.replace(args.port_file + ".tmp", args.port_file)
    def stop(*_):
        raise SystemExit(0)
    # SIGTERM, or SIGINT where the shell left it on (a background job has it ignored).
    signal.signal(signal.SIGTERM, stop)
    try:
        server.serve_forever()
    except (KeyboardInterrupt, SystemExit):
        pass
    finally:
        server.server_close()
        store.close()


def export(args):
    store = SqliteStore(args.db)
    for batch, client, report in store.reports():
        line = dict(report)
        line["_batch"] = batch
        line["_client"] = client
        sys.stdout.write(json.dumps(line, separators=(",", ":")) + "\n")
    store.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command")
    parser.add_argument("--db", default="collector.db", help="the SQLite file (made when missing)")
    parser.add_argument("--config", help="the remote configuration served at /config (read at each request)")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8750, help="0 picks a free port")
    parser.add_argument("--port-file", help="write the port here once listening")
    sub.add_parser("export", help="every report as newline-delimited JSON on standard output")
    args = parser.parse_args()
    if args.command == "export":
        export(args)
    else:
        serve(args)


if __name__ == "__main__":
    threading.current_thread().name = "collector"
    main()
