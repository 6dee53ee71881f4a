# Sourced by the page benchmarks. history_corpus PARENT COUNT makes, once, a generated
# history of COUNT runs under PARENT/COUNT and prints the APPDATA folder that holds it.
history_corpus() {
  local root="$1/$2"
  local history="$root/appdata/SlayTheSpire2/steam/76561198000000001/profile1/saves/history"
  if [ ! -f "$root/.complete" ]; then
    rm -rf "$root"
    mkdir -p "$history" "$root/local"
    python3 "$(dirname "${BASH_SOURCE[0]}")/gen_corpus.py" "$history" --count "$2" >/dev/null
    touch "$root/.complete"
  fi
  echo "$root/appdata"
}

# run_page_bench SCRIPT COUNTS [build folder] [corpus parent] [extra arguments...]: runs the
# page benchmark SCRIPT (beside this file) once per run count, against the build's
# zorv-devserver and a generated history of that many runs.
run_page_bench() {
  local here script=$1 counts=$2 build corpora server count
  here="$(dirname "${BASH_SOURCE[0]}")"
  build="${3:-$(cd "$here/.." && pwd)/build}"
  corpora="${4:-$build/stats-corpora}"
  server="$build/src/platform/http/zorv-devserver"
  [ -x "$server" ] || { echo "no zorv-devserver in $build (./build.sh devserver builds it)"; return 1; }
  for count in $counts; do
    node "$here/$script" "$server" "$(history_corpus "$corpora" "$count")" "${@:5}"
  done
}
