#!/usr/bin/env bash
# Photographs every window of the program under Wine on a virtual display and writes them as PNG
# files: the drop zone on a desktop, both key dialogs empty and filled in, the progress window,
# the settings window and its hot-region editor, the favourites and about windows, the language
# chooser and the open context menu.
# Usage: tools/screenshots.sh [BUILD_DIR [OUTPUT_DIR [DPI]]]
#        (defaults build/win32, docs/screenshots, 96; at another DPI the files end in -DPI)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/win32}")
out=$(realpath -m "${2:-docs/screenshots}")
dpi=${3:-96}
program="$build/bin/program_screens"
[ -f "$program/program_screens.exe" ] || { echo "screenshots: build $program first" >&2; exit 1; }
work="$build/screenshots-work-$dpi"
rm -rf "$work" && mkdir -p "$work/bmp" "$out"
cp "$program/program_screens.exe" "$program"/*.lng "$work/"
prefix="$build/wineprefix-screenshots-$dpi"
# Xvfb has no window manager to draw title bars: Wine draws them itself when told that none
# manages its windows. Written on a display of its own, then the prefix's server is let end, so
# the program's start finds the setting and starts its desktop on the program's display.
xvfb-run -a tools/wine-run.sh "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
  /t REG_SZ /d N /f >/dev/null
WINEPREFIX=$(realpath -m "$prefix") wineserver -w
tools/wine-at-dpi.sh "$prefix" "$dpi" "$work/program_screens.exe" \
  "Z:$(echo "$work/bmp" | tr / '\\')"
# The program ends by itself once the menu is photographed; a start that ended early saved nothing.
count=$(find "$work/bmp" -name '*.bmp' | wc -l)
[ "$count" -gt 0 ] || { echo "screenshots: the program saved no picture" >&2; exit 1; }
suffix=$([ "$dpi" = 96 ] && echo "" || echo "-$dpi")
for picture in "$work"/bmp/*.bmp; do
  name=$(basename "$picture" .bmp)
  # No time stamps in the files, so pictures of an unchanged look stay the same bytes.
  convert "$picture" -strip -define png:exclude-chunks=date,time "$out/$name$suffix.png"
  echo "$out/$name$suffix.png"
done
