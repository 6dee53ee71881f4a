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
