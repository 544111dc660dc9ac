#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build folder (never ~/.wine).
# Usage: wine-run.sh [--win64] PREFIX PROGRAM [ARGS...]
# A prefix is 32-bit unless --win64 asks for a 64-bit one (which holds the 32-bit side too). The
# arch is always set: with the 64-bit Wine installed, a new prefix would otherwise be 64-bit and
# the 32-bit programs' registry writes would land in its WOW64 view.
set -euo pipefail
arch=win32
if [ "${1:-}" = --win64 ]; then arch=win64; shift; fi
prefix=$(realpath -m "$1"); shift
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=en_US.UTF-8
command -v wine >/dev/null || { echo "wine-run: wine is not installed (run 'make setup')" >&2; exit 127; }
# Tests start in parallel; the first one creates the prefix while the others wait for it.
mkdir -p "$(dirname "$prefix")"
{
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  # The windows are laid out for Tahoma, as on Windows; without it Wine falls back to a wider
  # font and captions get cut. Wine's own Tahoma (fonts-wine) is only found inside the prefix.
  fonts="$prefix/drive_c/windows/Fonts"
  for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
    [ -f "$fonts/$(basename "$font")" ] || cp "$font" "$fonts/"
  done
} 9>"$prefix.lock"
exec wine "$@"
