#!/usr/bin/env bash
# Photographs the two key dialogs of a win32 build on a virtual display, for checking their look by
# eye: ZYR.exe is started once with a plain file and once with a container.
# Usage: tests/win/dialogs_screens.sh [BUILD_DIR] (default build/win32); pictures go to BUILD_DIR/screens.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/win32}")
out="$build/screens"
work="$build/screens-work"
rm -rf "$work" && mkdir -p "$out" "$work"
cp "$build/bin/ZYR.exe" "$build"/bin/*.lng "$work/"
printf '[Einstellungen]\r\nSprache=English\r\n' > "$work/ZYR.ini"
printf 'plain\n' > "$work/plain.txt"
printf 'not really a container\n' > "$work/box.zyr"
prefix="$build/wineprefix-screens"
for item in plain.txt box.zyr; do
  target="Z:$(realpath "$work/$item" | tr / '\\')"
  xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    "$1" "$2" "$3" "$4" & started=$!
    sleep 20
    import -window root "$5"
    WINEPREFIX="$2" wineserver -k
    wait "$started" 2>/dev/null || true
  ' shot tools/wine-run.sh "$prefix" "$work/ZYR.exe" "$target" "$out/${item%%.*}.png" 2>/dev/null
  echo "$out/${item%%.*}.png"
done
