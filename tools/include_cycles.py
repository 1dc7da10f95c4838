#!/usr/bin/env python3
"""Lists the folder-to-folder includes of the engine and the game, and fails on a cycle.

A folder is one module: engine/<name>, game/<name> or a folder below one (game/track/gates;
a detail/ folder belongs to its module; files directly under game/ form the folder "game"). An include of another folder's header is
an arrow from the includer's folder to that folder. The arrows must form no cycle, or the
modules could not be built one on top of the other.

    tools/include_cycles.py              check engine/ and game/, print cycles only
    tools/include_cycles.py --list       also print every arrow with its include count
    tools/include_cycles.py --root app   add a root (app, tests, bench, ...)

Exit status 0 when there is no cycle, 1 when there is one.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def folder_of(path):
    """The module folder of a project path ("engine/render/detail/X.h" -> "engine/render",
    "game/track/gates/Gate.h" -> "game/track/gates")."""
    parts = path.split("/")[:-1]
    if "detail" in parts:
        parts = parts[:parts.index("detail")]
    if len(parts) <= 1:
        return path.split("/")[0]
    return "/".join(parts)


def read_includes(source_dir, roots):
    """{(from folder, to folder): [(file, line, included path), ...]} over the roots."""
    arrows = {}
    for root in roots:
        for dirpath, dirnames, filenames in os.walk(os.path.join(source_dir, root)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), source_dir).replace(os.sep, "/")
                source = folder_of(path)
                with open(os.path.join(source_dir, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        if included.split("/")[0] not in ("engine", "game", "app"):
                            continue
                        target = folder_of(included)
                        if target != source:
                            arrows.setdefault((source, target), []).append((path, number, included))
    return arrows


def strongly_connected(nodes, edges):
    """Tarjan's components, each a sorted list, in a stable order."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            result.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return result


def one_cycle(component, edges):
    """A shortest cycle through the component's first node, as a list of folders."""
    start = component[0]
    members = set(component)
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in sorted(edges.get(node, ())):
            if nxt == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if nxt in members and nxt not in previous:
                previous[nxt] = node
                queue.append(nxt)
    return [start, start]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--root", action="append", default=[], help="a further top folder to read")
    parser.add_argument("--list", action="store_true", help="print every arrow")
    args = parser.parse_args()

    roots = ["engine", "game"] + [r for r in args.root if r not in ("engine", "game")]
    arrows = read_includes(os.path.abspath(args.source_dir), roots)
    edges, nodes = {}, set()
    for (source, target) in arrows:
        edges.setdefault(source, set()).add(target)
        nodes.update((source, target))

    if args.list:
        for (source, target), sites in sorted(arrows.items()):
            print(f"{source} -> {target} ({len(sites)})")

    cycles = [c for c in strongly_connected(nodes, edges) if len(c) > 1]
    for component in cycles:
        cycle = one_cycle(component, edges)
        print(f"error: include cycle between {', '.join(component)}: {' -> '.join(cycle)}", file=sys.stderr)
        print("  the arrows inside it (cut at least one arrow of every cycle):", file=sys.stderr)
        for (source, target), sites in sorted(arrows.items()):
            if source in component and target in component:
                print(f"  {source} -> {target}", file=sys.stderr)
                for path, number, included in sites:
                    print(f"    {path}:{number}: #include \"{included}\"", file=sys.stderr)
    if cycles:
        return 1
    if not args.list:
        print(f"include_cycles: {len(nodes)} folders, {len(arrows)} arrows, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
