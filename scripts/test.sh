#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build; then builds the fuzz targets with clang
# and runs each for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${ARDENTIX_BUILD_ROOT:-$root/build-test}
fuzz_seconds=${ARDENTIX_FUZZ_SECONDS:-20}
jobs=$(nproc)
"$root/scripts/setup.sh"

echo "== normal build"
"$root/scripts/build.sh" "$out/normal"
ctest --test-dir "$out/normal" --output-on-failure -j "$jobs"

echo "== sanitizer build (ASan + UBSan)"
"$root/scripts/build.sh" "$out/sanitize" -DARDENTIX_SANITIZE=ON -DARDENTIX_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
  ctest --test-dir "$out/sanitize" --output-on-failure -j "$jobs"

echo "== fuzz targets (clang, libFuzzer), ${fuzz_seconds}s each"
ARDENTIX_TARGET=fuzz_all "$root/scripts/build.sh" "$out/fuzz" -DARDENTIX_FUZZ=ON -DARDENTIX_TESTS=OFF -DARDENTIX_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
"$root/fuzz/run.sh" "$out/fuzz" "$fuzz_seconds"
