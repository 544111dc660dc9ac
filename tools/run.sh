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

program=build/win32/bin/ZYR.exe
if [ -f "$program" ]; then
  gui=()
  [ -z "${DISPLAY:-}" ] && gui=(xvfb-run -a)
  # Wine shows the Linux root as drive Z:; the file association passes one such path unquoted.
  # A file of its own: note.txt.zyr exists by now, and an existing output would be refused.
  printf 'Murvello queues this file for encryption.\n' > "$demo/start.txt"
  target="Z:$(realpath "$demo/start.txt" | tr / '\\')"
  status=0
  "${gui[@]}" tools/wine-run.sh "$PWD/build/win32/wineprefix-run" "$program" "$target" || status=$?
  echo "ZYR.exe $target: ended with exit code $status at the point where the key dialog opens"
fi
