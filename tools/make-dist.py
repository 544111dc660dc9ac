#!/usr/bin/env python3
"""Packs the release: a zip holding one folder with exactly the files given, nothing else.

Usage: make-dist.py ZIP FOLDER FILE...
Text files (.txt) get Windows line ends, so the README reads right in Notepad.
"""
import os
import sys
import zipfile


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    target, folder, files = argv[1], argv[2], argv[3:]
    names = [os.path.basename(f) for f in files]
    if len(set(n.lower() for n in names)) != len(names):
        print("make-dist: two files of the same name", file=sys.stderr)
        return 2
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    # Written beside the target and moved over it, so a failed run leaves no half zip behind.
    partial = target + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo(folder + "/"), b"")
        for path, name in zip(files, names):
            with open(path, "rb") as source:
                data = source.read()
            if name.lower().endswith(".txt"):
                data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            entry = zipfile.ZipInfo.from_file(path, folder + "/" + name)
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, data)
    os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
