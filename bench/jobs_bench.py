#!/usr/bin/env python3
"""zyrcli over many files at once, as whole processes: the throughput of -j N against -j 1 on the
same large files, the rate of many small files (every output flushed before it is moved in), and
the peak resident memory of -j N over N large files. Usage:
    jobs_bench.py ZYRCLI FOLDER [--large-mib 16] [--large-count 64] [--small-count 10000]
                  [--small-bytes 3000] [--peak-mib 1024]
FOLDER is scratch space on the disk to be measured; it is emptied before and after."""
import argparse
import os
import shutil
import subprocess
import sys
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zyrcli")
    parser.add_argument("folder")
    parser.add_argument("--large-mib", type=int, default=16)
    parser.add_argument("--large-count", type=int, default=64)
    parser.add_argument("--small-count", type=int, default=10000)
    parser.add_argument("--small-bytes", type=int, default=3000)
    parser.add_argument("--peak-mib", type=int, default=1024)
    args = parser.parse_args()
    threads = os.cpu_count() or 1
    shutil.rmtree(args.folder, ignore_errors=True)
    os.makedirs(args.folder)
    passphrase = os.path.join(args.folder, "passphrase")
    with open(passphrase, "w") as out:
        out.write("a pass phrase of 32 characters!!\n")
    try:
        large = os.path.join(args.folder, "large")
        make_files(large, args.large_count, args.large_mib << 20)
        serial, _ = run(args.zyrcli, passphrase, large, 1)
        parallel, _ = run(args.zyrcli, passphrase, large, threads)
        mb = args.large_count * (args.large_mib << 20) / 1e6
        print("hardware threads: %d" % threads)
        print("%d files of %d MiB: -j 1 %.2f s (%.0f MB/s), -j %d %.2f s (%.0f MB/s), ratio %.2f "
              "(goal %.2f = 0.55 per thread)"
              % (args.large_count, args.large_mib, serial, mb / serial, threads, parallel,
                 mb / parallel, serial / parallel, 0.55 * threads))
        shutil.rmtree(large)

        small = os.path.join(args.folder, "small")
        make_files(small, args.small_count, args.small_bytes)
        serial, _ = run(args.zyrcli, passphrase, small, 1)
        parallel, _ = run(args.zyrcli, passphrase, small, threads)
        print("%d files of %d bytes: -j 1 %.2f s (%.0f files/s), -j %d %.2f s (%.0f files/s), "
              "goal 5000 files/s"
              % (args.small_count, args.small_bytes, serial, args.small_count / serial, threads,
                 parallel, args.small_count / parallel))
        shutil.rmtree(small)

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
