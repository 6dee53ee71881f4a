#!/usr/bin/env bash
# Runs every suite against the build in ./build (made by ./build.sh test). Each stage
# runs even when an earlier one failed, so one run shows every failure.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
ARTIFACTS=${ZORV_TEST_ARTIFACTS:-$ROOT/build/test-artifacts}
mkdir -p "$ARTIFACTS"
passed=0
failed=0
failures=()

stage() {  # name, command...
  local name=$1; shift
  printf '\n=== %s\n' "$name"
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$name"); fi
}

unit_tests() { ctest --test-dir build --output-on-failure -j "$(nproc)"; }

sanitizer_tests() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=ON -DZORV_BUILD_GTK=OFF >/dev/null &&
    cmake --build build-asan -j "$(nproc)" &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
}

frontend_unit_tests() { (cd frontend && npm test); }

# The real frontend against the real backend, in headless Chromium.
browser_tests() { tests/e2e/with_devserver.sh build/src/platform/http/zorv-devserver -- bash -c 'cd frontend && npm run e2e'; }

window_test() { tests/window/run_window_test.sh build/src/platform/gtk/zorv "$ARTIFACTS/window"; }

stage "C++ unit tests" unit_tests
stage "C++ unit tests under address and undefined-behaviour sanitizers" sanitizer_tests
stage "frontend unit tests" frontend_unit_tests
stage "browser end-to-end tests" browser_tests
stage "real window under Xvfb" window_test

printf '\n=== summary\n'
for f in "${failures[@]}"; do echo "failed stage: $f"; done
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
