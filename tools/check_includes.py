#!/usr/bin/env python3
"""Checks every #include of the source tree against the targets the build declares.

CMake writes, at configure time, every target with its folder, its sources and what it links
(orvane_units.json in the build folder; see cmake/OrvaneHelpers.cmake). A file belongs to the
target that builds it (a header: to the target of its folder, or of the nearest folder above
it that has one). The rules, each failing with the file and line of the include:

- layers: engine/ includes only engine/; game/ only engine/ and game/; app/ no tests or
  benchmarks; tests/, bench/ and fuzz/ anything of the engine, the game and the app;
- a target includes the headers of its own folder and of the targets it links directly;
- a module's detail/ headers are its own;
- a third-party header only from a target that links its library, and never from game/; a
  library's public headers only those of a library it links publicly;
- no target includes the headers of a package that is no dependency of the project;
- every .cpp is built by some target, and the targets' links form no cycle.

    tools/check_includes.py --units build/debug/orvane_units.json

Exit status 0 when every include keeps to the rules, 1 otherwise.
"""
import argparse
import fnmatch
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
ROOTS = ("engine", "game", "app", "tests", "bench", "fuzz")
# What each top folder may include of the others.
MAY_INCLUDE = {
    "engine": {"engine"},
    "game": {"engine", "game"},
    "app": {"engine", "game", "app"},
    "tests": {"engine", "game", "app", "tests"},
    "bench": {"engine", "game", "app", "bench"},
    "fuzz": {"engine", "game", "app", "fuzz"},
}


class Units:
    def __init__(self, data):
        self.units = {u["name"]: u for u in data["units"] if u["folder"].split("/")[0] in ROOTS}
        self.by_folder = {}
        self.by_source = {}
        for unit in self.units.values():
            self.by_folder.setdefault(unit["folder"], []).append(unit)
            for source in unit["sources"]:
                self.by_source.setdefault(source, []).append(unit)
        self.libraries = data["libraries"]
        self.foreign = data["foreign"]

    def folder_units(self, path):
        """The folder owning `path` and its targets: the nearest folder above it that has one."""
        folder = os.path.dirname(path)
        while folder:
            if folder in self.by_folder:
                return folder, self.by_folder[folder]
            folder = os.path.dirname(folder)
        return None, []

    def owners(self, path):
        """The targets a file is checked against, its folder, and whether every one of those
        targets must allow an include (a source, built by each) or one is enough (a header of a
        folder with several targets, included by some of them)."""
        folder, units = self.folder_units(path)
        if path in self.by_source:
            return self.by_source[path], folder, all
        return units, folder, any


def library_of(included, table):
    for library, patterns in table.items():
        if any(fnmatch.fnmatchcase(included, p) for p in patterns):
            return library
    return None


def module_of(folder):
    """"engine/render" for every folder of the render module (its detail/ folder included)."""
    parts = folder.split("/")
    return "/".join(parts[:2]) if parts[0] in ("engine", "game") and len(parts) > 1 else folder


def link_cycles(units):
    """Cycles among the targets' links, each as a list of names."""
    state, stack, cycles = {}, [], []

    def visit(name):
        state[name] = 1
        stack.append(name)
        for dep in units[name]["links"]:
            if dep not in units:
                continue
            if state.get(dep) == 1:
                cycles.append(stack[stack.index(dep):] + [dep])
            elif dep not in state:
                visit(dep)
        stack.pop()
        state[name] = 2

    for name in sorted(units):
        if name not in state:
            visit(name)
    return cycles


