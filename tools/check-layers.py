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


class Layers:
    def __init__(self, text):
        self.order = []        # layer names, bottom up
        self.allowed = {}      # layer -> the layers it may use
        self.prefixes = []     # (prefix, layer), longest first
        self.libraries = {}    # library -> layer
        self.separate = []     # (prefix, exceptions): its sub-folders do not use each other
        for line in text.splitlines():
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            head = re.fullmatch(r"([\w.]+):(?:\s+beside\s+(.+))?", line)
            if head:
                name, beside = head.groups()
                if beside:
                    used = beside.split()
                    inner = {layer for layer in self.order for outer in used
                             if layer.startswith(outer + ".")}
                    self.allowed[name] = set(used) | inner | {name}
                else:
                    self.allowed[name] = set(self.order) | {name}
                    self.order.append(name)
                current = name
                continue
            if line.startswith("separate:"):
                words = line.split()[1:]
                self.separate.append((words[0], words[2:] if len(words) > 2 else []))
                continue
            for word in line.split():
                if word.startswith("lib:"):
                    self.libraries[word[4:]] = current
                else:
                    self.prefixes.append((word, current))
        self.prefixes.sort(key=lambda entry: -len(entry[0]))

    def layer_of(self, path):
        for prefix, layer in self.prefixes:
            rest = path[len(prefix):]
            if path.startswith(prefix) and (prefix.endswith(("/", ".h", ".cpp")) or rest[:1] in (".", "_")):
                return layer
        return None

    def may_use(self, user, used):
        return used in self.allowed[user]

    def unit_of(self, path):
        """The separate unit a path lies in, or None."""
        for prefix, exceptions in self.separate:
            if path.startswith(prefix) and not any(path.startswith(e) for e in exceptions):
                rest = path[len(prefix):]
                if "/" in rest:
                    return prefix + rest.split("/", 1)[0] + "/"
        return None


def include_faults(layers):
    # The files of the working tree: the tracked ones still there and the new ones not ignored.
    files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard",
                            "*.cpp", "*.h", "*.c"], cwd=root, check=True,
                           capture_output=True, text=True).stdout.split()
    faults = []
    for name in sorted(set(files)):
        if not (root / name).is_file():
            continue
        own = layers.layer_of(name)
        if own is None:
            continue
        unit = layers.unit_of(name)
        for number, text in enumerate((root / name).read_text(errors="replace").splitlines(), 1):
            found = re.match(r'\s*#\s*include\s+"([^"]+)"', text)
            if not found:
                continue
            target = found.group(1)
            used = layers.layer_of(target)
            if used is not None and not layers.may_use(own, used):
                faults.append(f"{name}:{number}: {own} includes {target} ({used})")
            other = layers.unit_of(target)
            if unit and other and other != unit:
                faults.append(f"{name}:{number}: {unit} includes {target} of {other}")
    return faults


def link_faults(layers, dot):
    names, edges = {}, []
    for text in pathlib.Path(dot).read_text().splitlines():
        node = re.match(r'\s*"(node\d+)" \[ label = "([^"]+)"', text)
        if node:
            names[node.group(1)] = node.group(2)
        edge = re.match(r'\s*"(node\d+)" -> "(node\d+)"', text)
        if edge:
            edges.append(edge.groups())
    faults = []
    for source, target in edges:
        user, used = names.get(source), names.get(target)
        if user in layers.libraries and used in layers.libraries:
            if not layers.may_use(layers.libraries[user], layers.libraries[used]):
                faults.append(f"{user} ({layers.libraries[user]}) links {used} ({layers.libraries[used]})")
    return faults


def main():
    layers = Layers((root / "layers.txt").read_text())
    faults = include_faults(layers)
    if len(sys.argv) > 1:
        faults += link_faults(layers, sys.argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} uses run up the layers (see layers.txt)", file=sys.stderr)
        return 1
    print("check-layers: no include or link runs up the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
