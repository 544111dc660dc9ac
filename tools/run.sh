#!/usr/bin/env bash
# Starts the program; until the Windows program exists, shows a round trip through zyrcli.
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
