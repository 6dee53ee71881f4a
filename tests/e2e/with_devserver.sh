#!/usr/bin/env bash
# Starts zorv-devserver with a temporary APPDATA and LOCALAPPDATA, exports its page URL as
# ZORV_E2E_URL (and the data folder as ZORV_E2E_APPDATA), runs the given command, stops
# the server. Usage: with_devserver.sh <zorv-devserver> -- <command...>
set -euo pipefail
server=$1; shift
[ "${1:-}" = "--" ] && shift
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/appdata" "$tmp/localappdata"
APPDATA="$tmp/appdata" LOCALAPPDATA="$tmp/localappdata" "$server" --port 0 >"$tmp/out" 2>"$tmp/err" &
pid=$!
for _ in $(seq 100); do
  url=$(sed -n 's/^zorv-devserver: //p' "$tmp/out")
  [ -n "$url" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$tmp/err" >&2; echo "zorv-devserver ended early" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "zorv-devserver did not report its address" >&2; exit 1; }
export ZORV_E2E_URL=$url ZORV_E2E_APPDATA="$tmp/appdata"
"$@"
