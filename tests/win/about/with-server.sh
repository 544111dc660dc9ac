#!/usr/bin/env bash
# Runs a command with the update check's test site listening on 127.0.0.1; the command finds the
# site's ports in ZYR_TEST_SITE ("PORT DOWNPORT"). Usage: with-server.sh COMMAND [ARGS...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
ports=$(mktemp -u)
python3 "$here/version_server.py" "$ports" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ports"' EXIT
for _ in $(seq 1 200); do
  [ -f "$ports" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with-server: the test site did not start" >&2; exit 1; }
  sleep 0.05
done
[ -f "$ports" ] || { echo "with-server: the test site did not start" >&2; exit 1; }
export ZYR_TEST_SITE=$(cat "$ports")
# The site is local: no proxy may stand between.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
"$@"
