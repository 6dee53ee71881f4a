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

# The real-window tests are registered with CTest too; their own stage below runs them.
unit_tests() { ctest --test-dir build --output-on-failure -j "$(nproc)" -LE window; }

# The builds made only for a stage below are unity builds (several sources compiled as
# one): they build in far less time, which keeps the whole run within a two-core budget.
UNITY=(-DCMAKE_UNITY_BUILD=ON)

sanitizer_tests() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=ON -DZORV_BUILD_GTK=OFF "${UNITY[@]}" >/dev/null &&
    cmake --build build-asan -j "$(nproc)" &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
}

# What runs on several threads (the run cache against its watcher, the close watchdog,
# the devserver's loop, the sign-in receiver, the updater's downloads) under the thread sanitizer.
thread_tests() {
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZORV_TSAN=ON -DZORV_BUILD_GTK=OFF "${UNITY[@]}" >/dev/null &&
    cmake --build build-tsan -j "$(nproc)" --target zorv_tests &&
    TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/zorv_tests \
      --gtest_filter='RunCache*:Population*:WatchHandler*:Inotify*:CloseProtocol*:MainLoop*:EventBroadcaster*:OAuthReceiver*:UpdaterPlugin*'
}

# The untrusted-input parsers under libFuzzer, briefly and bounded, from the fixtures.
fuzz_tests() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_FUZZ=ON \
    -DZORV_BUILD_GTK=OFF -DZORV_BUILD_TESTS=OFF "${UNITY[@]}" >/dev/null &&
    cmake --build build-fuzz -j "$(nproc)" --target json_reader_fuzz runfile_fuzz oauth_request_fuzz || return 1
  local corpus ok=0
  corpus=$(mktemp -d)
  cp tests/fixtures/runfile/*.run "$corpus/"
  for target in build-fuzz/src/core/json/json_reader_fuzz build-fuzz/src/core/runfile/runfile_fuzz \
    build-fuzz/src/core/oauth/oauth_request_fuzz; do
    mkdir -p "$corpus/$(basename "$target")"
    "$target" "$corpus/$(basename "$target")" "$corpus" -max_total_time="${ZORV_FUZZ_SECONDS:-30}" \
      -rss_limit_mb=4096 -artifact_prefix="$ARTIFACTS/" 2>"$ARTIFACTS/$(basename "$target").log" ||
      { tail -30 "$ARTIFACTS/$(basename "$target").log"; ok=1; }
  done
  rm -rf "$corpus"
  return $ok
}

frontend_unit_tests() { (cd frontend && npm test); }

# The real frontend against the real backend, in headless Chromium.
browser_tests() { tests/e2e/with_devserver.sh build/src/platform/http/zorv-devserver -- bash -c 'cd frontend && npm run e2e'; }

# The drive through the native chooser types into a real GTK dialog; on a loaded machine a
# keystroke can land before the dialog's location field exists, so it gets one more try.
window_test() {
  tests/window/run_window_test.sh build/src/platform/gtk/zorv "$ARTIFACTS/window" build/tests/window/close_window &&
    tests/window/run_tray_test.sh build/tests/window/zorv_window_probe "$ARTIFACTS/tray" build/tests/window/close_window \
      build/tests/window/tray_watcher build/tests/window/iconify_wm &&
    { tests/window/drive_setup_test.sh build/src/platform/gtk/zorv "$ARTIFACTS/window-setup" ||
      { echo "the drive through the first-run setup failed once; trying again"
        tests/window/drive_setup_test.sh build/src/platform/gtk/zorv "$ARTIFACTS/window-setup-retry"; }; }
}

stage "C++ unit tests" unit_tests
stage "C++ unit tests under address and undefined-behaviour sanitizers" sanitizer_tests
stage "threaded code under the thread sanitizer" thread_tests
stage "fuzzing the JSON reader and the run-file loader" fuzz_tests
stage "frontend unit tests" frontend_unit_tests
stage "browser end-to-end tests" browser_tests
stage "real window under Xvfb" window_test

printf '\n=== summary\n'
for f in "${failures[@]}"; do echo "failed stage: $f"; done
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
