#!/usr/bin/env bash
# Runs a command with three disks given to the Wine prefix: R:, a tmpfs of 4 MiB that a run can
# fill; S:, a read-only tmpfs holding "seed.txt" (the line "read-only source" 4096 times), which
# even root cannot write to; and T:, a tmpfs of 256 MiB for runs over many small files, whose
# every output is flushed (on a tmpfs that costs nothing). All are unmounted afterwards, whatever
# the command did.
# Usage: with-fault-disks.sh PREFIX FOLDER COMMAND [ARGS...]
set -euo pipefail
prefix=$(realpath -m "$1") folder=$(realpath -m "$2")
shift 2
here=$(cd "$(dirname "$0")/../.." && pwd)
small=$folder/small read_only=$folder/read-only many=$folder/many
# The prefix must exist before drives can be added to it.
"$here/tools/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 ||
  { echo "with-fault-disks: the Wine prefix $prefix cannot be made" >&2; exit 1; }
timeout 60 env WINEPREFIX="$prefix" wineserver -w || true
for disk in "$small" "$read_only" "$many"; do
  if mountpoint -q "$disk"; then
    umount "$disk" || umount -l "$disk"
  fi
  mkdir -p "$disk"
done
fail_to_mount() {
  echo "with-fault-disks: mounting a tmpfs at $1 failed; the fault tests need root and the right" \
       "to mount (run them as root, outside a container that forbids mounting)" >&2
  exit 1
}
mount -t tmpfs -o size=4m tmpfs "$small" || fail_to_mount "$small"
unmount() {
  # The Wine server keeps files of the drives open until it ends; a disk still busy after a
  # minute is let go lazily.
  timeout 60 env WINEPREFIX="$prefix" wineserver -w || true
  for disk in "$small" "$read_only" "$many"; do
    if mountpoint -q "$disk"; then
      umount "$disk" || umount -l "$disk"
    fi
  done
}
trap unmount EXIT
mount -t tmpfs -o size=1m tmpfs "$read_only" || fail_to_mount "$read_only"
mount -t tmpfs -o size=256m tmpfs "$many" || fail_to_mount "$many"
for _ in $(seq 4096); do echo "read-only source"; done >"$read_only/seed.txt"
mount -o remount,ro "$read_only" || fail_to_mount "$read_only"
ln -sfn "$small" "$prefix/dosdevices/r:"
ln -sfn "$read_only" "$prefix/dosdevices/s:"
ln -sfn "$many" "$prefix/dosdevices/t:"
"$@"
