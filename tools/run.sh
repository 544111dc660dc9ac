#!/usr/bin/env bash
# Shows a round trip through zyrcli, then starts ZYR.exe under Wine with the demo file on its
# command line (with a virtual display when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
demo=build/run-demo
rm -rf "$demo" && mkdir -p "$demo"
printf 'Murvello keeps this text safe.\n' > "$demo/note.txt"
printf 'correct horse battery\n' > "$demo/passphrase"
cli=build/native/bin/zyrcli
"$cli" encrypt "$demo/note.txt" --passphrase-file "$demo/passphrase"
"$cli" decrypt "$demo/note.txt.zyr" -o "$demo/note.back.txt" --passphrase-file "$demo/passphrase"
cmp "$demo/note.txt" "$demo/note.back.txt"
echo "zyrcli round trip: $demo/note.txt -> note.txt.zyr ($(stat -c %s "$demo/note.txt.zyr") bytes) -> note.back.txt, identical"

# A copy of the program of its own, with English already chosen: the demo goes straight to the key
# dialog, as every later start does (a first start would ask for the language first).
mkdir -p "$demo/app"
cp build/win32/bin/ZYR.exe build/win32/bin/*.lng "$demo/app/"
printf '[Einstellungen]\r\nSprache=English\r\n' > "$demo/app/ZYR.ini"
program="$demo/app/ZYR.exe"
prefix="$PWD/build/win32/wineprefix-run"
# Wine shows the Linux root as drive Z:; the file association passes one such path unquoted.
# A file of its own: note.txt.zyr exists by now, and an existing output would be refused.
printf 'Murvello queues this file for encryption.\n' > "$demo/start.txt"
target="Z:$(realpath "$demo/start.txt" | tr / '\\')"
if [ -n "${DISPLAY:-}" ]; then
  status=0
  tools/wine-run.sh "$prefix" "$program" "$target" || status=$?
  echo "ZYR.exe ended with exit code $status"
else
  # No display to work on: start the program on a virtual one, photograph the screen, end it.
  shot="$PWD/$demo/screen.png"
  # The prefix is made first, so the only windows on the virtual screen are the program's.
  xvfb-run -a -s "-screen 0 1024x768x24" tools/wine-run.sh "$prefix" cmd.exe /c exit >/dev/null 2>&1
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" "$2" "$3" "$4" & started=$!
    # Wait until a window of the program is on the screen (at most two minutes), then a moment
    # for its painting.
    for _ in $(seq 240); do
      kill -0 "$started" 2>/dev/null || break
      for window in $(xwininfo -root -children 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"[^\"]*\": .* \([0-9]*\)x\([0-9]*\)+.*/\1/p"); do
        if xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"; then
          shown=1
        fi
      done
      [ -n "${shown:-}" ] && break
      sleep 0.5
    done
    sleep 1
    import -window root "$5"
    if kill -0 "$started" 2>/dev/null; then
      echo "ZYR.exe is running with $4 on a virtual display (no \$DISPLAY); its screen: $5"
      WINEPREFIX="$2" wineserver -k
      wait "$started" 2>/dev/null
      exit 0
    fi
    wait "$started"
    status=$?
    echo "ZYR.exe ended with exit code $status; the screen: $5"
    exit $status
  ' run tools/wine-run.sh "$prefix" "$program" "$target" "$shot" 2>/dev/null
fi
