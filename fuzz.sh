#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them several at once; then the saved-word sweep over every saved
# word (the sanitizer build of the tests in build-test/, its words in shares side by side).
#   ./fuzz.sh [seconds per target, default 600] [target name pattern, default all]
# A finding fails its target and leaves the input in build-fuzz/fuzz/work/<target>/; the
# sweep's pattern name is saved_words (QUIL_SWEEP_SKIP=1 leaves it out).
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-600}
pattern=${2:-.*}
jobs=${QUIL_JOBS:-$(nproc)}
bash tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DQUIL_SANITIZE=ON \
  -DQUIL_WERROR=ON -DQUIL_TESTS=OFF -DQUIL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz
status=0
(cd build-fuzz && QUIL_FUZZ_SECONDS=$seconds ctest --output-on-failure -j"$jobs" \
  --timeout $((seconds + 600)) -R "^fuzz_($pattern)\$") || status=$?

if [ -z "${QUIL_SWEEP_SKIP:-}" ] && [[ saved_words =~ ^($pattern)$ ]]; then
  cmake --preset test >/dev/null
  cmake --build build-test -j"$jobs" --target test_scenes
  mkdir -p build-fuzz/saved_words
  shares=$((jobs < 8 ? jobs : 8))
  pids=()
  for ((k = 0; k < shares; k++)); do
    QUIL_SWEEP_SHARE=$k/$shares QUIL_BINARY_DIR="$PWD/build-test" build-test/tests/test_scenes \
      --gtest_filter='SavedWordSweep.*' >"build-fuzz/saved_words/share$k.log" 2>&1 &
    pids+=($!)
  done
  for ((k = 0; k < shares; k++)); do
    if ! wait "${pids[$k]}"; then
      echo "saved-word sweep, share $k/$shares failed (build-fuzz/saved_words/share$k.log):"
      tail -n 30 "build-fuzz/saved_words/share$k.log"
      status=1
    fi
  done
  [ "$status" = 0 ] && echo "saved-word sweep: every saved word passed"
fi
exit "$status"
