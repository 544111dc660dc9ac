#!/usr/bin/env bash
# Runs every preset's tests, even after a failure, and fails if any preset failed.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for preset in "$@"; do
  echo "== tests: $preset"
  ctest --preset "$preset" || status=1
done
exit $status
