#!/usr/bin/env bash
# The file-system calls each file costs zyrcli.exe under Wine: the host opens (open, openat,
# openat2) and flushes (fsync, fdatasync, sync_file_range, syncfs) of the zyrcli.exe process and
# every process it starts, traced with strace. The wineserver runs before the trace starts and
# stays outside it, so what is counted is what the program's own calls cost in its process.
# A run over a folder of N files and a run over a folder of one file are traced alike (the folder
# given, or each of its files by name); the difference divided by N - 1 is the cost of one file,
# start-up and the pass phrase left out.
# A benchmark, not a test: ctest does not run it.
# Usage: opens_bench.sh [BUILD-FOLDER] (default build/win32, already built) [FILES] (default 200)
# The files are made in build/bench-opens of this tree, the Wine prefix in the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win32}")
files=${2:-200}
zyrcli=$build/bin/zyrcli.exe
[ -f "$zyrcli" ] || { echo "opens_bench: $zyrcli is missing (build the win32 preset)" >&2; exit 1; }
command -v strace >/dev/null || { echo "opens_bench: strace is not installed (run 'make setup')" >&2; exit 127; }

# The files lie in one place whichever build is counted: what a file cost before depended on how
# deep its folder was.
work=$root/build/bench-opens
prefix=$build/bench-opens/wineprefix
mkdir -p "$work"
# The prefix is made (and Wine's first start done) before anything is counted.
"$root/tools/wine-run.sh" "$prefix" "$zyrcli" --version >/dev/null
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" LC_ALL=en_US.UTF-8
# A server of this prefix left by an interrupted run is ended; this one lasts until the end.
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# The prefix's services start with the first program and stay while the server does: outside the
# trace, which would otherwise wait for them.
wine "$zyrcli" --version >/dev/null
printf 'Sommer7!Regen\n' >"$work/pass.txt"
windows() { printf 'Z:%s' "${1//\//\\}"; }

# Fills a folder with `count` files of 3,000 bytes.
fill() {
  rm -rf "$1" && mkdir -p "$1"
  for ((i = 0; i < $2; i++)); do
    head -c 3000 /dev/urandom >"$(printf '%s/file%04d.bin' "$1" "$i")"
  done
}

# Prints the opens and flushes of one traced run: zyrcli.exe -j 1 ARGS... INPUTS...
count() {
  local log=$work/trace.log
  rm -f "$log"
  strace -f -qq -o "$log" -e trace=open,openat,openat2,fsync,fdatasync,sync_file_range,syncfs \
    wine "$zyrcli" -j 1 -q --passphrase-file "$(windows "$work/pass.txt")" "$@" >/dev/null
  local opens flushes
  opens=$(grep -cE '^[0-9]+ +(open|openat|openat2)\(' "$log" || true)
  flushes=$(grep -cE '^[0-9]+ +(fsync|fdatasync|sync_file_range|syncfs)\(' "$log" || true)
  echo "$opens $flushes"
}

# The inputs of a run over a folder: the folder itself, or (`named`) each file in it by its name,
# as a shell's pattern would give them.
inputs() {
  if [ "$1" = named ]; then
    local file
    for file in "$2"/*; do windows "$file"; printf '\n'; done
  else
    windows "$2"; printf '\n'
  fi
}

# One row: the mode's name, how the inputs are given, then the runs over N files and over one,
# each from fresh sources.
row() {
  local name=$1 prepare=$2 given=$3
  shift 3
  fill "$work/many" "$files"
  fill "$work/one" 1
  $prepare "$work/many"
  $prepare "$work/one"
  local -a many one
  mapfile -t many < <(inputs "$given" "$work/many")
  mapfile -t one < <(inputs "$given" "$work/one")
  read -r many_opens many_flushes < <(count "$@" "${many[@]}")
  read -r one_opens one_flushes < <(count "$@" "${one[@]}")
  local per_open per_flush
  per_open=$(awk -v a="$many_opens" -v b="$one_opens" -v n="$files" 'BEGIN { printf "%.1f", (a - b) / (n - 1) }')
  per_flush=$(awk -v a="$many_flushes" -v b="$one_flushes" -v n="$files" 'BEGIN { printf "%.1f", (a - b) / (n - 1) }')
  printf '| %s | %d | %d | %s | %s |\n' "$name" "$many_opens" "$many_flushes" "$per_open" "$per_flush"
}

plain() { :; }
# Containers to decrypt: the folder's files encrypted, the plain files gone.
containers() {
  wine "$zyrcli" -j 1 -q --delete --passphrase-file "$(windows "$work/pass.txt")" encrypt \
    "$(windows "$1")" >/dev/null
}

echo "opens per file: $zyrcli -j 1 over $files files of 3,000 bytes in $work/many, $(nproc) threads," \
  "$(lscpu | sed -n 's/^Model name: *//p'), $(wine --version), $(date -u '+%F %T UTC'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| run | opens, $files files | flushes, $files files | opens per file | flushes per file |"
echo "|---|---|---|---|---|"
row "encrypt FOLDER" plain folder encrypt
row "encrypt --delete FOLDER" plain folder encrypt --delete
row "decrypt FOLDER" containers folder decrypt
row "decrypt --delete FOLDER" containers folder decrypt --delete
row "encrypt FILE..." plain named encrypt
row "decrypt --delete FILE..." containers named decrypt --delete
rm -rf "$work/many" "$work/one" "$work/trace.log"