def check(source_dir, units):
    errors = []
    configured = {folder.split("/")[0] for folder in units.by_folder}
    files = 0
    includes = 0
    for root in ROOTS:
        if root not in configured:
            continue  # not part of this configuration (the tests of a release build)
        for dirpath, dirnames, filenames in os.walk(os.path.join(source_dir, root)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), source_dir).replace(os.sep, "/")
                files += 1
                includes += check_file(source_dir, path, units, errors)

    for name, unit in sorted(units.units.items()):
        layer = unit["folder"].split("/")[0]
        for dep in unit["links"]:
            if dep in units.units and units.units[dep]["folder"].split("/")[0] not in MAY_INCLUDE[layer]:
                errors.append(f"{unit['folder']}/CMakeLists.txt: error: {name} links {dep} of "
                              f"{units.units[dep]['folder']}, a layer {layer}/ does not build on")
    for cycle in link_cycles(units.units):
        errors.append(f"error: the targets link each other in a cycle: {' -> '.join(cycle)}")
    return errors, files, includes


def check_file(source_dir, path, units, errors):
    owners, folder, every = units.owners(path)
    layer = path.split("/")[0]
    if not owners:
        errors.append(f"{path}: error: no target builds the folder of this file (add its CMakeLists)")
        return 0
    if path.endswith((".cpp", ".cc")) and path not in units.by_source:
        errors.append(f"{path}: error: no target builds this file (list it in {folder}/CMakeLists.txt)")
    names = ", ".join(u["name"] for u in owners)
    declared = [set(u["links"]) for u in owners]
    # A library's public header is compiled by its users too, so it may include a third-party
    # header only of a library it passes on (a public link); its .cpp files and detail/ headers
    # may include those it links privately.
    public_header = not path.endswith((".cpp", ".cc")) and "/detail/" not in path
    passed_on = [set(u["public"]) if public_header and u["type"].endswith("LIBRARY") else None for u in owners]
    count = 0
    with open(os.path.join(source_dir, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            count += 1
            included = match.group(2)
            close = ">" if match.group(1) == "<" else '"'
            where = f"{path}:{number}: error: #include {match.group(1)}{included}{close}"
            problem = include_problem(folder, layer, included, names, declared, passed_on, every, units)
            if problem:
                errors.append(f"{where}: {problem}")
    return count


def include_problem(folder, layer, included, names, declared, passed_on, every, units):
    top = included.split("/")[0]
    if top in ROOTS and "/" in included:
        if top not in MAY_INCLUDE[layer]:
            return f"{layer}/ never includes {top}/ (the layers: engine, then game, then app)"
        target_folder, targets = units.folder_units(included)
        if not targets:
            return f"no target builds {os.path.dirname(included)}/, so nothing may include it"
        if "/detail/" in "/" + included and module_of(target_folder) != module_of(folder):
            return (f"a detail/ header is private to {module_of(target_folder)}; "
                    f"use its public headers")
        if target_folder == folder:
            return None
        wanted = {t["name"] for t in targets}
        if every(links & wanted for links in declared):
            return None
        return (f"{names} includes {target_folder}/ but does not link {' or '.join(sorted(wanted))}; "
                f"add it to what {folder}/CMakeLists.txt declares, if this arrow is meant")
    foreign = library_of(included, units.foreign)
    if foreign:
        return f"{foreign} is no dependency of this project (cmake/OrvaneDependencies.cmake)"
    library = library_of(included, units.libraries)
    if library is None:
        return None  # the standard library or the system
    if layer == "game":
        return f"game code includes no third-party header ({library}); the engine wraps it"
    if not every(library in links for links in declared):
        return (f"a header of {library}, which {names} does not link; third-party libraries stay "
                f"private to the targets that declare them in their CMakeLists")
    if every(public is None or library in public for public in passed_on):
        return None
    return (f"{names} links {library} privately, so its public headers do not include it (its "
            f"users would compile it too); include it in a .cpp file or a detail/ header")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--units", required=True, help="orvane_units.json, written by CMake")
    args = parser.parse_args()
    with open(args.units, encoding="utf-8") as f:
        units = Units(json.load(f))
    errors, files, includes = check(os.path.abspath(args.source_dir), units)
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(f"check_includes: {len(errors)} error(s) in {files} files", file=sys.stderr)
        return 1
    print(f"check_includes: {files} files, {includes} includes, {len(units.units)} targets: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
