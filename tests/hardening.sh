#!/usr/bin/env bash
# Checks a built program for its hardening: full RELRO (GNU_RELRO and
# BIND_NOW), the stack protector and, unless told "no-fortify", the checked
# functions of _FORTIFY_SOURCE.
#
#   hardening.sh PROGRAM fortify|no-fortify
set -uo pipefail
program=$1
fortify=${2:-fortify}
failed=0
fail() { echo "FAIL  $1"; failed=1; }

readelf -lW "$program" | grep -q GNU_RELRO || fail "no GNU_RELRO segment: relocations stay writable"
readelf -dW "$program" | grep -qE '\(BIND_NOW\)|Flags:.*\bNOW\b' || fail "no BIND_NOW: symbols are bound lazily"
symbols=$(nm -D "$program")
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no stack protector (__stack_chk_fail not used)"
if [ "$fortify" = fortify ]; then
  grep -E ' __[a-z]+_chk' <<<"$symbols" | grep -vq __stack_chk_fail || fail "no checked functions of _FORTIFY_SOURCE"
fi
[ "$failed" -eq 0 ] && echo "ok    $program: full RELRO, bind now, stack protector ($fortify)"
exit "$failed"
