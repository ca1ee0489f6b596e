#!/usr/bin/env bash
# Builds the profile, sequence, picture-limit and record-open fuzz targets
# with clang and libFuzzer and runs each for a bounded time over a copy of
# the seed corpus, so the committed corpus never changes (the record's
# corpus of SQLite files is made afresh by build-fuzz/RecordCorpus). Fails when a target crashes, a sanitizer
# reports or a round-trip check aborts.
#
#   scripts/fuzz.sh                 each target FUZZ_SECONDS (default 30) seconds
#   FUZZ_RUNS=10000000 scripts/fuzz.sh   each target that many inputs instead
#   FUZZ_JOBS=2 ...                 parallel workers per target (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

CXX_FUZZ=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}
SECONDS_EACH=${FUZZ_SECONDS:-30}
RUNS=${FUZZ_RUNS:-}
JOBS=${FUZZ_JOBS:-1}
SEED=${FUZZ_SEED:-1}

echo "== build fuzz targets =="
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX_FUZZ" >/dev/null
cmake --build build-fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local target=$1 corpus=$2 max_len=${3:-4096}
  mkdir -p "$work/$corpus" "$work/artifacts-$corpus"
  if [ -d fuzz/corpus/"$corpus" ]; then cp fuzz/corpus/"$corpus"/* "$work/$corpus"/; fi
  local limit=(-max_total_time="$SECONDS_EACH")
  if [ -n "$RUNS" ]; then limit=(-runs="$RUNS"); fi
  local parallel=()
  if [ "$JOBS" -gt 1 ]; then parallel=(-jobs="$JOBS" -workers="$JOBS"); fi
  echo "== fuzz $target =="
  # The fuzzer's progress lines go to a log; its summary and any report are shown.
  local log="$work/$target.log"
  if ! (cd "$work" && "$root/build-fuzz/$target" "${limit[@]}" "${parallel[@]}" -seed="$SEED" \
          -max_len="$max_len" -artifact_prefix="$work/artifacts-$corpus/" -print_final_stats=1 -print_funcs=0 \
          "$work/$corpus" >"$log" 2>&1); then
    tail -n 60 "$log" >&2
    echo "$target failed; inputs that made it fail:" >&2
    ls -l "$work/artifacts-$corpus" >&2
    mkdir -p "$root/build-fuzz/artifacts" && cp "$work/artifacts-$corpus"/* "$root/build-fuzz/artifacts/" 2>/dev/null || true
    echo "copied to build-fuzz/artifacts/" >&2
    return 1
  fi
  grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))' "$log" || true
}

status=0
run_target ProfileReadFuzz profile || status=1
run_target SequenceReadFuzz sequence || status=1
run_target PictureLimitsFuzz picture || status=1
build-fuzz/RecordCorpus "$work/record"
run_target RecordOpenFuzz record 65536 || status=1
exit $status
