#!/usr/bin/env bash
# The run path of ZYR.exe under Wine and Xvfb: a command-line start with one large file, the key
# dialog confirmed, timed from outside; zyrcli.exe encrypts the same file in the same prefix. Then
# the program's runs over many files at once: a folder of 8 files of 128 MiB and one of 1,000 files
# of 256 KiB on the command line, against zyrcli.exe over the same folder with its default jobs.
# A benchmark, not a test: ctest does not run it.
# Usage: run_path.sh [BUILD-FOLDER] (default build/win32, already built) [SIZE-MIB] [RUNS]
#        [ROWS: all (default), file or folders]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win32}")
size_mib=${2:-256}
runs=${3:-3}
rows=${4:-all}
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

windows() { printf 'Z:%s' "${1//\//\\}"; }
# Xvfb has no window manager, and Wine waits up to 2 s for one to withdraw each window it hides:
# a pause that no Windows user and no Wine user with a desktop ever sees. Told that no window
# manager manages its windows, Wine hides them at once.
xvfb-run -a "$root/tools/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
machine() { echo "$(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $(date -u '+%F %T UTC'), load$(uptime | sed 's/.*load average//')"; }
drive() {
  xvfb-run -a "$root/tools/wine-run.sh" "$prefix" "$bin/run_path_driver.exe" \
    "$(windows "$work/app/ZYR.exe")" "$(windows "$work/app/zyrcli.exe")" \
    "$(windows "$1")" "$(windows "$work/data/pass.txt")" "$pass" "$runs" "${@:2}"
}
if [ "$rows" = all ] || [ "$rows" = file ]; then
  head -c "$((size_mib << 20))" /dev/urandom >"$work/data/input.bin"
  echo "run path: $size_mib MiB, $runs runs, $(machine)"
  drive "$work/data/input.bin"
  rm -f "$work/data/input.bin"
fi
# folder COUNT KIB GOAL: the program's run over COUNT files of KIB KiB at once against zyrcli.exe.
folder() {
  local files=$work/data/files-$1
  mkdir -p "$files"
  for ((i = 0; i < $1; ++i)); do
    head -c "$(($2 << 10))" /dev/urandom >"$files/f$i.bin"
  done
  echo "program run: $1 files of $2 KiB, $runs runs, $(machine)"
  drive "$files" "$3"
  rm -rf "$files"
}
if [ "$rows" = all ] || [ "$rows" = folders ]; then
  folder 8 $((128 << 10)) 1.15
  folder 1000 256 1.0
fi
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$work/data"
