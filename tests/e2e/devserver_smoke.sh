#!/usr/bin/env bash
# Checks zorv-devserver's HTTP contract with curl: the address line, token checks on calls
# and the event stream, asset serving, protocol errors, event delivery and a clean end on
# SIGTERM. Usage: devserver_smoke.sh <path to zorv-devserver>
set -uo pipefail
server=${1:?usage: devserver_smoke.sh <zorv-devserver>}
tmp=$(mktemp -d)
pid= sse=
cleanup() {
  [ -n "$sse" ] && kill "$sse" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
check() {  # check <description> <expected> <actual>
  if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}

# Unknown options are refused with the usage line.
"$server" --verbose >/dev/null 2>"$tmp/usage_err"
check "unknown option exits 2" 2 $?
check "usage on stderr" 1 "$(grep -c '^usage: zorv-devserver \[--port N\]$' "$tmp/usage_err")"

mkdir -p "$tmp/appdata" "$tmp/localappdata"
APPDATA="$tmp/appdata" LOCALAPPDATA="$tmp/localappdata" "$server" >"$tmp/out" 2>"$tmp/err" &
pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/out" ] && break
  sleep 0.1
done
line=$(head -n1 "$tmp/out")
if [[ ! $line =~ ^zorv-devserver:\ (http://127\.0\.0\.1:([0-9]+))/\?token=([0-9a-f]{64})$ ]]; then
  echo "FAIL address line: [$line]"; cat "$tmp/err"; exit 1
fi
base=${BASH_REMATCH[1]} token=${BASH_REMATCH[3]}
echo "ok   address line $base"

status() { curl -s -o "$tmp/body" -w '%{http_code}' "$@"; }
call() {  # call <command> <body> [token]
  status -X POST -H "X-Zorv-Token: ${3-$token}" -H 'Content-Type: application/json' --data-binary "$2" "$base/ipc/$1"
}

check "page" 200 "$(status "$base/")"
check "page is html" 1 "$(grep -c '<html' "$tmp/body")"
check "page type" "text/html" "$(curl -s -o /dev/null -w '%{content_type}' "$base/index.html?x=1" | cut -d';' -f1)"
check "no policy header" 0 "$(curl -s -D - -o /dev/null "$base/" | grep -ci '^content-security-policy')"

check "call without token" 403 "$(status -X POST --data-binary '{}' "$base/ipc/get_platform")"
check "call with wrong token" 403 "$(call get_platform '{}' "${token%?}0")"
check "call with token" 200 "$(call get_platform '{}')"
check "get_platform answer" '"windows"' "$(cat "$tmp/body")"
check "empty body is an empty object" 200 "$(call get_platform '')"
check "app name (encoded command)" 200 "$(call 'plugin%3Aapp%7Cname' '{}')"
check "unknown command" 400 "$(call no_such_command '{}')"
check "unknown command message" '"Command no_such_command not found"' "$(cat "$tmp/body")"
check "invalid JSON" 400 "$(call get_platform '{"a":')"
check "invalid JSON answer is a JSON string" '"' "$(head -c1 "$tmp/body")"
check "GET on a command" 405 "$(status "$base/ipc/get_platform")"
check "POST on a page" 405 "$(status -X POST --data-binary x "$base/index.html")"
check "chunked body" 411 "$(status -X POST -H "X-Zorv-Token: $token" -H 'Transfer-Encoding: chunked' --data-binary '{}' "$base/ipc/get_platform")"
check "oversized header" 431 "$(status -H "X-Big: $(head -c 70000 /dev/zero | tr '\0' a)" "$base/")"
check "oversized body" 413 "$(status -X POST -H "X-Zorv-Token: $token" -H 'Content-Length: 67108865' --data-binary x "$base/ipc/get_platform")"

check "events without token" 403 "$(status "$base/events")"
check "events with wrong token" 403 "$(status "$base/events?token=nope")"
curl -s -N -D "$tmp/sse_head" "$base/events?token=$token" >"$tmp/sse" &
sse=$!
for _ in $(seq 50); do grep -q 'text/event-stream' "$tmp/sse_head" 2>/dev/null && break; sleep 0.1; done
check "events content type" 1 "$(grep -ci '^content-type: text/event-stream' "$tmp/sse_head")"
check "emit" 200 "$(call 'plugin:event|emit' '{"event":"x","payload":1}')"
for _ in $(seq 50); do grep -q '^data:' "$tmp/sse" && break; sleep 0.1; done
check "event arrives" 'data: {"event":"x","payload":1}' "$(grep '^data:' "$tmp/sse")"

kill -TERM "$pid"
wait "$pid"
check "SIGTERM ends with status 0" 0 $?
pid=
for _ in $(seq 50); do kill -0 "$sse" 2>/dev/null || break; sleep 0.1; done
kill -0 "$sse" 2>/dev/null && stream=open || stream=closed
check "event stream ends with the server" closed "$stream"

[ "$failures" -eq 0 ] && echo "devserver smoke: all passed" || echo "devserver smoke: $failures failed"
[ "$failures" -eq 0 ]
