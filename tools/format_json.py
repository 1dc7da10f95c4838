#!/usr/bin/env python3
"""The layout of the JSON files under assets/: two-space indents, and an array of plain values
(a vector, a colour, a list of names) on one line, so that [x, y, z] reads as one value.

    tools/format_json.py FILE...          rewrites the files in that layout
    tools/format_json.py --check FILE...  lists files where an array of numbers spans lines

The asset generators (make_gates.py, make_minions.py, make_shop.py) use dumps() for what they write. Only the layout changes: the
values, their order and how each number is spelled stay as they were.
"""
import json
import re
import sys

INDENT = "  "
# An opening bracket followed by a line break and a number: a numeric array split over lines.
SPLIT_NUMBERS = re.compile(r"\[\s*\n\s*-?[0-9]")


def _is_plain(value):
    return not isinstance(value, (dict, list))


def _scalar(value):
    if isinstance(value, _Number):
        return value.text
    return json.dumps(value, ensure_ascii=False)


def _inline(value):
    if isinstance(value, list):
        return "[" + ", ".join(_scalar(v) for v in value) + "]"
    return _scalar(value)


def dumps(value, depth=0):
    """`value` as text: objects and arrays of containers one member per line, arrays of plain
    values on one line."""
    pad, inner = INDENT * depth, INDENT * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        members = [f"{inner}{_scalar(k)}: {dumps(v, depth + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(members) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(_is_plain(v) for v in value):
            return _inline(value)
        return "[\n" + ",\n".join(inner + dumps(v, depth + 1) for v in value) + "\n" + pad + "]"
    return _inline(value)


class _Number(float):
    """A number read from a file that writes back exactly as it was spelled."""

    def __new__(cls, text):
        number = super().__new__(cls, text)
        number.text = text
        return number

    def __repr__(self):
        return self.text


def load(text):
    # Numbers keep their spelling ("12.0" stays "12.0", "1e-3" stays "1e-3").
    return json.loads(text, parse_float=_Number, parse_int=_Number)


def format_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    value = load(text)
    out = dumps(value) + "\n"
    if json.loads(out) != json.loads(text):
        raise SystemExit(f"{path}: formatting would change its values")
    if out != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(out)
        print(f"formatted {path}")


def check_file(path):
    with open(path, encoding="utf-8") as f:
        return SPLIT_NUMBERS.search(f.read()) is None


def main(argv):
    if argv and argv[0] == "--check":
        bad = [p for p in argv[1:] if not check_file(p)]
        for p in bad:
            print(f"{p}: an array of numbers spans lines")
        return 1 if bad else 0
    for path in argv:
        format_file(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
