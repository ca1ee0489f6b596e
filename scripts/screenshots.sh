#!/usr/bin/env bash
# Makes the README's and the AppStream metadata's screenshots from the real
# program: under Xvfb with a window manager it shows the settings panel
# (doc/screenshot-panel.png), then presses "Start" and shows a run
# (doc/screenshot-run.png). Uses the default pictures of the normal build.
#
#   SCREEN=1280x800 scripts/screenshots.sh   the screen size (default 1280x800)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target siravel4 siravel_assets_default

SCREEN=${SCREEN:-1280x800}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir -p doc

cat >"$work/shoot.sh" <<'SHOOT'
set -euo pipefail
screen_w=${SCREEN%x*} screen_h=${SCREEN#*x}
openbox >/dev/null 2>&1 &
"$PROGRAM" --canvas=raster >"$WORK/program.log" 2>&1 &
program=$!
xdotool search --sync --onlyvisible --name '^Siravel 4$' >/dev/null
sleep 2
import -window root "$OUT/screenshot-panel.png"
# The panel (designed at 1078 x 776) is scaled once by M/100 to the screen
# and centred; the Start button's middle is at (988, 612) of the design.
read -r x y < <(awk -v W="$screen_w" -v H="$screen_h" 'BEGIN {
  f = W / 1078; if (H / 776 < f) f = H / 776
  m = int(f * 0.95 * 100 + 0.5)
  pw = int(1078 * m / 100 + 0.5); ph = int(776 * m / 100 + 0.5)
  print int((W - pw) / 2) + int(988 * m / 100 + 0.5), int((H - ph) / 2) + int(612 * m / 100 + 0.5) }')
xdotool mousemove "$x" "$y" click 1
sleep 4
import -window root "$OUT/screenshot-run.png"
xdotool key Escape
sleep 1
xdotool key Escape
wait "$program"
SHOOT

env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
  SCREEN="$SCREEN" PROGRAM="$PWD/build/bin/siravel4" WORK="$work" OUT="$PWD/doc" \
  xvfb-run -a -s "-screen 0 ${SCREEN}x24" bash "$work/shoot.sh"
ls -l doc/screenshot-panel.png doc/screenshot-run.png
