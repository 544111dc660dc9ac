#!/usr/bin/env bash
# Containers written by one build decrypt with the other: Linux zyrcli against zyrcli.exe under Wine,
# both ways, over the key rules and the threaded decryption path.
# Usage: crossbuild.sh NATIVE_ZYRCLI WINE_RUN PREFIX ZYRCLI_EXE WORK_FOLDER
set -euo pipefail
native=$(realpath -m "$1") wine_run=$(realpath -m "$2") prefix=$(realpath -m "$3")
windows=$(realpath -m "$4") work=$(realpath -m "$5")
if [ ! -x "$native" ]; then
  echo "crossbuild: no native zyrcli at $native; build the native preset first" >&2
  exit 1
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work"

failures=0
check() { # name
  if cmp -s "$1" "$1.back"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

# Pass phrases of 6 (the 64-bit rule), 12 (128-bit), 20 (192-bit) and 30 characters (256-bit), with
# characters outside ASCII that Windows-1252 holds.
phrases=('caf\xc3\xa9s!' 'Gr\xc3\xbc\xc3\x9fe 12345' 'twenty characters \xe2\x82\xac' 'thirty characters, long enough')
sizes=(1 4999 5242891)
i=0
for phrase in "${phrases[@]}"; do
  printf "$phrase\n" > "phrase$i"
  for size in "${sizes[@]}"; do
    head -c "$size" /dev/urandom > "n$i-$size"
    "$native" encrypt -q --passphrase-file "phrase$i" "n$i-$size"
    "$wine_run" "$prefix" "$windows" decrypt -q --passphrase-file "phrase$i" "n$i-$size.zyr" -o "n$i-$size.back"
    check "n$i-$size"

    head -c "$size" /dev/urandom > "w$i-$size"
    "$wine_run" "$prefix" "$windows" encrypt -q --passphrase-file "phrase$i" "w$i-$size"
    "$native" decrypt -q --passphrase-file "phrase$i" "w$i-$size.zyr" -o "w$i-$size.back"
    check "w$i-$size"
  done
  i=$((i + 1))
done
echo "$failures failed"
[ "$failures" = 0 ]
