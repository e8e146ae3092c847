#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds the project into DIR (only the target
# ARDENTIX_TARGET when that is set). A folder is configured on first use and again whenever
# options are given, so options never go silently unused. ARDENTIX_JOBS caps parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
if [[ ! -f "$dir/build.ninja" || $# -gt 0 ]]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$dir" -j "${ARDENTIX_JOBS:-$(nproc)}" ${ARDENTIX_TARGET:+--target "$ARDENTIX_TARGET"}
