#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and runs them all,
# then runs every fuzz target for QUIL_FUZZ_SECONDS (default 20; 0 skips them) when clang is
# there. Arguments go to the first ctest (e.g. -R Sprite).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUIL_SANITIZE=ON -DQUIL_WERROR=ON -DQUIL_TESTS=ON >/dev/null
cmake --build build-test -j"${QUIL_JOBS:-$(nproc)}"
(cd build-test && ctest --output-on-failure -j"${QUIL_JOBS:-$(nproc)}" "$@")
seconds=${QUIL_FUZZ_SECONDS:-20}
if [ "$seconds" != 0 ] && command -v clang++ >/dev/null; then
  QUIL_SWEEP_SKIP=1 ./fuzz.sh "$seconds"  # ctest swept a share of the saved words
fi
