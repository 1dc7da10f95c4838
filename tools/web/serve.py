#!/usr/bin/env python3
"""Serves the web build's page on localhost, as a web server would serve it to a phone.

    tools/web/serve.py build/web [--port 8080]

WebAssembly goes out as application/wasm (the browser compiles it only then), everything
compressed with gzip for a browser that accepts it, with the uncompressed length in
X-Decoded-Length (the page's loading bar follows the code's download with it). The game runs
no threads, so it needs no cross-origin isolation headers. With --port 0 a free port is taken;
the first line printed names the address either way.
"""
import argparse
import gzip
import http.server
import os
import socketserver
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
}


class Compressed:
    """Each file's gzip form, made once per version of the file."""

    def __init__(self):
        self.lock = threading.Lock()
        self.cache = {}

    def get(self, path, raw):
        key = (path, os.stat(path).st_mtime_ns, len(raw))
        with self.lock:
            if key not in self.cache:
                self.cache = {k: v for k, v in self.cache.items() if k[0] != path}
                self.cache[key] = gzip.compress(raw, compresslevel=6)
            return self.cache[key]


def make_handler(root, compressed):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.serve(send_body=True)

        def do_HEAD(self):
            self.serve(send_body=False)

        def serve(self, send_body):
            name = self.path.split("?", 1)[0].split("#", 1)[0]
            if name.endswith("/"):
                name += "index.html"
            path = os.path.realpath(os.path.join(root, name.lstrip("/")))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                body = b"not found\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if send_body:
                    self.wfile.write(body)
                return
            with open(path, "rb") as f:
                raw = f.read()
            body = raw
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            # Every reload asks again, so a new build is never hidden behind an old copy.
            self.send_header("Cache-Control", "no-cache")
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                body = compressed.get(path, raw)
                self.send_header("Content-Encoding", "gzip")
                self.send_header("X-Decoded-Length", str(len(raw)))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def log_message(self, format, *args):
            pass

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder", help="the page's folder (build/web)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    root = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"serve: no index.html in {root}: scripts/web builds it")
    server = Server((args.host, args.port), make_handler(root, Compressed()))
    print(f"Serving {root} at http://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
