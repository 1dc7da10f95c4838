#!/usr/bin/env python3
"""What the economy must keep, checked on the campaign as the bot plays it from a new save.

    tools/balance_check.py ORVANE WORK [--levels N]

Plays the first N levels (30 by default) twice with --seed 1 and the balancing report: once with
the shipped upgrade tables, once with every table cut to its first step (nothing to buy), read
from the shipped remote variables. Then checks, from the two report.json files:
  - every level was completed (a failed try is played again);
  - the median level lasts 35 to 55 s of game time;
  - an upgrade is bought in the first three levels;
  - over levels 20 to 30 the squad reaches a higher ending plate on average with the upgrades
    than without them (the upgrade curve is what carries a squad through the later endings).
Prints the figures either way; exits 1 when one fails.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REMOTE = os.path.join(os.path.dirname(HERE), "assets", "Programming", "Assets", "RemoteVariables.json")


def play(orvane, work, name, levels, remote=None):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    args = [orvane, "--headless", "--autoplay", "--seed", "1", "--levels", str(levels), "--fixed-dt", "0.0166667",
            "--log-level", "warning", "--data-dir", os.path.join(folder, "data"), "--report",
            os.path.join(folder, "report")]
    if remote is not None:
        path = os.path.join(folder, "remote.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(remote, f)
        args += ["--remote-config", path]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{name}: the game ended with {run.returncode}\n{run.stderr[-3000:]}")
    with open(os.path.join(folder, "report", "report.json"), encoding="utf-8") as f:
        return json.load(f)


def zero_step_tables():
    with open(REMOTE, encoding="utf-8") as f:
        tables = json.load(f)["m_IncrementalData"]["m_List"]
    for table in tables:
        table["m_Values"] = table["m_Values"][:1]
    return {"Incremental": {"m_List": tables}}


def late_plates(report, first, last):
    plates = [level["multiplier"] if level["result"] == "completed" else 0 for level in report["levels"]
              if first <= level["level"] <= last]
    return sum(plates) / len(plates) if plates else 0.0


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    orvane, work = argv[0], argv[1]
    levels = int(argv[argv.index("--levels") + 1]) if "--levels" in argv else 30
    shipped = play(orvane, work, "shipped", levels)
    bare = play(orvane, work, "zero-steps", levels, zero_step_tables())

    played = shipped["levels"]
    seconds = [level["playSeconds"] for level in played]
    median = statistics.median(seconds) if seconds else 0.0
    bought = [len(level["purchases"]) for level in played]  # bought before each level
    # A purchase made between levels k and k+1 stands in level k+1's record.
    early = sum(bought[1:3])
    after = [level + 1 for level in range(min(levels, 10)) if level + 1 < len(bought) and bought[level + 1]]
    first, last = 20, min(levels, 30)
    upgraded, without = late_plates(shipped, first, last), late_plates(bare, first, last)

    print(f"levels played {len(played)} of {levels}, completed {shipped['run']['completed']}")
    print(f"play time per level: median {median:.1f} s, {min(seconds):.1f} to {max(seconds):.1f} s")
    print(f"upgrades bought {shipped['run']['upgradesBought']}, {early} between the first three levels, "
          f"one or more after levels {after} of the first ten")
    print("coins banked per level: " + " ".join(str(level["coins"]["banked"]) for level in played))
    print("plate reached per level: " + " ".join(f"X{level['multiplier']}" for level in played))
    print("without upgrades:        " + " ".join(f"X{level['multiplier']}" for level in bare["levels"]))
    print(f"mean plate over levels {first} to {last}: X{upgraded:.2f} with upgrades, X{without:.2f} without")

    failures = []
    completed = {level["level"] for level in played if level["result"] == "completed"}
    if completed != set(range(1, levels + 1)):
        failures.append("not every level was completed")
    if not 35.0 <= median <= 55.0:
        failures.append(f"the median level lasts {median:.1f} s, not 35 to 55 s")
    if early < 1:
        failures.append("no upgrade bought in the first three levels")
    if levels >= first and upgraded <= without:
        failures.append("the upgrades do not carry the squad further in the later endings")
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
