#!/usr/bin/env bash
# run.sh BUILD_DIR SECONDS: runs every fuzz target for SECONDS on its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=$2
shopt -s nullglob
count=0
for target in "$build"/bin/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  corpus=("$work")
  [[ -d "$seeds" ]] && corpus+=("$seeds")
  echo "fuzz: $name for ${seconds}s"
  ARDENTIX_HIVE="$work/hive" ARDENTIX_TESTING=1 \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$work/" "${corpus[@]}" 2>"$work/log" || {
      tail -n 60 "$work/log"
      echo "fuzz: $name failed"
      exit 1
    }
  count=$((count + 1))
  rm -rf "$work"
done
echo "fuzz: $count targets ran clean"
