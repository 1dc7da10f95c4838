#!/usr/bin/env python3
"""The web build played in headless Chromium, as a phone would play it.

    tests/web/browser_test.py build/web [--out build/web-test]

Serves the page on localhost (tools/web/serve.py) and opens it in a headless Chromium that
passes for a phone (360 x 640 page pixels at 1.5 screen pixels each, touch only), then:

1. waits for the game's first-frame line in the console, and pictures the waiting screen;
2. taps to play with touch events, then steers with a touch drag to the right, picturing the
   run before and after: the track, the squad and the interface are on the screen, and the
   squad moved sideways (its offset in the game's trace, and its figures in the picture);
3. hears sound start with that first touch (the browser's Web Audio);
4. waits for the save in the page's IndexedDB store, reloads the page and finds it kept;
5. opens the page again in a browser that refuses storage: the player is told, the game plays.

The pictures and a summary (time to the first frame, bytes transferred) go to the --out folder.
Exit status 0 when everything holds, 1 with the failed checks listed otherwise.
"""
import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, DevToolsError, console_text  # noqa: E402

# The phone the browser passes for: page pixels and screen pixels per page pixel.
PHONE_WIDTH, PHONE_HEIGHT, PHONE_RATIO = 360, 640, 1.5
# The game writes its squad's motion here (the page's own file system), for step 2.
TRACE = "/tmp/orvane-trace.jsonl"
FIRST_FRAME = "First frame presented"


class Picture:
    """A PNG as rows of RGB(A) bytes: enough of the format for Chromium's screenshots."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        at, chunks = 8, {}
        idat = b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            at += 12 + length
            if kind == b"IDAT":
                idat += body
            else:
                chunks.setdefault(kind, body)
        self.width, self.height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
        if depth != 8 or color not in (2, 6) or interlace:
            raise ValueError("only 8-bit RGB or RGBA, not interlaced")
        self.channels = 4 if color == 6 else 3
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind = raw[y * (stride + 1)]
            row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            c = self.channels
            for i in range(stride):
                left = row[i - c] if i >= c else 0
                up = previous[i]
                corner = previous[i - c] if i >= c else 0
                if kind == 1:
                    row[i] = (row[i] + left) & 0xFF
                elif kind == 2:
                    row[i] = (row[i] + up) & 0xFF
                elif kind == 3:
                    row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
            rows.append(row)
            previous = row
        self.rows = rows

    def pixel(self, x, y):
        row, at = self.rows[y], x * self.channels
        return row[at], row[at + 1], row[at + 2]

    def region(self, left, top, right, bottom, step=2):
        """The pixels of a region given in shares of the picture (0..1), every `step` pixels."""
        for y in range(int(top * self.height), int(bottom * self.height), step):
            for x in range(int(left * self.width), int(right * self.width), step):
                yield x, y, self.pixel(x, y)


# The colours the checks look for (the look of the game: LOOK.md), loosely.
def is_track(r, g, b):  # lavender
    return 145 <= r <= 210 and 160 <= g <= 215 and b >= 215 and b - r >= 35 and g >= r


def is_uniform(r, g, b):  # the squad's blue
    return b > 150 and b > r + 80 and b > g + 50 and r < 110


def is_coin(r, g, b):  # gold
    return r > 200 and 150 <= g <= 215 and b < 110


def share(picture, test, box):
    pixels = [test(*rgb) for _, _, rgb in picture.region(*box)]
    return sum(pixels) / max(1, len(pixels))


def squad_centre(picture):
    """The mean x (share of the width) of the squad's blue in the lower part of the picture."""
    xs = [x for x, _, rgb in picture.region(0.0, 0.55, 1.0, 0.78) if is_uniform(*rgb)]
    return sum(xs) / len(xs) / picture.width if len(xs) > 30 else None


class Run:
    def __init__(self, out):
        self.out = out
        self.failures = []
        self.summary = {}

    def check(self, ok, what):
        print(("  ok    " if ok else "  FAIL  ") + what, flush=True)
        if not ok:
            self.failures.append(what)
        return ok


