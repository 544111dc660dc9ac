#!/usr/bin/env bash
# Runs a command with openbox managing the windows of $DISPLAY, and returns the command's exit code.
# Usage (inside xvfb-run -a): with-window-manager.sh COMMAND [ARGS...]
# Without a window manager nothing on an X display is active: Wine then has no foreground window,
# and keys typed through the input queue reach no window. The command starts only once openbox has
# taken the screen, so its first window is already managed.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: with-window-manager.sh COMMAND [ARGS...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "with-window-manager: no DISPLAY (run it inside xvfb-run -a)" >&2; exit 2; }
for tool in openbox xprop; do
  command -v "$tool" >/dev/null ||
    { echo "with-window-manager: $tool is not installed (run 'make setup')" >&2; exit 127; }
done

# A display of its own (xvfb-run -a) has no window manager before this one: the root window's
# check property appears when openbox has taken the screen.
managed() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'
}
if managed; then
  echo "with-window-manager: $DISPLAY already has a window manager" >&2
  exit 2
fi

log=$(mktemp)
openbox --sm-disable >"$log" 2>&1 &
wm=$!
stop_wm() {
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  rm -f "$log"
}
trap stop_wm EXIT

# openbox takes the screen in well under a second; 30 s allows for a machine busy with builds.
for ((tries = 0; tries < 300; tries++)); do
  managed && break
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-window-manager: openbox ended before it took the screen:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! managed; then
  echo "with-window-manager: openbox did not take $DISPLAY within 30 s:" >&2
  cat "$log" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit $status
