#!/usr/bin/env python3
"""Fails when an #include or a library link runs up the order of layers.txt.

Usage: check-layers.py [GRAPHVIZ-DOT]
Without a dot file only the includes are checked; with one (cmake --graphviz), the links too.
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent


def read_layers():
    order, prefixes, libraries = [], [], {}
    for line in (root / "layers.txt").read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if line.endswith(":"):
            order.append(line[:-1])
            continue
        for word in line.split():
            if word.startswith("lib:"):
                libraries[word[4:]] = order[-1]
            else:
                prefixes.append((word, order[-1]))
    prefixes.sort(key=lambda entry: -len(entry[0]))
    return {name: rank for rank, name in enumerate(order)}, prefixes, libraries


def layer_of(path, prefixes):
    for prefix, layer in prefixes:
        if path.startswith(prefix) and (prefix.endswith(("/", ".h", ".cpp"))
                                        or path[len(prefix):][:1] in (".", "_")):
            return layer
    return None


def include_faults(rank, prefixes):
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, check=True,
                           capture_output=True, text=True).stdout.split()
    faults = []
    for name in files:
        own = layer_of(name, prefixes)
        if own is None:
            continue
        for number, text in enumerate((root / name).read_text(errors="replace").splitlines(), 1):
            found = re.match(r'\s*#\s*include\s+"([^"]+)"', text)
            if not found:
                continue
            used = layer_of(found.group(1), prefixes)
            if used is not None and rank[used] > rank[own]:
                faults.append(f"{name}:{number}: {own} includes {found.group(1)} ({used})")
    return faults


def link_faults(rank, libraries, dot):
    names, faults = {}, []
    edges = []
    for text in pathlib.Path(dot).read_text().splitlines():
        node = re.match(r'\s*"(node\d+)" \[ label = "([^"]+)"', text)
        if node:
            names[node.group(1)] = node.group(2)
        edge = re.match(r'\s*"(node\d+)" -> "(node\d+)"', text)
        if edge:
            edges.append(edge.groups())
    for source, target in edges:
        user, used = names.get(source), names.get(target)
        if user in libraries and used in libraries and rank[libraries[used]] > rank[libraries[user]]:
            faults.append(f"{user} ({libraries[user]}) links {used} ({libraries[used]})")
    return faults


def main():
    rank, prefixes, libraries = read_layers()
    faults = include_faults(rank, prefixes)
    if len(sys.argv) > 1:
        faults += link_faults(rank, libraries, sys.argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} uses run up the layers (see layers.txt)", file=sys.stderr)
        return 1
    print("check-layers: no include or link runs up the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
