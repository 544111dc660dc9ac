#!/usr/bin/env bash
# The program's window thread while it takes in many files, under Wine and Xvfb, the files on the
# disk the build folder lies on (not a memory disk). A benchmark, not a test: ctest does not run it.
# Usage: answer_bench.sh [BUILD-FOLDER] (default build/win32, already built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win32}")
program=$build/bin/answer/answer_bench.exe
[ -f "$program" ] || { echo "answer_bench: $program is missing (build the win32 preset)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "answer_bench: xvfb-run is not installed (run 'make setup')" >&2; exit 127; }

work=$build/bench-answer
prefix=$work/wineprefix
mkdir -p "$work/data"
windows() { printf 'Z:%s' "${1//\//\\}"; }
echo "answer: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), disk $(df -T "$work" | awk 'NR==2 {print $2}'), $(date -u '+%F %T UTC')"
xvfb-run -a "$root/tests/faults/run-unmanaged.sh" "$prefix" "$program" "$(windows "$work/data")"
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
