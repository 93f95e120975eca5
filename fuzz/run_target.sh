#!/usr/bin/env bash
# Runs one fuzz target: run_target.sh <fuzzer> <seed builder> <work folder> <kept corpus>.
# The seeds are written afresh, the corpus grows in <work>/corpus across runs, starting from
# the seeds and the kept corpus (fuzz/corpus/<target>, read only), and the run lasts
# QUIL_FUZZ_SECONDS (default 20). A finding leaves its input in <work>/ and fails.
# With QUIL_FUZZ_MERGE=1 a run without a finding then minimises everything it knows (libFuzzer's
# -merge=1, edges only) into the kept corpus: the fewest, smallest inputs that reach every edge
# the seeds do not (the seeds themselves are left out: the replay makes them).
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 kept=$4
seconds=${QUIL_FUZZ_SECONDS:-20}
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus"
"$seeds" "$work/seeds"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$work"
inputs=("$work/corpus" "$work/seeds")
[ -d "$kept" ] && inputs+=("$kept")
limits=(-timeout=10 -rss_limit_mb=2048)
"$fuzzer" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
  -artifact_prefix="$work/" "${inputs[@]}"
[ "${QUIL_FUZZ_MERGE:-}" = 1 ] || exit 0

# The seeds go first into the merge's output so that only what adds to them is kept.
merged="$work/merged"
rm -rf "$merged"
mkdir -p "$merged"
cp "$work/seeds"/* "$merged"/
"$fuzzer" -merge=1 -use_counters=0 "${limits[@]}" -artifact_prefix="$work/" "$merged" "${inputs[@]:0:1}" \
  "${inputs[@]:2}"
(cd "$work/seeds" && for f in *; do rm -f "$merged/$f"; done)
rm -rf "$kept"
mkdir -p "$kept"
cp "$merged"/* "$kept"/ 2>/dev/null || true
echo "kept corpus: $(find "$kept" -type f | wc -l) inputs, $(du -sb "$kept" | cut -f1) bytes"
