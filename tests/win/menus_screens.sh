#!/usr/bin/env bash
# Photographs the drop zone's context menu of a win32 build on a virtual display, for checking its
# look by eye: menus_screens.exe opens the menu with the second entry highlighted.
# Usage: tests/win/menus_screens.sh [BUILD_DIR] (default build/win32); the picture goes to
# BUILD_DIR/screens/menu.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/win32}")
out="$build/screens"
mkdir -p "$out"
prefix="$build/wineprefix-menus-screens"
# The first start in a new prefix takes a while; the program ends by itself after 40 seconds.
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$1" "$2" "$3" 40 & started=$!
  sleep 25
  import -window root "$4"
  wait "$started" 2>/dev/null || true
' shot tools/wine-run.sh "$prefix" "$build/bin/menus_screens/menus_screens.exe" "$out/menu.png" 2>/dev/null
echo "$out/menu.png"
