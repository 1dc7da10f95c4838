#!/usr/bin/env python3
"""What a frame of the web build costs, against the native game playing the same level.

    tools/web/frame_times.py build/web [--native build/release/app/orvane] [--levels 1]

Plays the first level with the bot in headless Chromium, with the same seed and the same fixed
frame time as the native run, and reads the game's --stats from the page's file system: the
milliseconds of each steady frame, from the start of its loop pass to the end of its drawing
(p50 and p99). Twice in the browser: with no window (the game's own work: the squad, the track,
physics, the interface) and drawing with WebGL 2 (the GL calls included; the GPU's work is the
browser's GPU process's). With --native, the native game plays the same level with no window
for the first figure, off screen through llvmpipe for the second. Prints one JSON object.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from devtools import Browser, console_text  # noqa: E402

STATS = "/tmp/orvane-stats.json"


def game_args(levels, seed, headless):
    args = ["--autoplay", "--levels", str(levels), "--seed", str(seed), "--fixed-dt", "0.0166667"]
    return (["--headless"] if headless else []) + args


def in_browser(browser, url, args, timeout):
    page = browser.page()
    page.call("Runtime.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=1.5, mobile=True)
    query = "%20".join(args + ["--stats", STATS])
    page.call("Page.navigate", url=f"{url}?args={query}")
    stopped = page.wait_event("Runtime.consoleAPICalled", lambda e: "Stopped after" in console_text(e), timeout=timeout)
    if stopped is None:
        raise SystemExit(f"frame times: the page did not finish {args} in {timeout} s")
    text = page.evaluate(f"FS.readFile('{STATS}', {{encoding: 'utf8'}})")
    page.call("Page.navigate", url="about:blank")
    page.close()
    return json.loads(text)


def native(binary, args, offscreen):
    folder = tempfile.mkdtemp(prefix="orvane-frames-")
    stats = os.path.join(folder, "stats.json")
    command = [binary, "--headless", "--data-dir", os.path.join(folder, "data"), "--stats", stats] + [
        a for a in args if a != "--headless"]
    if offscreen:
        # Off screen every frame is drawn, and the last one kept as a picture.
        command += ["--screenshot", os.path.join(folder, "shot.png")]
    environment = dict(os.environ, SDL_AUDIODRIVER="")
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    with open(stats) as f:
        result = json.load(f)
    shutil.rmtree(folder, ignore_errors=True)
    return result


def summary(stats):
    return {"steady_frames": stats["steady_frames"], "frame_ms": stats["frame_ms"],
            "draw_calls_per_frame": stats.get("draw_calls_per_frame")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("page")
    parser.add_argument("--native", help="the native game, to play the same level")
    parser.add_argument("--levels", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=300)
    args = parser.parse_args()
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), args.page, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    profile = tempfile.mkdtemp(prefix="orvane-frames-browser-")
    browser = None
    result = {}
    try:
        url = server.stdout.readline().rsplit(" at ", 1)[1].strip()
        browser = Browser.start(profile)
        result["browser"] = browser.version()
        result["wasm_no_window"] = summary(in_browser(browser, url, game_args(args.levels, args.seed, True), args.timeout))
        result["wasm_webgl"] = summary(in_browser(browser, url, game_args(args.levels, args.seed, False), args.timeout))
    finally:
        if browser:
            browser.close()
        server.terminate()
        shutil.rmtree(profile, ignore_errors=True)
    if args.native:
        result["native_no_window"] = summary(native(args.native, game_args(args.levels, args.seed, True), False))
        result["native_offscreen"] = summary(native(args.native, game_args(args.levels, args.seed, True), True))
        result["wasm_over_native_p50"] = round(
            result["wasm_no_window"]["frame_ms"]["p50"] / max(1e-6, result["native_no_window"]["frame_ms"]["p50"]), 2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
