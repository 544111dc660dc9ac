#!/usr/bin/env bash
# The run path of ZYR.exe under Wine and Xvfb: a command-line start with one large file, the key
# dialog confirmed, timed from outside; zyrcli.exe encrypts the same file in the same prefix.
# A benchmark, not a test: ctest does not run it.
# Usage: run_path.sh [BUILD-FOLDER] (default build/win32, already built) [SIZE-MIB] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win32}")
size_mib=${2:-256}
runs=${3:-3}
bin=$build/bin
for file in ZYR.exe zyrcli.exe run_path_driver.exe English.lng Deutsch.lng; do
  [ -f "$bin/$file" ] || { echo "run_path: $bin/$file is missing (build the win32 preset)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "run_path: xvfb-run is not installed (run 'make setup')" >&2; exit 127; }

work=$build/bench-run
prefix=$work/wineprefix
# A fresh prefix each time: what a first run of the program costs there is part of the figures.
if [ -d "$prefix" ]; then
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
fi
rm -rf "$work"
mkdir -p "$work/app" "$work/data"
cp "$bin/ZYR.exe" "$bin/English.lng" "$bin/Deutsch.lng" "$bin/zyrcli.exe" "$work/app/"
printf '[Einstellungen]\r\nSprache=English\r\nDelete=0\r\n' >"$work/app/ZYR.ini"
pass='Sommer7!Regen'
printf '%s\n' "$pass" >"$work/data/pass.txt"
head -c "$((size_mib << 20))" /dev/urandom >"$work/data/input.bin"

windows() { printf 'Z:%s' "${1//\//\\}"; }
# Xvfb has no window manager, and Wine waits up to 2 s for one to withdraw each window it hides:
# a pause that no Windows user and no Wine user with a desktop ever sees. Told that no window
# manager manages its windows, Wine hides them at once.
xvfb-run -a "$root/tools/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
echo "run path: $size_mib MiB, $runs runs, $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $(date -u '+%F %T UTC')"
xvfb-run -a "$root/tools/wine-run.sh" "$prefix" "$bin/run_path_driver.exe" \
  "$(windows "$work/app/ZYR.exe")" "$(windows "$work/app/zyrcli.exe")" \
  "$(windows "$work/data/input.bin")" "$(windows "$work/data/pass.txt")" "$pass" "$runs"
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$work/data"
