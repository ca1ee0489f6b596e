#!/usr/bin/env bash
# Installs what is needed, builds the program with Debian's hardening flags
# in its own build folder (no tests, no benchmarks) and makes the Debian
# package siravel4_<version>_<arch>.deb in the top folder, with its run-time
# dependencies worked out from the binary. Prints the package's path last.
# The package is reproducible: built again from the same commit, it is the
# same file.
#
#   PACKAGE_BUILD_DIR=...         the build folder (default build-pkg)
#   SIRAVEL_SCREENSHOT_BASE=...   where doc/screenshot-*.png are published, for
#                                 the AppStream metadata (default: none listed)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${PACKAGE_BUILD_DIR:-build-pkg}

# The same sources give the same package, byte for byte: every time stamp in
# it is the last commit's (outside a git checkout, the release date's), and
# CPack sets the archives' times from it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || true)
  if [ -z "$SOURCE_DATE_EPOCH" ]; then
    release=$(sed -n 's/^set(SIRAVEL_RELEASE_DATE \([0-9-]*\))$/\1/p' cmake/Install.cmake)
    SOURCE_DATE_EPOCH=$(date -u -d "$release" +%s)
  fi
fi
export SOURCE_DATE_EPOCH
JOBS=$(nproc)

# Stack protector, fortified functions, read-only relocations, bind now.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# Nor do the folders it is built in show in it (the build id is made over
# the debugging information, which names them).
build_abs=$(realpath -m "$BUILD")
prefix_maps="-ffile-prefix-map=$PWD=. -ffile-prefix-map=$build_abs=build"
echo "== build for the package =="
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSIRAVEL_BUILD_TESTS=OFF -DSIRAVEL_BUILD_BENCH=OFF -DSIRAVEL_GENERATE_ASSETS=ON \
  -DSIRAVEL_SCREENSHOT_BASE="${SIRAVEL_SCREENSHOT_BASE:-}" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $prefix_maps" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

echo "== package =="
rm -f "$BUILD"/siravel4_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/siravel4_*.deb)
cp "$deb" .
echo "$PWD/$(basename "$deb")"
