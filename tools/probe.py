#!/usr/bin/env python3
"""Plays the game as an attacker and a careless user would, and checks that it holds.

Each case starts the game headless with something hostile (remote numbers it cannot play,
scenes that are no levels, outputs that name the save, a save with a mistyped field, a save too
large to read back, two games on one save, a replay killed midway, a signal in the first
milliseconds, ...) and checks:

- the exit code and the lines that say why;
- that the save is there afterwards, whole, and holds the progress it held before (and the
  level played, when one was);
- that the run ended within its time (a hang fails the case instead of blocking the probe).

    tools/probe.py --binary build/release/app/orvane            # every case
    tools/probe.py --binary build/debug/app/orvane --short      # CI: the quick form
    tools/probe.py --binary ... --only outputs                  # the cases whose name holds it

Prints one line per case and exits 0 when every case held, 1 otherwise.
"""
import argparse
import glob
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")
SAVE = "data.json"
MIB = 1 << 20


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


class Probe:
    def __init__(self, binary, work, short):
        self.binary = binary
        self.work = work
        self.short = short
        self.runs = 0

    # --- running the game ---

    def start(self, args, data, limit_fsize=0, stderr_path=None):
        command = [self.binary, "--headless", "--log-level", "warning"]
        # A replay brings its own frame times.
        if "--replay" not in args:
            command += ["--fixed-dt", "0.0166667"]
        if data is not None:
            command += ["--data-dir", data]
        command += args

        def limits():
            if limit_fsize:
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit_fsize, limit_fsize))

        err = open(stderr_path or os.path.join(self.work, "stderr-%d.txt" % self.runs), "w+")
        self.runs += 1
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err, preexec_fn=limits)
        process.err_file = err
        return process

    def finish(self, process, seconds):
        try:
            code = process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            process.err_file.seek(0)
            raise Failed("still running after %g s: %s" % (seconds, process.err_file.read()[-400:]))
        process.err_file.seek(0)
        err = process.err_file.read()
        process.err_file.close()
        return code, err

    def run(self, args, data, seconds, **kw):
        """Runs the game to its end: (exit code, standard error); fails past `seconds`."""
        return self.finish(self.start(args, data, **kw), seconds)

    def levels_run(self):
        """A bot run of one level: long enough headless at 60 frames a game second."""
        return ["--autoplay", "--levels", "1"]

    # --- the save ---

    def folder(self, name, save=None):
        data = os.path.join(self.work, name)
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        if save is not None:
            with open(os.path.join(data, SAVE), "wb") as f:
                f.write(save if isinstance(save, bytes) else save.encode())
        return data

    def save(self, data):
        with open(os.path.join(data, SAVE), "rb") as f:
            raw = f.read()
        check(len(raw) <= 4 * MIB, "the save is %d bytes, more than a start reads" % len(raw))
        try:
            return json.loads(raw)
        except ValueError as e:
            raise Failed("the save is not a record: %s" % e)

    def expect_progress(self, data, level, at_least=None):
        record = self.save(data)
        got = record.get("m_CurrentLevelIndex")
        if at_least is not None:
            check(got is not None and got >= at_least, "saved level index %r, expected at least %d" % (got, at_least))
        else:
            check(got == level, "saved level index %r, expected %d" % (got, level))
        check(not glob.glob(os.path.join(data, SAVE + ".unreadable-*")), "the save was moved aside as unreadable")
        return record

    def assets(self, name):
        copy = os.path.join(self.work, name)
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(ASSETS, copy)
        return copy

    def remote(self, name, config):
        path = os.path.join(self.work, name)
        with open(path, "w") as f:
            f.write(config if isinstance(config, str) else json.dumps(config))
        return path

    @staticmethod
    def tables(values):
        """The shipped upgrade tables with every step of each id in `values` set to its number."""
        with open(os.path.join(ASSETS, "Programming", "Assets", "RemoteVariables.json")) as f:
            tables = json.load(f)["m_IncrementalData"]
        for prop in tables["m_List"]:
            if prop["m_Id"] in values:
                for step in prop["m_Values"]:
                    step["m_Value"] = values[prop["m_Id"]]
        return tables

    # --- the cases ---

    def case_remote_numbers(self):
        """Clone counts and fire rates no frame could play are brought within range."""
        cases = [("CloneNo", 1e5, "100"), ("FireRate", 1e4, "10"), ("FireRate", 100, "10")]
        if self.short:
            cases = cases[:2]
        for upgrade, value, used in cases:
            data = self.folder("numbers", '{"m_CurrentLevelIndex": 4}')
            config = self.remote("numbers.json", {"Incremental": self.tables({upgrade: value})})
            code, err = self.run(self.levels_run() + ["--remote-config", config], data, 60)
            check(code == 0, "%s %g: exit %d: %s" % (upgrade, value, code, err[-300:]))
            check("is outside what the game plays" in err and "; %s is used instead" % used in err,
                  "%s %g: no warning naming the value used: %s" % (upgrade, value, err[-300:]))
            self.expect_progress(data, 5)

    def case_signal_in_heavy_play(self):
        """With every number at its worst, frames still end: SIGTERM is heard and saves."""
        data = self.folder("heavy", '{"m_CurrentLevelIndex": 4}')
        config = self.remote("heavy.json", {"Incremental": self.tables({"CloneNo": 1e9, "FireRate": 1e9})})
        game = self.start(["--autoplay", "--remote-config", config], data)
        time.sleep(4 if self.short else 8)
        check(game.poll() is None, "the game ended by itself")
        game.send_signal(signal.SIGTERM)
        code, err = self.finish(game, 10)
        check(code == 0, "exit %d after SIGTERM: %s" % (code, err[-300:]))
        self.expect_progress(data, 0, at_least=4)

    def case_scenes_that_are_no_levels(self):
        """A level order naming the test scene, an empty level file: skipped with a warning."""
        data = self.folder("order", '{"m_CurrentLevelIndex": 0}')
        config = self.remote("order.json", {"LevelOrder": {"m_LevelList": ["TestScene", "Level1", "Level2"]}})
        code, err = self.run(self.levels_run() + ["--remote-config", config], data, 60)
        check(code == 0, "exit %d: %s" % (code, err[-300:]))
        check('The scene "TestScene" (level 1 of the play order) is not a level' in err, "no warning: " + err[-300:])
        self.expect_progress(data, 2)
        # The start-up and interface scenes are refused as levels when the order is read.
        config = self.remote("order2.json", {"LevelOrder": {"m_LevelList": ["UIScene", "LoaderScene"]}})
        code, err = self.run(self.levels_run() + ["--remote-config", config], data, 60)
        check(code == 0 and "is not a level of the game; the level order stays as it was" in err,
              "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 3)
        # An order with nothing but scenes that are no levels goes on with the generated levels.
        data = self.folder("order-none", '{"m_CurrentLevelIndex": 0}')
        config = self.remote("order3.json", {"LevelOrder": {"m_LevelList": ["TestScene"]}})
        code, err = self.run(self.levels_run() + ["--remote-config", config], data, 60)
        check(code == 0 and 'The scene "TestScene" (level 1 of the play order) is not a level' in err,
              "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 2)
        # An empty level file is no level either.
        assets = self.assets("assets-empty-level")
        with open(os.path.join(assets, "scenes", "Level1.json"), "w") as f:
            f.write('{"objects": []}')
        data = self.folder("empty-level", '{"m_CurrentLevelIndex": 0}')
        code, err = self.run(self.levels_run() + ["--assets", assets], data, 60)
        check(code == 0 and 'The scene "Level1" (level 1 of the play order) is not a level' in err,
              "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 2)
        # Without the interface scene nothing can be played: a fatal start-up error.
        os.remove(os.path.join(assets, "scenes", "UIScene.json"))
        code, err = self.run(self.levels_run() + ["--assets", assets], data, 30)
        check(code == 1 and 'the interface scene "UIScene" could not be loaded' in err,
              "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 2)

    def case_outputs(self):
        """Outputs naming what the game reads or writes are refused before the first frame."""
        data = self.folder("outputs", '{"m_CurrentLevelIndex": 7, "m_Currencies": {"m_Coin": {"m_Value": 55}}}')
        with open(os.path.join(data, "analytics.jsonl"), "w") as f:
            f.write('{"kind":"level_start","level":8}\n')
        before = open(os.path.join(data, SAVE), "rb").read()
        config = self.remote("outputs-remote.json", "{}")
        os.symlink(os.path.join(data, SAVE), os.path.join(self.work, "link-to-save"))
        os.mkfifo(os.path.join(self.work, "a-fifo"))
        targets = [(os.path.join(data, SAVE), "it is the game's save"),
                   (os.path.join(self.work, "outputs", "..", "outputs", SAVE), "it is the game's save"),
                   (os.path.join(self.work, "link-to-save"), "it is the game's save"),
                   (os.path.join(data, "analytics.jsonl"), "analytics reports"),
                   (config, "it is the remote configuration"),
                   (os.path.join(self.work, "a-fifo"), "it is a FIFO"),
                   ("/dev/full", "it is a device")]
        options = ["--stats", "--trace", "--record", "--screenshot"]
        if self.short:
            targets = targets[:1] + targets[3:]
        for option in options:
            for target, why in targets:
                code, err = self.run(self.levels_run() + ["--remote-config", config, option, target], data, 10)
                check(code == 2, "%s %s: exit %d: %s" % (option, target, code, err[-200:]))
                check(why in err, "%s %s: %s" % (option, target, err[-200:]))
                check(open(os.path.join(data, SAVE), "rb").read() == before, "%s %s: the save changed" % (option, target))
        # Two outputs on one file.
        code, err = self.run(["--frames", "5", "--trace", os.path.join(self.work, "x.out"), "--stats",
                              os.path.join(self.work, "x.out")], data, 10)
        check(code == 2 and "it is the file --trace writes" in err, "exit %d: %s" % (code, err[-200:]))
        # The statistics are written beside their place through a file of their own, never
        # through a link someone left at a temporary name.
        victim = os.path.join(self.work, "victim.txt")
        with open(victim, "w") as f:
            f.write("untouched")
        stats = os.path.join(self.work, "stats.json")
        for name in ("stats.json.tmp", "stats.json.tmp-"):
            os.symlink(victim, os.path.join(self.work, name))
        code, err = self.run(["--frames", "30", "--stats", stats], data, 30)
        check(code == 0 and open(victim).read() == "untouched", "exit %d, victim %r" % (code, open(victim).read()))
        json.load(open(stats))
        # A write that fails once the game runs (a full device: a file-size limit the save fits
        # under) exits 1 with the reason; the save is whole.
        for option in ("--trace", "--record"):
            out = os.path.join(self.work, "full" + option)
            code, err = self.run(self.levels_run() + [option, out], data, 60, limit_fsize=16384)
            check(code == 1 and "was not fully written: File too large" in err,
                  "%s: exit %d: %s" % (option, code, err[-300:]))
            self.expect_progress(data, 0, at_least=8)

    def case_mistyped_fields(self):
        """One field of the wrong type costs that field, not the progress."""
        fields = [('"m_Settings": {"m_IsSoundOn": 0, "m_IsHapticOn": true}', "m_Settings.m_IsSoundOn"),
                  ('"m_FinishHighScore": "12"', "m_FinishHighScore"),
                  ('"m_LevelLoopCount": 40.7', "m_LevelLoopCount")]
        for text, field in fields:
            data = self.folder("mistyped", '{"m_CurrentLevelIndex": 5, %s, "m_EndingArriveCount": 40}' % text)
            code, err = self.run(self.levels_run(), data, 60)
            check(code == 0, "%s: exit %d: %s" % (field, code, err[-300:]))
            check('field "%s"' % field in err and "cannot be read" in err, "%s: no warning: %s" % (field, err[-300:]))
            record = self.expect_progress(data, 6)
            check(record["m_EndingArriveCount"] >= 40, "%s: the rest of the record was lost: %r" % (field, record))
        # Bytes that are not UTF-8 in a key of another version.
        data = self.folder("utf8", b'{"m_CurrentLevelIndex": 5, "m_N\xffw": 1}')
        code, err = self.run(self.levels_run(), data, 60)
        check(code == 0 and "not UTF-8" in err, "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 6)
        # A remote record with one mistyped field keeps the rest of it.
        config = self.remote("mistyped-remote.json", {"Parameters": {"m_SavePeriod": "often", "m_RunnerSpeed": 9}})
        code, err = self.run(self.levels_run() + ["--remote-config", config], data, 60)
        check(code == 0 and 'field "m_SavePeriod": "often" cannot be read' in err, "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 7)

    def case_save_read_back(self):
        """A save whose kept keys would take it past what a start reads gives up the largest."""
        data = self.folder("large", json.dumps({"m_CurrentLevelIndex": 3, "m_Big": "x" * (2 * MIB - 300),
                                                "m_Bigger": "y" * (2 * MIB - 200), "m_Small": 1}))
        code, err = self.run(self.levels_run(), data, 60)
        check(code == 0 and '"m_Bigger" (the largest first) are left out' in err, "exit %d: %s" % (code, err[-300:]))
        record = self.expect_progress(data, 4)
        check("m_Small" in record and "m_Big" in record and "m_Bigger" not in record, "kept keys: %r" % list(record))
        code, err = self.run(self.levels_run(), data, 60)
        check(code == 0, "the next start: exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 5)

    def case_two_games(self):
        """A second game on a save in use says so and exits 4, or plays beside it when told."""
        data = self.folder("shared", '{"m_CurrentLevelIndex": 2}')
        shutil.rmtree(data + "-2", ignore_errors=True)
        first = self.start(["--autoplay"], data)
        deadline = time.time() + 30
        while not os.path.exists(os.path.join(data, ".lock")) or not open(os.path.join(data, ".lock")).read():
            check(time.time() < deadline and first.poll() is None, "the first game took no lock")
            time.sleep(0.05)
        code, err = self.run(self.levels_run(), data, 20)
        check(code == 4 and "is in use by another game (process %d)" % first.pid in err, "exit %d: %s" % (code, err[-300:]))
        code, err = self.run(self.levels_run() + ["--data-dir-in-use", "separate"], data, 60)
        check(code == 0 and "plays on the separate folder " + data + "-2" in err, "exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data + "-2", 3)
        first.send_signal(signal.SIGTERM)
        code, err = self.finish(first, 10)
        check(code == 0, "the first game: exit %d: %s" % (code, err[-300:]))
        self.expect_progress(data, 0, at_least=2)

    def case_smaller(self):
        """The level index at the cap, a killed replay's folder, a folder where analytics
        rotates, an empty --data-dir."""
        # At the highest index a save holds, the level is played again, never lost.
        data = self.folder("cap", '{"m_CurrentLevelIndex": 1000000}')
        for _ in range(2):
            code, err = self.run(self.levels_run(), data, 60)
            check(code == 0 and "is above the most allowed" not in err, "exit %d: %s" % (code, err[-300:]))
            self.expect_progress(data, 1000000)
        # A replay killed midway leaves its folder; the next replay clears it.
        data = self.folder("replay", '{"m_CurrentLevelIndex": 1}')
        recording = os.path.join(self.work, "run.rec")
        code, err = self.run(["--autoplay", "--frames", "600", "--record", recording], data, 60)
        check(code == 0, "recording: exit %d: %s" % (code, err[-300:]))
        tmp = tempfile.gettempdir()
        before = set(glob.glob(os.path.join(tmp, "orvane-replay-*")))
        replay = self.start(["--replay", recording], None)
        deadline = time.time() + 20
        mine = set()
        while not mine:
            check(time.time() < deadline and replay.poll() is None, "the replay made no folder")
            mine = {f for f in set(glob.glob(os.path.join(tmp, "orvane-replay-*"))) - before
                    if os.path.exists(os.path.join(f, ".lock")) and open(os.path.join(f, ".lock")).read()}
            time.sleep(0.02)
        replay.send_signal(signal.SIGKILL)
        self.finish(replay, 10)
        check(all(os.path.isdir(f) for f in mine), "the killed replay's folder went by itself")
        code, err = self.run(["--replay", recording], None, 60)
        check(code == 0, "second replay: exit %d: %s" % (code, err[-300:]))
        check(not any(os.path.exists(f) for f in mine), "the killed replay's folder %s is still there" % mine)
        # Analytics rotates to a folder: the file is emptied instead of growing past 1 MiB.
        data = self.folder("rotation", '{"m_CurrentLevelIndex": 1}')
        os.makedirs(os.path.join(data, "analytics.1.jsonl", "kept"))
        line = '{"kind":"level_start","level":1}\n'
        with open(os.path.join(data, "analytics.jsonl"), "w") as f:
            f.write(line * (MIB // len(line)))
        code, err = self.run(self.levels_run(), data, 60)
        check(code == 0 and "could not be moved to" in err, "exit %d: %s" % (code, err[-300:]))
        check(os.path.getsize(os.path.join(data, "analytics.jsonl")) < MIB, "analytics grew past its cap")
        check(os.path.isdir(os.path.join(data, "analytics.1.jsonl", "kept")), "the folder in the way was touched")
        self.expect_progress(data, 2)
        # An empty data folder name is refused as a folder's.
        code, err = self.run(["--frames", "5"], "", 10)
        check(code == 2 and "--data-dir needs a folder name" in err, "exit %d: %s" % (code, err[-200:]))

    def case_signal_at_start(self):
        """SIGTERM in the first milliseconds: the game ends (saving nothing it has not read)."""
        data = self.folder("early", '{"m_CurrentLevelIndex": 6}')
        delays = [0.0, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05] * (1 if self.short else 4)
        codes = {}
        for delay in delays:
            before = open(os.path.join(data, SAVE), "rb").read()
            game = self.start(["--autoplay"], data)
            time.sleep(delay)
            game.send_signal(signal.SIGTERM)
            code, err = self.finish(game, 10)
            # Before the loader hands over, the kernel's default ends the process (-15); from
            # then on the game's handler does (0). Either way nothing of the save is lost.
            check(code in (0, -signal.SIGTERM), "after %g s: exit %d: %s" % (delay, code, err[-300:]))
            codes[code] = codes.get(code, 0) + 1
            record = self.expect_progress(data, 0, at_least=6)
            check(code == 0 or open(os.path.join(data, SAVE), "rb").read() == before, "a signal death touched the save")
        return "exits %s" % ", ".join("%d: %d" % kv for kv in sorted(codes.items()))


CASES = ["remote_numbers", "signal_in_heavy_play", "scenes_that_are_no_levels", "outputs", "mistyped_fields",
         "save_read_back", "two_games", "smaller", "signal_at_start"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/app/orvane")
    parser.add_argument("--short", action="store_true", help="fewer variants of each case (CI)")
    parser.add_argument("--only", default="", help="the cases whose name holds this")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    work = tempfile.mkdtemp(prefix="orvane-probe-")
    probe = Probe(binary, work, args.short)
    failures = 0
    started = time.time()
    for name in CASES:
        if args.only and args.only not in name:
            continue
        case_start = time.time()
        try:
            note = getattr(probe, "case_" + name)()
            print("probe: %-26s held (%.1f s)%s" % (name, time.time() - case_start, ": " + note if note else ""))
        except Failed as e:
            failures += 1
            print("probe: %-26s FAILED (%.1f s): %s" % (name, time.time() - case_start, e))
        sys.stdout.flush()
    print("probe: %d case(s) failed, %d runs of the game in %.0f s" % (failures, probe.runs, time.time() - started))
    if args.keep or failures:
        print("probe: work folder " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
