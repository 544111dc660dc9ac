#!/usr/bin/env bash
# Runs a Windows program in a prefix whose screen has the given resolution, on a virtual display
# of 1280 x 1024 in true colour; the program learns the resolution it is meant to see from
# ZYR_TEST_DPI. Usage: wine-at-dpi.sh PREFIX DPI PROGRAM [ARGS...]
set -euo pipefail
run=$(realpath "$(dirname "$0")/wine-run.sh")
prefix=$1 dpi=$2; shift 2
export ZYR_TEST_DPI=$dpi
# Wine 8 takes the resolution from the user's desktop settings; the machine-wide font setting is
# what older versions read, so both say the same. The settings are written on the same display
# as the program runs on: the first Wine process of a prefix starts its desktop there.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -e
  run=$1 prefix=$2 dpi=$3; shift 3
  "$run" "$prefix" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$dpi" \
    /f >/dev/null
  "$run" "$prefix" reg add \
    "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts" \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  exec "$run" "$prefix" "$@"
' wine-at-dpi "$run" "$prefix" "$dpi" "$@"
