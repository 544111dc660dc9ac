#!/usr/bin/env python3
"""Kills runs with SIGKILL at random moments and checks that nothing was lost.

zyrcli.exe and the program's run engine (fault_engine_host.exe) are each started under Wine over a
folder of files of mixed sizes, with their sources to be destroyed, and the Wine process is killed
at a random moment between its start and the time a whole run takes. Afterwards, for every file:
its source is intact, or its complete output exists and holds its data (never neither); a source
is only ever cut to length zero, and only once its output is complete (a kill between the cut and
the deletion leaves it so); an output under its final name is always complete; and no temporary
output holding data is left (the Windows build marks them for deletion until they are complete,
so the system removes them with a killed process; a kill in the moment between a temporary's
creation and its mark leaves it empty).

Usage: kill_runs.py WINE_RUN PREFIX BIN_FOLDER WORK_FOLDER [--rounds N] [--seed S]
"""
import argparse
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import time

PASS_PHRASE = "Winter4$Sonne"


class Suite:
    def __init__(self, wine_run, prefix, bin_folder, work):
        self.wine_run, self.prefix, self.bin, self.work = wine_run, prefix, bin_folder, work
        self.failures = []
        self.kills = 0
        self.files_tried = 0
        self.lost = 0
        self.empty_temporaries = 0
        os.makedirs(work, exist_ok=True)
        self.pass_file = os.path.join(work, "passphrase.txt")
        with open(self.pass_file, "w") as out:
            out.write(PASS_PHRASE + "\n")

    def command(self, tool, way, folder):
        if tool == "zyrcli":
            return [os.path.join(self.bin, "zyrcli.exe"), way, "-q", "--delete",
                    "--passphrase-file", self.pass_file, folder]
        return [os.path.join(self.bin, "fault_engine_host.exe"), way, folder, self.pass_file]

    def start(self, args):
        return subprocess.Popen([self.wine_run, self.prefix] + args, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def run(self, args):
        process = self.start(args)
        try:
            return process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise RuntimeError("a run did not end within two minutes: " + " ".join(args))

    def fail(self, text):
        self.failures.append(text)
        print("FAIL: " + text, file=sys.stderr)


def digest(path):
    """None for a file that is gone, as a marked output is once the system has removed it."""
    try:
        with open(path, "rb") as data:
            return hashlib.sha256(data.read()).hexdigest()
    except FileNotFoundError:
        return None


def make_files(folder, rng):
    """Files of mixed sizes, so that kills land inside small and large ones alike."""
    os.makedirs(os.path.join(folder, "sub"))
    plain = {}
    for index in range(24):
        kind = rng.random()
        if kind < 0.6:
            size = rng.randint(1, 4096)
        elif kind < 0.9:
            size = rng.randint(64 << 10, 1 << 20)
        else:
            size = rng.randint(4 << 20, 6 << 20)
        name = ("sub/" if index % 3 == 0 else "") + "file%02d.bin" % index
        data = rng.randbytes(size)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        plain[name] = hashlib.sha256(data).hexdigest()
    return plain


def temporaries(folder):
    found = []
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".tmp") and len(name) > 14 and name[-13] == "~":
                found.append(os.path.join(root, name))
    return found


