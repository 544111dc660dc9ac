#!/usr/bin/env bash
# Runs every preset's tests, even after a failure, and fails if any preset failed.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
# The layers: no include and no link of the Windows build runs up the order of layers.txt.
echo "== checks: layers"
if [ -d build/win32 ]; then
  mkdir -p build/win32/layers &&
    cmake --graphviz=build/win32/layers/libraries.dot build/win32 >/dev/null &&
    python3 tools/check-layers.py build/win32/layers/libraries.dot || status=1
else
  python3 tools/check-layers.py || status=1
fi
echo "== checks: format"
bash tools/check-format.sh || status=1
for preset in "$@"; do
  echo "== tests: $preset"
  ctest --preset "$preset" || status=1
done
exit $status
