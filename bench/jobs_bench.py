#!/usr/bin/env python3
"""zyrcli over many files at once, as whole processes: the throughput of -j N against -j 1 on the
same large files, the rate of many small files (every output flushed before it is moved in), on a
quiet disk and beside a writer that keeps the disk busy, and the peak resident memory of -j N over
N large files. Usage:
    jobs_bench.py ZYRCLI FOLDER [--large-mib 16] [--large-count 64] [--small-count 10000]
                  [--small-bytes 3000] [--peak-mib 1024] [--against OTHER] [--repeat 1]
                  [--small-only]
FOLDER is scratch space on the disk to be measured; it is emptied before and after. --against
times a second zyrcli on the same small files, each run right after ZYRCLI's, --repeat times, so
that the two are compared side by side on a shared machine; --small-only leaves out the large
files and the peak memory."""
import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time


def make_files(folder, count, size, sparse=False):
    os.makedirs(folder)
    block = bytearray(os.urandom(min(size, 1 << 20)))
    for i in range(count):
        with open(os.path.join(folder, "f%05d" % i), "wb") as out:
            if sparse:
                out.truncate(size)
                continue
            # Each file different from the others, so no layer below can share their work.
            block[0:4] = i.to_bytes(4, "little")
            left = size
            while left > 0:
                out.write(block[: min(left, len(block))])
                left -= min(left, len(block))


def remove_outputs(folder):
    for name in os.listdir(folder):
        if name.endswith(".zyr"):
            os.remove(os.path.join(folder, name))
    os.sync()


def run(zyrcli, passphrase, folder, jobs):
    """Seconds of one encryption of every file in the folder, and this run's peak memory in KiB."""
    remove_outputs(folder)
    start = time.monotonic()
    child = subprocess.Popen([zyrcli, "encrypt", "-q", "-j", str(jobs), "--passphrase-file",
                              passphrase, folder])
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("zyrcli -j %d failed with %d" % (jobs, child.returncode))
    return seconds, usage.ru_maxrss


class BusyWriter:
    """Keeps the disk busy as another program would: a file rewritten over and over without any
    flush, so that the page cache always holds data of it waiting to be written out."""

    def __init__(self, folder, mib=256):
        self.path = os.path.join(folder, "busy")
        self.mib = mib
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.run)

    def run(self):
        block = os.urandom(4 << 20)
        with open(self.path, "wb") as out:
            while not self.stop.is_set():
                out.seek(0)
                for _ in range(self.mib // 4):
                    if self.stop.is_set():
                        break
                    out.write(block)

    def __enter__(self):
        self.thread.start()
        time.sleep(1)  # the page cache fills with the writer's data first
        return self

    def __exit__(self, *_):
        self.stop.set()
        self.thread.join()
        os.remove(self.path)


def flush_costs(folder, count=40):
    """Milliseconds (mean, worst) of making one small new output durable: its own fsync and its
    folder's, against one syncfs of its file system and its folder's."""
    libc = ctypes.CDLL(None, use_errno=True)
    costs = {}
    for way in ("fsync", "syncfs"):
        times = []
        for i in range(count):
            path = os.path.join(folder, "flush%d" % i)
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
            os.write(fd, os.urandom(3000))
            start = time.monotonic()
            if way == "fsync":
                os.fsync(fd)
            elif libc.syncfs(fd) != 0:
                sys.exit("syncfs failed: %s" % os.strerror(ctypes.get_errno()))
            os.close(fd)
            folder_fd = os.open(folder, os.O_RDONLY)
            os.fsync(folder_fd)
            os.close(folder_fd)
            times.append((time.monotonic() - start) * 1000)
            os.remove(path)
        costs[way] = (statistics.mean(times), max(times))
    return costs


def small_files(args, passphrase, threads):
    small = os.path.join(args.folder, "small")
    make_files(small, args.small_count, args.small_bytes)
    binaries = [("", args.zyrcli)] + ([("against: ", args.against)] if args.against else [])
    rates = {}
    for busy in (False, True):
        where = "beside a busy writer" if busy else "quiet disk"
        writer = BusyWriter(args.folder) if busy else None
        if writer:
            writer.__enter__()
        try:
            costs = flush_costs(args.folder)
            print("%s: one small output made durable: fsync + folder %.1f ms (worst %.1f), "
                  "syncfs + folder %.1f ms (worst %.1f)"
                  % (where, costs["fsync"][0], costs["fsync"][1], costs["syncfs"][0],
                     costs["syncfs"][1]))
            for _ in range(args.repeat):
                for label, zyrcli in binaries:
                    for jobs in (1, threads):
                        seconds, _ = run(zyrcli, passphrase, small, jobs)
                        rate = args.small_count / seconds
                        rates.setdefault((where, label, jobs), []).append(rate)
                        print("%s%d files of %d bytes, %s, -j %d: %.2f s, %.0f files/s"
                              % (label, args.small_count, args.small_bytes, where, jobs, seconds,
                                 rate), flush=True)
        finally:
            if writer:
                writer.__exit__()
    for (where, label, jobs), values in rates.items():
        print("%s%s, -j %d: median %.0f files/s, from %.0f to %.0f over %d runs"
              % (label, where, jobs, statistics.median(values), min(values), max(values),
                 len(values)))
    shutil.rmtree(small)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zyrcli")
    parser.add_argument("folder")
    parser.add_argument("--large-mib", type=int, default=16)
    parser.add_argument("--large-count", type=int, default=64)
    parser.add_argument("--small-count", type=int, default=10000)
    parser.add_argument("--small-bytes", type=int, default=3000)
    parser.add_argument("--peak-mib", type=int, default=1024)
    parser.add_argument("--against")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--small-only", action="store_true")
    args = parser.parse_args()
    threads = os.cpu_count() or 1
    shutil.rmtree(args.folder, ignore_errors=True)
    os.makedirs(args.folder)
    passphrase = os.path.join(args.folder, "passphrase")
    with open(passphrase, "w") as out:
        out.write("a pass phrase of 32 characters!!\n")
    try:
        print("hardware threads: %d" % threads)
        if args.small_only:
            small_files(args, passphrase, threads)
            return
        large = os.path.join(args.folder, "large")
        make_files(large, args.large_count, args.large_mib << 20)
        serial, _ = run(args.zyrcli, passphrase, large, 1)
        parallel, _ = run(args.zyrcli, passphrase, large, threads)
        mb = args.large_count * (args.large_mib << 20) / 1e6
        print("%d files of %d MiB: -j 1 %.2f s (%.0f MB/s), -j %d %.2f s (%.0f MB/s), ratio %.2f "
              "(goal %.2f = 0.55 per thread)"
              % (args.large_count, args.large_mib, serial, mb / serial, threads, parallel,
                 mb / parallel, serial / parallel, 0.55 * threads))
        shutil.rmtree(large)

        small_files(args, passphrase, threads)

        # Sparse sources: reading them costs no disk, and the buffers held are the same.
        peak_folder = os.path.join(args.folder, "peak")
        make_files(peak_folder, threads, args.peak_mib << 20, sparse=True)
        seconds, peak = run(args.zyrcli, passphrase, peak_folder, threads)
        print("%d files of %d MiB at -j %d: %.1f s, peak resident memory %.1f MiB (goal 256 MiB)"
              % (threads, args.peak_mib, threads, seconds, peak / 1024))
    finally:
        shutil.rmtree(args.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
