#!/usr/bin/env python3
"""Packs the release: a zip holding one folder with exactly the files given, nothing else.

Usage: make-dist.py STRIP ZIP FOLDER FILE...
Text files (.txt) get Windows line ends, so the README reads right in Notepad. Programs and
libraries (.exe, .dll) go in without symbols and debugging sections (STRIP, a binutils strip that reads
both PE kinds): users have no use for them, and they nearly double the download.
"""
import os
import subprocess
import sys
import tempfile
import zipfile


def stripped(strip, path):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, os.path.basename(path))
        subprocess.run([strip, "--strip-all", "-o", out, path], check=True)
        with open(out, "rb") as result:
            return result.read()


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    strip, target, folder, files = argv[1], argv[2], argv[3], argv[4:]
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
            if name.lower().endswith((".exe", ".dll")):
                data = stripped(strip, path)
            else:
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
