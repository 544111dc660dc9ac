#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build folder (never ~/.wine).
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail
prefix=$(realpath -m "$1"); shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=en_US.UTF-8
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
