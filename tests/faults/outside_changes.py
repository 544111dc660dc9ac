#!/usr/bin/env python3
"""Changes a source from outside Wine while zyrcli.exe encrypts it with --delete.

Windows lets no other Windows program write to a file the run holds open, so the fault suite's
changes from inside Wine are refused; a Linux program beside Wine is not bound by that. Each
change (1 MiB appended, 4 KiB overwritten in the middle, another file renamed over it) is made as
soon as the output has begun; the run must see it, keep the source as it now is and exit 3.

Usage: outside_changes.py WINE_RUN PREFIX BIN_FOLDER WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys
import time

PASS_PHRASE = "Winter4$Sonne"
SIZE = 64 << 20  # long enough to be changed while it is read


def grow(source):
    with open(source, "ab") as out:
        out.write(b"\x5a" * (1 << 20))


def overwrite(source):
    with open(source, "r+b") as out:
        out.seek(SIZE // 2)
        out.write(b"M" * 4096)


def replace(source):
    newer = source + ".newer"
    with open(newer, "wb") as out:
        out.write(b"newer data" * 1000)
    os.replace(newer, source)


def temporaries(folder):
    return [n for n in os.listdir(folder) if n.endswith(".tmp") and len(n) > 14 and n[-13] == "~"]


def main():
    wine_run, prefix, bin_folder, work = sys.argv[1:5]
    if shutil.which("wine") is None:
        print("outside_changes: wine is not installed (run 'make setup')", file=sys.stderr)
        return 1
    prefix, work = os.path.abspath(prefix), os.path.abspath(work)
    zyrcli = os.path.join(os.path.abspath(bin_folder), "zyrcli.exe")
    os.makedirs(work, exist_ok=True)
    pass_file = os.path.join(work, "passphrase.txt")
    with open(pass_file, "w") as out:
        out.write(PASS_PHRASE + "\n")
    original = os.urandom(SIZE)
    failures = []
    for change in (grow, overwrite, replace):
        folder = os.path.join(work, change.__name__)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        source = os.path.join(folder, "doc.bin")
        with open(source, "wb") as out:
            out.write(original)
        process = subprocess.Popen(
            [wine_run, prefix, zyrcli, "encrypt", "-q", "--delete", "--passphrase-file", pass_file,
             source], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # At most twenty seconds for the tool to begin its output; one that never does fails.
        for _ in range(2000):
            if temporaries(folder) or process.poll() is not None:
                break
            time.sleep(0.01)
        if not temporaries(folder):
            failures.append("%s: zyrcli.exe began no output" % change.__name__)
            process.kill()
            process.wait()
            continue
        change(source)
        with open(source, "rb") as data:
            expected = data.read()
        try:
            _, err = process.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            failures.append("%s: zyrcli.exe did not end within two minutes" % change.__name__)
            continue
        if process.returncode != 3:
            failures.append("%s: exit code %d, not 3: %s" % (
                change.__name__, process.returncode, err.decode(errors="replace")))
        if b"changed or was replaced" not in err:
            failures.append("%s: the change is not reported: %s" % (
                change.__name__, err.decode(errors="replace")))
        if not os.path.exists(source):
            failures.append("%s: the changed source was destroyed" % change.__name__)
        else:
            with open(source, "rb") as data:
                if data.read() != expected:
                    failures.append("%s: the source is not as it was changed" % change.__name__)
        if temporaries(folder):
            failures.append("%s: a temporary was left behind" % change.__name__)
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    print("outside_changes: 3 changes, %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