def open_phone(page):
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Network.enable")
    page.call("Log.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=PHONE_HEIGHT,
              deviceScaleFactor=PHONE_RATIO, mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


def console_lines(page):
    return [console_text(e["params"]) for e in page.events if e.get("method") == "Runtime.consoleAPICalled"]


def load(page, url, run, label):
    """Navigates and waits for the first frame; the milliseconds the game reports, or None."""
    page.events.clear()
    page.call("Page.navigate", url=url)
    event = page.wait_event("Runtime.consoleAPICalled", lambda e: FIRST_FRAME in console_text(e), timeout=90)
    if not run.check(event is not None, f"{label}: the game's first frame is presented"):
        for line in console_lines(page)[-20:]:
            print("    console: " + line[:200])
        return None
    text = console_text(event)
    try:
        return int(text.split(FIRST_FRAME, 1)[1].split()[0])
    except (IndexError, ValueError):
        return None


def picture(page, run, name):
    data = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    with open(os.path.join(run.out, name + ".png"), "wb") as f:
        f.write(data)
    return Picture(data)


def touch(page, kind, x=None, y=None):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
    page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def squad_offset(page):
    """The squad's sideways offset in the last whole line the game's trace has written so far (it
    reaches the file a buffer at a time)."""
    text = page.evaluate(f"FS.analyzePath('{TRACE}').exists ? FS.readFile('{TRACE}', {{encoding: 'utf8'}}) : ''")
    whole = (text or "").rsplit("\n", 1)[0]
    for line in reversed(whole.splitlines()):
        try:
            return json.loads(line)["x"]
        except (ValueError, KeyError):
            continue
    return None


# The save as the page's IndexedDB store holds it (Emscripten's IDBFS: a database named after
# the folder, its files in FILE_DATA under their paths), or null.
STORED_SAVE = """new Promise(function (done) {
  var open = indexedDB.open("/data");
  open.onerror = function () { done(null); };
  open.onsuccess = function () {
    var db = open.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); return done(null); }
    var get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/data.json");
    get.onsuccess = function () {
      db.close();
      done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
    };
    get.onerror = function () { db.close(); done(null); };
  };
})"""


# Where the page stands after the fingers: scrolled, zoomed, text selected; the canvas's layout
# and pixel size; whether the turn-your-phone notice shows.
LAYOUT = """JSON.stringify({
  scroll: [window.scrollX, window.scrollY], zoom: window.visualViewport ? window.visualViewport.scale : 1,
  selected: String(window.getSelection()), ratio: window.devicePixelRatio,
  css: [document.getElementById("canvas").clientWidth, document.getElementById("canvas").clientHeight],
  pixels: [document.getElementById("canvas").width, document.getElementById("canvas").height],
  turn: getComputedStyle(document.getElementById("turn")).display
})"""


def page_stays(page, run):
    """The drag moved the squad and nothing else; the canvas is a portrait one at the screen's
    pixel ratio (capped at 2); held sideways the page asks to turn the phone, upright it plays."""
    # A long press and a two-finger spread, which a plain page would answer with a selection
    # and a zoom.
    touch(page, "touchStart", PHONE_WIDTH * 0.5, PHONE_HEIGHT * 0.3)
    page.drain(0.8)
    touch(page, "touchEnd")
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[
        {"x": 150, "y": 300, "id": 1}, {"x": 210, "y": 300, "id": 2}])
    for step in range(1, 6):
        page.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[
            {"x": 150 - 15 * step, "y": 300 - 10 * step, "id": 1}, {"x": 210 + 15 * step, "y": 300 + 10 * step, "id": 2}])
        page.drain(0.03)
    touch(page, "touchEnd")
    page.drain(0.3)
    layout = json.loads(page.evaluate(LAYOUT))
    run.summary["layout"] = layout
    run.check(layout["scroll"] == [0, 0] and layout["zoom"] == 1 and layout["selected"] == "",
              f"the fingers neither scroll, zoom nor select (scroll {layout['scroll']}, zoom {layout['zoom']}, "
              f"selection {layout['selected']!r})")
    ratio = min(layout["ratio"], 2.0)
    css, pixels = layout["css"], layout["pixels"]
    run.check(css[1] > css[0] and all(abs(pixels[i] - css[i] * ratio) <= 1 for i in range(2)),
              f"the canvas is portrait at the pixel ratio ({css} page pixels, {pixels} pixels, ratio {ratio})")
    run.check(layout["turn"] == "none", "upright: no turn-your-phone notice")
    page.call("Emulation.setDeviceMetricsOverride", width=PHONE_HEIGHT, height=PHONE_WIDTH,
              deviceScaleFactor=PHONE_RATIO, mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.drain(0.5)
    sideways = json.loads(page.evaluate(LAYOUT))
    picture(page, run, "3b-sideways")
    run.check(sideways["turn"] != "none", "held sideways: the page asks to turn the phone")
    page.call("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=PHONE_HEIGHT,
              deviceScaleFactor=PHONE_RATIO, mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.drain(0.5)
    upright = json.loads(page.evaluate(LAYOUT))
    run.check(upright["turn"] == "none" and upright["pixels"] == pixels,
              f"upright again: the notice goes and the canvas has its pixels back ({upright['pixels']})")


def play(browser, url, run):
    page = browser.page()
    open_phone(page)
    started = time.monotonic()
    first = load(page, url + "?args=" + f"--trace%20{TRACE}", run, "first visit")
    if first is None:
        return page
    run.summary["first_frame_ms"] = first
    run.summary["first_frame_wall_s"] = round(time.monotonic() - started, 2)
    page.drain(1.5)
    # What the page cost to fetch: every response's bytes on the wire.
    run.summary["transfer_bytes"] = sum(e["params"].get("encodedDataLength", 0) for e in page.events
                                        if e.get("method") == "Network.loadingFinished")
    waiting = picture(page, run, "1-waiting")
    run.check(share(waiting, is_coin, (0.65, 0.0, 1.0, 0.1)) > 0.02, "waiting screen: the coin counter shows")
    run.check(share(waiting, is_uniform, (0.2, 0.55, 0.8, 0.8)) > 0.02, "waiting screen: the squad stands there")

    # Tap to play, then let the run get going.
    cx, cy = PHONE_WIDTH / 2, PHONE_HEIGHT * 0.45
    touch(page, "touchStart", cx, cy)
    page.drain(0.1)
    touch(page, "touchEnd")
    page.drain(2.0)
    before = picture(page, run, "2-playing")
    offset_before = squad_offset(page)
    run.check(share(before, is_track, (0.1, 0.4, 0.9, 0.9)) > 0.10, "in play: the track is on the screen")
    run.check(share(before, is_uniform, (0.2, 0.5, 0.8, 0.85)) > 0.01, "in play: the squad is on the screen")
    run.check(share(before, is_coin, (0.6, 0.0, 1.0, 0.1)) > 0.02, "in play: the interface's coin counter shows")
    centre_before = squad_centre(before)

    # Steer: a finger down, a drag to the right over half a second, held a moment, lifted.
    x0, y0, dx = PHONE_WIDTH * 0.35, PHONE_HEIGHT * 0.7, PHONE_WIDTH * 0.4
    touch(page, "touchStart", x0, y0)
    for step in range(1, 11):
        page.drain(0.05)
        touch(page, "touchMove", x0 + dx * step / 10, y0)
    page.drain(0.3)
    touch(page, "touchEnd")
    page.drain(0.4)
    after = picture(page, run, "3-steered")
    offset_after = squad_offset(page)
    centre_after = squad_centre(after)
    run.summary["squad_offset"] = [offset_before, offset_after]
    run.summary["squad_centre_share"] = [centre_before, centre_after]
    run.check(offset_before is not None and offset_after is not None and offset_after - offset_before > 0.5,
              f"the drag steered the squad to the right (offset {offset_before} -> {offset_after})")
    run.check(centre_before is not None and centre_after is not None and centre_after - centre_before > 0.05,
              f"the squad moved sideways in the picture (centre {centre_before} -> {centre_after})")
    run.check(share(after, is_track, (0.1, 0.4, 0.9, 0.9)) > 0.10, "after the drag: the track is on the screen")

    page_stays(page, run)

    # A call WebGL refuses is only a console warning, and the picture may go black without it.
    refused = [e["params"]["entry"]["text"] for e in page.events
               if e.get("method") == "Log.entryAdded" and "GL_INVALID" in e["params"]["entry"].get("text", "")]
    run.check(not refused, f"WebGL refused no call ({refused[0][:160] if refused else 'none'})")

    lines = console_lines(page)
    run.check(any("Web Audio started" in line for line in lines), "sound started with the first touch")
    run.check(not any("Storage:" in line for line in lines), "the browser keeps the page's data")

    # The lesson learnt by that drag is saved at once, and the page copies the save into
    # IndexedDB: wait for it there, then reload.
    stored = None
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        stored = page.evaluate(STORED_SAVE)
        if stored and "m_TutorialsDone" in stored and '"m_TutorialsDone":[]' not in stored.replace(" ", ""):
            break
        page.drain(0.5)
    run.check(bool(stored) and "m_TutorialsDone" in stored, "the save reached the page's IndexedDB store")
    if load(page, url, run, "reload") is not None:
        page.drain(1.0)
        picture(page, run, "4-reloaded")
        kept = page.evaluate("FS.analyzePath('/data/data.json').exists ? "
                             "FS.readFile('/data/data.json', {encoding: 'utf8'}) : null")
        run.check(bool(kept) and bool(stored) and json.loads(kept).get("m_TutorialsDone") ==
                  json.loads(stored).get("m_TutorialsDone") and json.loads(kept).get("m_TutorialsDone"),
                  "after the reload the game read the save it had written (the lesson learnt is kept)")
        run.summary["save_after_reload"] = json.loads(kept) if kept else None
    return page


def refused_storage(browser, url, run):
    """The same page where IndexedDB is refused, as some private modes do."""
    page = browser.page()
    open_phone(page)
    page.call("Page.addScriptToEvaluateOnNewDocument", source="""
      Object.defineProperty(window, "indexedDB", {
        get: function () { throw new DOMException("storage is turned off", "SecurityError"); }
      });""")
    if load(page, url, run, "storage refused") is None:
        return
    page.drain(1.0)
    shot = picture(page, run, "5-storage-refused")
    notice = page.evaluate("document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent")
    run.check(bool(notice) and "progress" in notice, f"storage refused: the player is told ({notice!r})")
    run.check(any("Storage:" in line for line in console_lines(page)), "storage refused: the console says why")
    run.check(share(shot, is_uniform, (0.2, 0.55, 0.8, 0.8)) > 0.02, "storage refused: the game plays on")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("page", help="the web build's page folder (build/web)")
    parser.add_argument("--out", default="build/web-test", help="where the pictures and the summary go")
    args = parser.parse_args()
    run = Run(os.path.abspath(args.out))
    os.makedirs(run.out, exist_ok=True)
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "..", "..", "tools", "web", "serve.py"), args.page,
                               "--port", "0"], stdout=subprocess.PIPE, text=True)
    profile = tempfile.mkdtemp(prefix="orvane-web-test-")
    browser = None
    try:
        line = server.stdout.readline()
        if " at " not in line:
            sys.exit("browser test: the page server did not start")
        url = line.rsplit(" at ", 1)[1].strip()
        browser = Browser.start(profile)
        print(f"browser test: {browser.version()} on {url}", flush=True)
        page = play(browser, url, run)
        page.call("Page.navigate", url="about:blank")
        page.close()
        # A new profile for the refusing browser, so nothing stored above helps it.
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        profile = tempfile.mkdtemp(prefix="orvane-web-test-")
        browser = Browser.start(profile)
        refused_storage(browser, url, run)
    except DevToolsError as error:
        run.check(False, f"the browser answered: {error}")
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)
    with open(os.path.join(run.out, "summary.json"), "w") as f:
        json.dump(run.summary, f, indent=2)
    print(f"browser test: pictures and summary in {run.out}: {json.dumps(run.summary)[:400]}")
    if run.failures:
        print(f"browser test: {len(run.failures)} check(s) failed", file=sys.stderr)
        return 1
    print("browser test: every check holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
