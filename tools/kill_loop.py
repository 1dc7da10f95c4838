#!/usr/bin/env python3
"""Kills the game at random moments of a long bot run and checks the save after every kill.

The game is started headless with the bot on one data folder, again and again, and each time
killed with SIGKILL: some kills after a random delay (up to a few levels' worth, so they land in
every part of the level loop, saves among them), the others aimed at a level's completion (a
short random moment after the game announces one of its completion stages: the level-complete
screen, the next-level stage that saves and reports the level, the banking of its coins). After
each kill:

- the save is there once one was written, is a JSON record the game reads (no half file), and
  no file was moved aside as unreadable;
- it never goes backward: the level index never decreases;
- it has lost at most the level in play: every level the analytics report completed is in the
  save (a level is saved before it is reported), and the saved coins are the balance of the
  last coin transaction the analytics report or of the one before it (a kill between the
  report and its save);
- at most one temporary file of a killed write is left, and the next start clears it.

Across the loop at least --min-levels levels must have been completed (the kills aimed at a
completion each come after one).

    tools/kill_loop.py --binary build/release/app/orvane --kills 300

Prints the figures and exits 0 when every check held, 1 otherwise.
"""
import argparse
import fcntl
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def read_analytics(folder):
    """(levels completed, coin balances in order, torn lines) from every analytics file."""
    completed, balances, torn = 0, [], 0
    for path in sorted(glob.glob(os.path.join(folder, "analytics*.jsonl*"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
        for line in lines:
            if not line:
                continue
            try:
                report = json.loads(line)
            except json.JSONDecodeError:
                torn += 1  # the last line of a killed write
                continue
            if report.get("kind") == "level_complete":
                completed = max(completed, report["level"])
            elif report.get("kind") == "transaction" and report.get("currency") == "coin":
                balances.append(report["balance"])
    return completed, balances, torn


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/app/orvane")
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--min-delay", type=float, default=0.01, help="seconds before a random kill, at least")
    parser.add_argument("--max-delay", type=float, default=2.0, help="seconds before a random kill, at most")
    parser.add_argument("--completion-share", type=float, default=0.5,
                        help="share of the kills aimed at a level's completion")
    parser.add_argument("--min-levels", type=int, default=100, help="levels completed across the loop, at least")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true", help="keep the data folder")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="orvane-kill-loop-")
    data = os.path.join(work, "data")
    save = os.path.join(data, "data.json")
    def game_command(log_level):
        return [args.binary, "--headless", "--autoplay", "--levels", "1000000", "--log-level", log_level,
                "--data-dir", data]

    command = game_command("error")
    # Aimed kills read the stages as the game announces them (every event is a debug line).
    aimed_command = game_command("debug")
    stages = ["event LevelCompleteStart", "event NextLevelStart", "event NextLevelEnd"]
    aimed = {stage: 0 for stage in stages}
    failures = []
    last_level = 0
    saved_once = False
    kills_during_write = 0
    lost_hist = {}
    started = time.time()

    def fail(kill, message):
        failures.append(f"kill {kill}: {message}")

    for kill in range(1, args.kills + 1):
        if rng.random() < args.completion_share:
            # Past the first completion or two, a few milliseconds after the stage is announced.
            stage = rng.choice(stages)
            wanted = rng.randint(1, 2)
            process = subprocess.Popen(aimed_command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            deadline = time.time() + 120
            seen = 0
            while seen < wanted and time.time() < deadline:
                line = process.stderr.readline()
                if not line:
                    break
                if stage.encode() + b" " in line or line.rstrip().endswith(stage.encode()):
                    seen += 1
            if seen < wanted:
                process.kill()
                process.wait()
                fail(kill, f"the game never announced {stage} {wanted} time(s) (exit {process.returncode})")
                continue
            # A few milliseconds on, the pipe kept drained so that the game never waits on it.
            fcntl.fcntl(process.stderr, fcntl.F_SETFL, os.O_NONBLOCK)
            until = time.time() + rng.uniform(0.0, 0.03)
            while time.time() < until:
                try:
                    process.stderr.read()
                except (BlockingIOError, TypeError):
                    pass
                time.sleep(0.001)
            aimed[stage] += 1
        else:
            process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(args.min_delay, args.max_delay))
        if process.poll() is not None:
            fail(kill, f"the game ended by itself with {process.returncode}")
            continue
        process.send_signal(signal.SIGKILL)
        process.wait()
        if process.stderr:
            process.stderr.close()

        temporaries = glob.glob(save + ".tmp*")
        if temporaries:
            kills_during_write += 1
        if len(temporaries) > 1:
            fail(kill, f"{len(temporaries)} temporary files left: {temporaries}")
        aside = glob.glob(save + ".unreadable-*")
        if aside:
            fail(kill, f"a save was found unreadable and moved aside: {aside}")
            break
        if not os.path.exists(save):
            if saved_once:
                fail(kill, "the save is missing")
            continue
        saved_once = True
        try:
            with open(save, encoding="utf-8") as f:
                record = json.load(f)
            level = record["m_CurrentLevelIndex"]
            coins = record["m_Currencies"]["m_Coin"]["m_Value"]
        except (OSError, ValueError, KeyError, TypeError) as e:
            fail(kill, f"the save is not a record: {e}")
            break
        if level < last_level:
            fail(kill, f"the save went backward: level index {level} after {last_level}")
        last_level = level
        completed, balances, _ = read_analytics(data)
        lost = completed - level
        lost_hist[lost] = lost_hist.get(lost, 0) + 1
        if lost > 0:
            fail(kill, f"{lost} completed level(s) lost (analytics: {completed} completed, save: index {level})")
        allowed = balances[-2:] if balances else [0]
        if len(balances) == 1:
            allowed = [0] + balances
        if coins not in allowed:
            fail(kill, f"saved coins {coins} are not the last balance reported {allowed}")

    # A last run that is not killed: it starts from what the kills left, clears the leftovers,
    # plays a level and quits.
    final = subprocess.run([args.binary, "--headless", "--autoplay", "--levels", "1", "--log-level", "warning",
                            "--data-dir", data], capture_output=True, text=True, timeout=300)
    if final.returncode != 0:
        fail("final", f"the run after the kills exited {final.returncode}: {final.stderr[-500:]}")
    if glob.glob(save + ".tmp*"):
        fail("final", "temporary files were not cleared at start")
    completed, balances, torn = read_analytics(data)
    with open(save, encoding="utf-8") as f:
        record = json.load(f)

    elapsed = time.time() - started
    print(f"kill_loop: {args.kills} kills in {elapsed:.0f} s, seed {args.seed}, random delays "
          f"{args.min_delay}-{args.max_delay} s, {args.completion_share:.0%} aimed at a completion")
    print(f"kill_loop: levels completed (analytics): {completed}; saved level index at the end: "
          f"{record['m_CurrentLevelIndex']}; coins saved: {record['m_Currencies']['m_Coin']['m_Value']}")
    print(f"kill_loop: kills that left a temporary file (killed while saving): {kills_during_write}; "
          f"torn analytics lines: {torn}")
    # Below 0: the kill fell between a level's save and its report (a report lost, no progress).
    print("kill_loop: levels reported completed minus the saved level index, at a kill: " +
          ", ".join(f"{k}: {v} kills" for k, v in sorted(lost_hist.items())))
    print("kill_loop: kills aimed at a completion stage: " + ", ".join(f"{s[6:]}: {n}" for s, n in aimed.items()))
    if completed < args.min_levels:
        failures.append(f"only {completed} levels completed across the loop (at least {args.min_levels} wanted)")
    print(f"kill_loop: failures (a corrupt, missing or backward save, more than the level in play lost): "
          f"{len(failures)}")
    for line in failures[:20]:
        print("kill_loop: FAIL " + line)
    if args.keep:
        print("kill_loop: data kept in " + data)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