def listing(folder):
    """Every file below the folder with its size; a file removed while it is listed is left out."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            size = size_or_none(os.path.join(root, name))
            if size is not None:
                found[os.path.join(root, name)] = size
    return found


def settle(folder):
    """Waits until the folder has stopped changing. The Wine server closes a killed process's files
    a moment after the process has gone, and the system then removes every file still marked for
    deletion: the temporaries, and an output killed between its move under the final name and the
    lifting of its mark (its source is untouched then). Five seconds are plenty."""
    last = listing(folder)
    quiet = 0
    for _ in range(500):
        time.sleep(0.01)
        now = listing(folder)
        quiet = quiet + 1 if now == last else 0
        if quiet >= 30 and not [t for t in temporaries(folder) if now.get(t)]:
            return
        last = now


def size_or_none(path):
    try:
        return os.path.getsize(path)
    except FileNotFoundError:  # removed by the system meanwhile
        return None


def decrypted_digests(suite, containers):
    """The plain data's digest of each container, decrypted by zyrcli.exe in one folder of copies;
    None for a container that does not decrypt."""
    check = os.path.join(suite.work, "check")
    shutil.rmtree(check, ignore_errors=True)
    os.makedirs(check)
    copies = {}
    for index, container in enumerate(containers):
        copy = os.path.join(check, "c%03d.zyr" % index)
        try:
            shutil.copyfile(container, copy)
        except FileNotFoundError:
            continue
        copies[container] = copy
    if copies:
        suite.run([os.path.join(suite.bin, "zyrcli.exe"), "decrypt", "-q", "--passphrase-file",
                   suite.pass_file, check])
    result = {}
    for container, copy in copies.items():
        restored = copy[:-4]
        result[container] = digest(restored) if os.path.exists(restored) else None
    return result


def check_encryption(suite, folder, plain, label):
    containers = [os.path.join(folder, n + ".zyr") for n in plain
                  if os.path.exists(os.path.join(folder, n + ".zyr"))]
    restored = decrypted_digests(suite, containers)
    for name, expected in plain.items():
        source = os.path.join(folder, name)
        container = source + ".zyr"
        source_intact = os.path.exists(source) and digest(source) == expected
        if os.path.exists(source) and not source_intact and not (
                os.path.getsize(source) == 0 and restored.get(container) == expected):
            suite.fail("%s: %s changed" % (label, name))
        if container in restored and restored[container] != expected:
            suite.fail("%s: %s.zyr stands under its name but does not hold the file" % (label, name))
        if not source_intact and restored.get(container) != expected:
            suite.fail("%s: %s lost: neither the source nor its container" % (label, name))
            suite.lost += 1


def check_decryption(suite, folder, plain, containers, label):
    for name, expected in plain.items():
        restored = os.path.join(folder, name)
        container = restored + ".zyr"
        container_intact = os.path.exists(container) and digest(container) == containers[name]
        restored_complete = os.path.exists(restored) and digest(restored) == expected
        if os.path.exists(container) and not container_intact and not (
                os.path.getsize(container) == 0 and restored_complete):
            suite.fail("%s: %s.zyr changed" % (label, name))
        if os.path.exists(restored) and not restored_complete:
            suite.fail("%s: %s stands under its name but does not hold its data" % (label, name))
        if not container_intact and not restored_complete:
            suite.fail("%s: %s lost: neither the container nor the restored file" % (label, name))
            suite.lost += 1


def encrypted_folder(suite, folder, rng):
    """Containers of fresh files, made by zyrcli.exe; the plain files are removed."""
    plain = make_files(folder, rng)
    suite.run([os.path.join(suite.bin, "zyrcli.exe"), "encrypt", "-q", "--passphrase-file",
               suite.pass_file, folder])
    containers = {}
    for name in plain:
        os.remove(os.path.join(folder, name))
        containers[name] = digest(os.path.join(folder, name + ".zyr"))
    return plain, containers


def whole_run_seconds(suite, tool, way, rng):
    """How long one whole run takes here and now: the kills are spread over that time."""
    folder = os.path.join(suite.work, "calibrate")
    shutil.rmtree(folder, ignore_errors=True)
    if way == "encrypt":
        make_files(folder, rng)
    else:
        encrypted_folder(suite, folder, rng)
    began = time.monotonic()
    code = suite.run(suite.command(tool, way, folder))
    if code != 0:
        suite.fail("%s %s without a kill ended with %d" % (tool, way, code))
    return time.monotonic() - began


def kill_round(suite, tool, way, moment, rng, label):
    folder = os.path.join(suite.work, "round")
    shutil.rmtree(folder, ignore_errors=True)
    if way == "encrypt":
        plain = make_files(folder, rng)
    else:
        plain, containers = encrypted_folder(suite, folder, rng)
    process = suite.start(suite.command(tool, way, folder))
    time.sleep(moment)
    if process.poll() is None:
        os.kill(process.pid, signal.SIGKILL)
        suite.kills += 1
    process.wait()
    settle(folder)
    suite.files_tried += len(plain)
    if way == "encrypt":
        check_encryption(suite, folder, plain, label)
    else:
        check_decryption(suite, folder, plain, containers, label)
    for left in temporaries(folder):
        size = size_or_none(left)
        # A kill between a temporary's creation and its mark leaves it empty: no data, only a name.
        if size == 0:
            suite.empty_temporaries += 1
        elif size is not None:
            suite.fail("%s: %s was left behind (%d bytes)" % (label, left, size))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wine_run")
    parser.add_argument("prefix")
    parser.add_argument("bin")
    parser.add_argument("work")
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--seed", type=int, default=None)
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else int(time.time())
    print("kill_runs: seed %d (--seed repeats this run)" % seed)
    rng = random.Random(seed)
    for program in ("wine",):
        if shutil.which(program) is None:
            print("kill_runs: %s is not installed (run 'make setup')" % program, file=sys.stderr)
            return 1
    suite = Suite(options.wine_run, os.path.abspath(options.prefix), os.path.abspath(options.bin),
                  os.path.abspath(options.work))
    # The prefix is made before anything is timed.
    suite.run(["cmd", "/c", "exit"])
    for tool in ("zyrcli", "engine"):
        for way in ("encrypt", "decrypt"):
            whole = whole_run_seconds(suite, tool, way, rng)
            for round_number in range(options.rounds):
                moment = rng.uniform(0, whole)
                label = "%s %s, round %d, killed at %.3f s of %.3f s" % (
                    tool, way, round_number, moment, whole)
                kill_round(suite, tool, way, moment, rng, label)
    print("kill_runs: %d runs, %d killed, %d files tried, %d lost, %d empty temporaries left, "
          "%d failures" % (4 * options.rounds, suite.kills, suite.files_tried, suite.lost,
                           suite.empty_temporaries, len(suite.failures)))
    return 1 if suite.failures else 0


if __name__ == "__main__":
    sys.exit(main())
