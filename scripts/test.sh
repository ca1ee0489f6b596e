#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests: once in a
# normal build, once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes the file readers for a bounded time
# and builds and checks the Debian package. Fails when any test fails or a
# sanitizer reports.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

JOBS=$(nproc)

echo "== build =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
echo "== tests =="
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== build with sanitizers =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIRAVEL_SANITIZE=ON \
  -DSIRAVEL_GENERATE_ASSETS=OFF -DSIRAVEL_BUILD_BENCH=OFF
cmake --build build-asan -j "$JOBS"
echo "== tests with sanitizers =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$JOBS"

echo "== fuzzing =="
bash scripts/fuzz.sh

echo "== package =="
bash scripts/package-test.sh
