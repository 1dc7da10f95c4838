"""Drives a headless Chromium through its DevTools protocol, with Python's standard library only:
a small WebSocket client (RFC 6455: the handshake, masked client frames, fragmented and long
server frames, ping and close) and a session that sends commands and collects events.

    browser = Browser.start(user_data_dir)      # Debian's chromium, found on PATH or CHROMIUM
    page = browser.page()                        # the first tab
    page.call("Page.navigate", url="http://127.0.0.1:8080/")
    page.wait_event("Runtime.consoleAPICalled", lambda e: "ready" in text_of(e), timeout=10)
    browser.close()
"""
import base64
import http.client
import json
import os
import shutil
import socket
import struct
import subprocess
import time
import urllib.parse


class DevToolsError(RuntimeError):
    pass


class WebSocket:
    """One client connection, blocking, text messages only (the protocol's JSON)."""

    def __init__(self, url, timeout=30.0):
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                   "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise DevToolsError("the browser closed the connection during the handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise DevToolsError("WebSocket handshake refused: " + head.decode(errors="replace"))

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(max(65536, count - len(self.buffer)))
            if not chunk:
                raise DevToolsError("the browser closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", length)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self, timeout):
        """The next whole text message, or None after `timeout` seconds without one."""
        self.sock.settimeout(timeout)
        message = b""
        try:
            while True:
                first, second = self._read(2)
                opcode, final = first & 0x0F, first & 0x80
                length = second & 0x7F
                if length == 126:
                    length = struct.unpack(">H", self._read(2))[0]
                elif length == 127:
                    length = struct.unpack(">Q", self._read(8))[0]
                mask = self._read(4) if second & 0x80 else None
                payload = self._read(length)
                if mask:
                    payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
                if opcode == 0x9:
                    self._send_frame(0xA, payload)
                    continue
                if opcode == 0x8:
                    raise DevToolsError("the browser closed the connection")
                if opcode in (0x0, 0x1, 0x2):
                    message += payload
                    if final:
                        return message.decode()
        except socket.timeout:
            if message:
                raise DevToolsError("a message stopped half way")
            return None

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self.sock.close()


class Page:
    """A DevTools session with one tab: commands by name, events kept until waited for."""

    def __init__(self, url):
        self.ws = WebSocket(url)
        self.next_id = 0
        self.events = []

    def _pump(self, timeout):
        text = self.ws.receive(timeout)
        if text is None:
            return None
        message = json.loads(text)
        if "id" not in message:
            self.events.append(message)
        return message

    def call(self, method, timeout=30.0, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"{method}: no answer in {timeout} s")
            message = self._pump(left)
            if message and message.get("id") == ident:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})

    def evaluate(self, expression, timeout=30.0):
        """The value of a JavaScript expression in the page (a promise is waited for)."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise DevToolsError("in the page: " + details.get("exception", {}).get("description", details.get("text", "")))
        return result.get("result", {}).get("value")

    def wait_event(self, method, predicate=lambda event: True, timeout=30.0):
        """The first event of `method` (kept or yet to come) that `predicate` accepts, taken from
        the kept ones; None after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for index in range(seen, len(self.events)):
                event = self.events[index]
                if event.get("method") == method and predicate(event.get("params", {})):
                    del self.events[index]
                    return event["params"]
            seen = len(self.events)
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self._pump(min(left, 0.5))

    def drain(self, seconds):
        """Lets the page run for `seconds`, keeping its events."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self._pump(min(left, 0.5))

    def close(self):
        self.ws.close()


def console_text(params):
    """The text of a Runtime.consoleAPICalled event."""
    return " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))


def find_chromium():
    for candidate in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if candidate and shutil.which(candidate):
            return shutil.which(candidate)
    raise DevToolsError("no chromium on PATH (scripts/install-deps --web installs Debian's); or set CHROMIUM")


class Browser:
    """A headless Chromium of its own profile, drawing WebGL 2 with SwiftShader, with no network
    of its own (no updates, sync or other background traffic)."""

    def __init__(self, process, port, user_data_dir):
        self.process = process
        self.port = port
        self.user_data_dir = user_data_dir

    @classmethod
    def start(cls, user_data_dir, width=540, height=960, timeout=30.0):
        args = [
            find_chromium(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--disable-extensions", "--no-first-run", "--no-default-browser-check",
            "--disable-quic", "--mute-audio", f"--window-size={width},{height}", f"--user-data-dir={user_data_dir}",
            "--remote-debugging-port=0", "about:blank",
        ]
        # Chromium's sandbox refuses to start as root; a user's run keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        active = os.path.join(user_data_dir, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while not os.path.exists(active) or os.path.getsize(active) == 0:
            if process.poll() is not None:
                raise DevToolsError(f"chromium ended at start with code {process.returncode}")
            if time.monotonic() > deadline:
                process.kill()
                raise DevToolsError("chromium did not open its DevTools port")
            time.sleep(0.1)
        with open(active) as f:
            port = int(f.readline())
        return cls(process, port, user_data_dir)

    def _json(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path)
        return json.loads(connection.getresponse().read())

    def version(self):
        return self._json("/json/version").get("Browser", "")

    def page(self):
        for target in self._json("/json/list"):
            if target.get("type") == "page":
                return Page(target["webSocketDebuggerUrl"])
        raise DevToolsError("chromium has no page open")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
