#!/usr/bin/env bash
# Checks that a built program does not name, among the libraries it needs at
# start, those it loads itself when it first uses them: each would be mapped
# and relocated, with everything it brings, before the window can appear.
#
#   loaded-later.sh PROGRAM LIBRARY...
set -uo pipefail
program=$1
shift
needed=$(readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "FAIL  $program: no libraries listed (not a dynamic program?)"; exit 1; }
failed=0
for library in "$@"; do
  if grep -qxF "$library" <<<"$needed"; then
    echo "FAIL  $program needs $library at start; it is to be loaded when first used"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "ok    $program loads $* when first used"
exit "$failed"
