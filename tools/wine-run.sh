#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build folder (never ~/.wine).
# Usage: wine-run.sh [--win64] [--heap-check] PREFIX PROGRAM [ARGS...]
# A prefix is 32-bit unless --win64 asks for a 64-bit one (which holds the 32-bit side too). The
# arch is always set: with the 64-bit Wine installed, a new prefix would otherwise be 64-bit and
# the 32-bit programs' registry writes would land in its WOW64 view.
# --heap-check has Wine check every heap call and overwrite freed blocks, so memory used after it
# was freed faults where it is used; a bad free is reported (":heap:") instead of passing, and so
# is a fault that Wine catches in a window procedure and goes on after ("err:seh").
set -euo pipefail
arch=win32
debug=-all
while :; do
  case ${1:-} in
    --win64) arch=win64; shift ;;
    --heap-check) debug=-all,warn+heap,err+seh; shift ;;
    *) break ;;
  esac
done
prefix=$(realpath -m "$1"); shift
# No debugger: a program that crashes ends at once, and its test fails, rather than waiting in
# winedbg until the time limit.
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=$debug WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" LC_ALL=en_US.UTF-8
command -v wine >/dev/null || { echo "wine-run: wine is not installed (run 'make setup')" >&2; exit 127; }
mkdir -p "$(dirname "$prefix")"

# Makes a prefix as Wine's first start does, with the fonts the windows are laid out for.
boot_prefix() {
  WINEPREFIX=$1 wineboot -i >/dev/null 2>&1
  WINEPREFIX=$1 wineserver -w
  # The windows are laid out for Tahoma, as on Windows; without it Wine falls back to a wider
  # font and captions get cut. Marlett draws the caption buttons where Wine draws title bars
  # itself (letters otherwise). Wine's own fonts (fonts-wine) are only found inside the prefix.
  local fonts="$1/drive_c/windows/Fonts"
  for font in /usr/share/wine/fonts/{tahoma,tahomabd,marlett}.ttf; do
    [ -f "$fonts/$(basename "$font")" ] || cp "$font" "$fonts/"
  done
}

# Every test has a prefix of its own, and a booted prefix is some 600 MB (1.3 GB for win64) of
# Wine's libraries: each new prefix is a copy of one booted seed per build folder and arch, its
# library folders hard-linked (Wine only reads them), everything else copied, so that what a test
# writes (registry, profile files, its own files) stays in its prefix.
clone_seed() {
  local seed=$1 target=$2
  cp -a --link "$seed/." "$target/"
  find "$target" -type f -links +1 \
    ! -path "$target/drive_c/windows/system32/*" ! -path "$target/drive_c/windows/syswow64/*" \
    ! -path "$target/drive_c/windows/winsxs/*" -print0 |
    while IFS= read -r -d '' file; do
      cp -p "$file" "$file.unlinked" && mv -f "$file.unlinked" "$file"
    done
}

# Tests start in parallel; the first one creates the prefix while the others wait for it.
{
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    seed="$(dirname "$prefix")/wineprefix-seed-$arch"
    {
      flock 8
      [ -f "$seed/system.reg" ] || boot_prefix "$seed"
    } 8>"$seed.lock"
    # Built aside and moved in whole, so that an interrupted copy never passes for a prefix.
    rm -rf "$prefix.partial" && mkdir "$prefix.partial"
    clone_seed "$seed" "$prefix.partial"
    rm -rf "$prefix" && mv "$prefix.partial" "$prefix"
  fi
} 9>"$prefix.lock"
exec wine "$@"
