#!/usr/bin/env python3
"""Checks that the generated assets are what their generators write: runs every generator
(tools/make_*.py) on a copy of tools/ and assets/ and compares the copy with assets/. A file
that differs, or that a generator writes and the checkout lacks, is listed and the check fails:
someone edited a generated file by hand (change the generator instead) or changed a generator
without running it.

    tools/check_generated.py           the check (CI runs it)
    tools/check_generated.py --keep    keeps the copy and says where it is

The level layouts (assets/levels/) and the other hand-made data are no generator's output; the
copy leaves them as they are, so they always compare equal.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
GENERATORS = ["make_gates.py", "make_minions.py", "make_pickups.py", "make_sounds.py", "make_sprites.py"]


def differences(ours, theirs, path=""):
    """Files under `theirs` (the regenerated copy) that `ours` lacks or holds otherwise."""
    found = []
    compare = filecmp.dircmp(os.path.join(ours, path), os.path.join(theirs, path))
    found += [os.path.join(path, name) + " (new)" for name in compare.right_only]
    _, mismatch, errors = filecmp.cmpfiles(os.path.join(ours, path), os.path.join(theirs, path),
                                           compare.common_files, shallow=False)
    found += [os.path.join(path, name) for name in mismatch + errors]
    for folder in compare.common_dirs:
        found += differences(ours, theirs, os.path.join(path, folder))
    return found


def main(args):
    work = tempfile.mkdtemp(prefix="orvane-generated-")
    try:
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(work, "tools"))
        shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(work, "assets"))
        # The generators are independent of one another: they run side by side.
        runs = [(name, subprocess.Popen([sys.executable, os.path.join(work, "tools", name)], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)) for name in GENERATORS]
        failed = False
        for name, run in runs:
            _, err = run.communicate()
            if run.returncode != 0:
                print(f"check_generated: tools/{name} failed ({run.returncode}):\n{err}", file=sys.stderr)
                failed = True
        if failed:
            return 1
        found = differences(os.path.join(ROOT, "assets"), os.path.join(work, "assets"))
        for path in found:
            print(f"check_generated: assets/{path} is not what its generator writes", file=sys.stderr)
        if found:
            print("check_generated: run the generators (tools/make_*.py) and commit what they write, or move a hand "
                  "edit into the generator", file=sys.stderr)
            return 1
        print(f"check_generated: the {len(GENERATORS)} generators write the assets as they are")
        return 0
    finally:
        if "--keep" in args:
            print(f"check_generated: the regenerated copy is in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
