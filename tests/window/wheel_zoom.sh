#!/usr/bin/env bash
# The mouse wheel zooms the full 3D view in a window under Xvfb: three notches away from the
# user (X button 4, sent by xdotool) over the board zoom in by half a unit each (as a pinch to
# 1.1 times apart), three towards the user (button 5) zoom back out. The driver reads its commands from a pipe and reports the
# camera; the wheel turns while it lets the game run.
#   tests/window/wheel_zoom.sh path/to/sternhalma
set -euo pipefail
source "$(dirname "$0")/lib/driven_program.sh"

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  start_driven "$program" --scene GameScene --seats human,none,none,none,none,none --seed 4 --data-dir "$work/data"
  # Until the touch layer is open and two readings a second apart show the same view.
  wait_settled '.touch' '[.touch, .camera]'
  jq -r '.camera.zoom' <<<"$line" >"$work/home"
  window=$(xdotool search --onlyvisible --name Sternhalma | head -n 1)
  for button in 4 5; do
    printf 'wait 1.5\nstate\n' >&3
    sleep 0.2
    xdotool mousemove --window "$window" 384 500 click --repeat 3 --delay 60 "$button"
    read -r line <&4
    jq -r '.camera.zoom' <<<"$line" >"$work/after$button"
  done
  quit_driven
  exit
fi

program=$1
make_work
run_in_xvfb "$program" "$work" cat

home=$(cat "$work/home") in=$(cat "$work/after4") out=$(cat "$work/after5")
if ! awk -v h="$home" -v i="$in" -v o="$out" \
  'BEGIN { exit !(h - i > 1.49 && h - i < 1.51 && o - h > -0.01 && o - h < 0.01) }'; then
  echo "wheel zoom: expected three notches in to zoom 1.5 units in and three out to zoom back; home $home, in $in, out $out"
  exit 1
fi
echo "wheel zoom: ok (home $home, in $in, out $out)"
