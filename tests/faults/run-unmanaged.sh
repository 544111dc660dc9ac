#!/usr/bin/env bash
# Runs a Windows program under Wine with its windows not handed to a window manager. Xvfb has
# none, and Wine then waits two seconds for each hidden window to be taken down by it: a pause of
# the program's thread that is Wine's and would hide any pause of the program's own.
# Not under Wine's heap checking, unlike the window tests: it checks the heap at every call, which
# makes a list of thousands of entries slow to fill and would be taken for a pause of the program.
# Usage: run-unmanaged.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$1
shift
"$here/tools/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
  /t REG_SZ /d N /f >/dev/null
# The setting is read when the prefix's server starts a desktop: let this one end first.
timeout 60 env WINEPREFIX="$(realpath -m "$prefix")" wineserver -w
"$here/tools/wine-run.sh" "$prefix" "$@"
