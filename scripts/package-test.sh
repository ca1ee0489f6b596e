#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a user gets
# it: lintian finds no error; the package holds the program and its data and
# nothing else that runs; built again elsewhere it is the same file; the desktop entry, the AppStream metadata, the
# icons and the manual page are valid; and the program, unpacked into a
# temporary root and started by the desktop entry's command under Xvfb with
# a fresh home folder, shows its first frame, reads every picture of the
# package and reports its profile folder in that home, leaving the unpacked
# tree exactly as it was.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash scripts/package.sh | tee "$work/package.log"
deb=$(tail -n 1 "$work/package.log")
echo "== check $(basename "$deb") =="

root=$work/root
mkdir "$root"
dpkg-deb -x "$deb" "$root"
data=$root/usr/share/siravel4
app_id=org.siravel4.Siravel4
mkdir -m 700 "$work/runtime"
# The unpacked program asked for its options and version, outside any display;
# in the C locale unless PROGRAM_LANG names another.
program() {
  env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    LANG="${PROGRAM_LANG:-C.UTF-8}" "$root/usr/bin/siravel4" "$@"
}

passed=0
failed=0
# check WHAT COMMAND...: runs the command, its output kept for a failure.
check() {
  local what=$1 out
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok    $what"
  else
    failed=$((failed + 1))
    echo "FAIL  $what"
    [ -z "$out" ] || sed 's/^/      /' <<<"$out" | tail -n 40
  fi
}

# --- The package as a whole ---

# Warnings and notes are shown; an error (or lintian failing to run) fails.
lintian --fail-on error --display-info --pedantic "$deb" >"$work/lintian.txt" 2>&1 && lint_status=0 || lint_status=$?
grep -v '^running with root privileges' "$work/lintian.txt" | sed 's/^/      lintian: /' || true
check "lintian reports no error" test "$lint_status" -eq 0

has_files() {
  local f missing=0
  for f in "$@"; do
    [ -s "$root/$f" ] || { echo "missing: $f"; missing=1; }
  done
  return $missing
}
check "the program, its data, desktop entry, metadata, icon, manual and notices are there" has_files \
  usr/bin/siravel4 \
  usr/share/siravel4/Grafik/hgr01.jpg usr/share/siravel4/Grafik/hgr72.jpg \
  usr/share/siravel4/Grafik/Hummel/1.png usr/share/siravel4/Grafik/Sphere/176.png \
  usr/share/siravel4/Sound/welldone.mp3 usr/share/siravel4/Sound/error.mp3 \
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg" "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
  usr/share/man/man1/siravel4.1.gz usr/share/man/de/man1/siravel4.1.gz \
  usr/share/siravel4/translations/siravel4_en.qm \
  usr/share/doc/siravel4/copyright usr/share/doc/siravel4/changelog.gz

# Tests, benchmarks and the generators stay out, and so do build stamps.
only_the_program_runs() {
  local extra
  extra=$(cd "$root" && find . \( -type f -perm /111 ! -path ./usr/bin/siravel4 \) -o -name '.*' ! -name . | head)
  [ -z "$extra" ] || { echo "not part of the program: $extra"; return 1; }
}
check "nothing but the program is executable, no hidden files" only_the_program_runs

# Built again in another folder, a while later: the same package, byte for byte.
built_again_the_same() {
  local again
  sleep 1
  PACKAGE_BUILD_DIR="$work/build-again" bash scripts/package.sh >"$work/package-again.log" 2>&1 ||
    { tail -n 20 "$work/package-again.log"; return 1; }
  again=$(ls "$work"/build-again/siravel4_*.deb)
  cmp "$deb" "$again" && return 0
  mkdir "$work/first" "$work/second"
  dpkg-deb -R "$deb" "$work/first" && dpkg-deb -R "$again" "$work/second"
  diff -r "$work/first" "$work/second" | head -n 20
  dpkg-deb -c "$deb" | head -n 3
  return 1
}
cp "$deb" "$work/first.deb"
deb=$work/first.deb
check "the package is reproducible: a second build is the same file" built_again_the_same

# --- Desktop entry, metadata, icons, manual ---

check "desktop-file-validate passes" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
check "appstreamcli validate passes" appstreamcli validate "$root/usr/share/metainfo/$app_id.metainfo.xml"

icon_sizes_match() {
  local png size bad=0
  for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$app_id.png"; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    [ "$(identify -format '%wx%h' "$png")" = "$size" ] || { echo "$png is not $size"; bad=1; }
  done
  return $bad
}
check "each PNG icon has the size of its folder" icon_sizes_match

# The scalable icon drawn by another renderer matches the 256-pixel picture.
svg_matches_png() {
  local icons=$root/usr/share/icons/hicolor rmse
  rsvg-convert -w 256 -h 256 -o "$work/svg.png" "$icons/scalable/apps/$app_id.svg"
  rmse=$(compare -metric RMSE "$icons/256x256/apps/$app_id.png" "$work/svg.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  echo "normalised RMSE $rmse"
  awk -v e="$rmse" 'BEGIN { exit !(e < 0.02) }'
}
check "the scalable icon shows the same picture as the PNGs" svg_matches_png

man_page_clean() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}
check "the manual page formats without warnings" man_page_clean "$root/usr/share/man/man1/siravel4.1.gz"
check "the German manual page formats without warnings" man_page_clean "$root/usr/share/man/de/man1/siravel4.1.gz"

