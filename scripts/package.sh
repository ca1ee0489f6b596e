#!/usr/bin/env bash
# Installs what is needed, builds the program with Debian's hardening flags
# in its own build folder (no tests, no benchmarks) and makes the Debian
# package siravel4_<version>_<arch>.deb in the top folder, with its run-time
# dependencies worked out from the binary. Prints the package's path last.
#
#   PACKAGE_BUILD_DIR=...   the build folder (default build-pkg)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${PACKAGE_BUILD_DIR:-build-pkg}
JOBS=$(nproc)

# Stack protector, fortified functions, read-only relocations, bind now.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
echo "== build for the package =="
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSIRAVEL_BUILD_TESTS=OFF -DSIRAVEL_BUILD_BENCH=OFF -DSIRAVEL_GENERATE_ASSETS=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

echo "== package =="
rm -f "$BUILD"/siravel4_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/siravel4_*.deb)
cp "$deb" .
echo "$PWD/$(basename "$deb")"