# Every option of --help is described in the manual, and both name the package's version.
man_text() { MANWIDTH=200 man -E ascii -l "$root/usr/share/man/man1/siravel4.1.gz" 2>/dev/null; }
manual_covers_help() {
  local manual help option missing=0
  manual=$(man_text)
  help=$(program --help)
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$manual" || { echo "$option is not in the manual"; missing=1; }
  done
  return $missing
}
check "the manual describes every option of --help" manual_covers_help
german_manual_covers_help() {
  local manual option missing=0
  manual=$(MANWIDTH=200 man -E ascii -l "$root/usr/share/man/de/man1/siravel4.1.gz" 2>/dev/null)
  for option in $(program --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$manual" || { echo "$option is not in the German manual"; missing=1; }
  done
  return $missing
}
check "the German manual describes every option of --help" german_manual_covers_help

# The unpacked program speaks German by default and English from the
# translation in its share folder; the package recommends Qt's translations.
speaks_both_languages() {
  local german english
  german=$(program --help | head -n 1)
  english=$(PROGRAM_LANG=en_US.UTF-8 program --help 2>&1 | head -n 1)
  echo "default: '$german'; LANG=en_US.UTF-8: '$english'"
  [[ "$german" == "Aufruf: siravel4 "* && "$english" == "Usage: siravel4 "* ]]
}
check "the program speaks German, and English from its installed translation" speaks_both_languages
check "the package recommends Qt's translations" \
  bash -c 'dpkg-deb -f "$1" Recommends | grep -qw qt6-translations-l10n' _ "$deb"

versions_agree() {
  local package shown manual
  package=$(dpkg-deb -f "$deb" Version)
  shown=$(program --version)
  manual=$(man_text | tail -n 1)
  echo "package $package, program '$shown', manual '$manual'"
  [ "$shown" = "Siravel 4 $package" ] && grep -qF "Siravel 4 $package" <<<"$manual"
}
check "package, program and manual name one version" versions_agree

# --- The unpacked program, started as the desktop would ---

listing() { (cd "$root" && find . -printf '%P %y %s %T@ %m\n' | LC_ALL=C sort); }
listing >"$work/before.txt"

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop" | head -n 1)
exec_line=$(sed -E 's/ +%[fFuUdDnNickvm]//g' <<<"$exec_line")
check "the desktop entry's command is found on PATH, not at a fixed place" \
  bash -c '[[ -n "$1" && "${1%% *}" != */* ]]' _ "$exec_line"

# Every picture file of the package was opened from the unpacked tree.
read_every_picture() {
  python3 - "$1" "$data/Grafik" <<'EOF'
import os, re, sys
log, folder = sys.argv[1], sys.argv[2].encode()
opened = set()
with open(log, 'rb') as f:
    for line in f:
        m = re.search(rb'open(?:at)?\([^"]*"((?:[^"\\]|\\.)*)"', line)
        if m:  # strace writes bytes outside printable ASCII as octal escapes
            opened.add(m.group(1).decode('unicode_escape').encode('latin1'))
files = {os.path.join(d, n) for d, _, names in os.walk(folder) for n in names}
missing = sorted(files - opened)
print(f"{len(files) - len(missing)} of {len(files)} pictures read")
for p in missing[:5]:
    print("not read:", p.decode(errors='replace'))
sys.exit(1 if missing or not files else 0)
EOF
}

# One start of the program: CASE names it, DATA_HOME is XDG_DATA_HOME below
# the new home ("" leaves it unset), the profile folder is expected in
# PROFILE_BELOW_HOME.
run_case() {
  local name=$1 data_home=$2 profile_below_home=$3
  local home=$work/home-$name run=$work/run-$name
  mkdir -p "$home" "$run/xdg-runtime"
  chmod 700 "$run/xdg-runtime"
  local env=(PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$run/xdg-runtime"
             SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb)
  [ -z "$data_home" ] || env+=(XDG_DATA_HOME="$home/$data_home")
  local status=0
  (cd "$run" && env -i "${env[@]}" timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
    strace -f -qq -z -s 4096 -e trace=open,openat -o "$run/strace.log" \
    sh -c "$exec_line --exit-after-first-frame" >"$run/stdout" 2>"$run/stderr") || status=$?
  local profile=$home/$profile_below_home
  show() { echo "exit $status"; sed 's/^/stdout: /' "$run/stdout"; sed 's/^/stderr: /' "$run/stderr" | tail -n 15; }
  check "$name: the program ends well after its first frame" \
    bash -c '[ "$1" -eq 0 ] && grep -q "^Siravel 4: first frame shown;" "$2/stdout" || { cat "$3"; exit 1; }' \
    _ "$status" "$run" <(show)
  check "$name: it reports installed folders with the profiles in $profile_below_home" \
    bash -c 'grep "^Siravel 4: folders: installed" "$1/stderr" | grep -qF "profiles $2" || { cat "$3"; exit 1; }' \
    _ "$run" "$profile" <(show)
  check "$name: the profile folder is made" test -d "$profile"
  check "$name: every picture of the package is read from the unpacked tree" read_every_picture "$run/strace.log"
}

run_case "data home unset" "" .local/share/siravel4/Profile
run_case "data home set" data data/siravel4/Profile

tree_unchanged() {
  listing >"$work/after.txt"
  diff "$work/before.txt" "$work/after.txt"
}
check "the unpacked tree is unchanged after the runs" tree_unchanged

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
