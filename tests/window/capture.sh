#!/usr/bin/env bash
# The capture tools under Xvfb: the drawing tests of test_game, then the program itself with
# --capture-tools, driven by real key presses ("s" a transparent camera capture, "c" a
# screenshot), twice, so the second run shows the counters stored at quit.
#   tests/window/capture.sh path/to/sternhalma
set -euo pipefail

# Inside Xvfb: run the program with the tools and press the keys.
if [ "${1:-}" = "--press-keys" ]; then
  program=$2 scene=$3 shots=$4 data=$5
  (cd "$shots" && exec "$program" --capture-tools --scene "$scene" --data-dir "$data" --frames 150) &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name Sternhalma | head -n 1)
  xdotool windowfocus --sync "$window"
  sleep 1
  xdotool key s
  sleep 0.5
  xdotool key c
  wait "$pid"
  exit
fi

build=$(cd "$(dirname "$1")" && pwd)
program=$build/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. The drawing tests; the screen must hold a 2732 x 2048 window.
xvfb-run -a -s "-screen 0 3100x2300x24" "$build/test_game" --gtest_filter='CaptureOnScreen.*' \
  >"$work/gtest.log" 2>&1 || { cat "$work/gtest.log"; exit 1; }
if grep -q '^\[  SKIPPED \]' "$work/gtest.log"; then
  cat "$work/gtest.log"
  echo "capture: the drawing tests were skipped under Xvfb"
  exit 1
fi

# 2. The program, in the first scene it has.
scene=""
# The demo scene draws its board with the main camera, so its capture has opaque and clear parts.
for candidate in DemoScene MainMenu; do
  if "$program" --headless --frames 1 --scene "$candidate" --data-dir "$work/probe" >/dev/null 2>&1; then
    scene=$candidate
    break
  fi
done
if [ -z "$scene" ]; then
  echo "capture: the program has no scene yet; only the drawing tests ran"
  exit 0
fi

mkdir -p "$work/shots"
for run in 1 2; do
  xvfb-run -a -s "-screen 0 1080x1440x24" bash "$0" --press-keys "$program" "$scene" "$work/shots" "$work/data" \
    >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
done

# The window is 768 x 1024: a tall screen of no preset, so "Mac".
printf '%s\n' Capture-0.png Capture-1.png Mac-0.png Mac-1.png >"$work/expected"
ls "$work/shots" | sort >"$work/files"
diff -u "$work/expected" "$work/files" || { cat "$work/run.log"; exit 1; }
# The transparent capture holds fully transparent and fully opaque pixels.
alpha=$(convert "$work/shots/Capture-0.png" -alpha extract -format '%[fx:minima] %[fx:maxima]' info:)
if [ "$alpha" != "0 1" ]; then
  echo "capture: the alpha of Capture-0.png spans [$alpha], not [0 1]"
  exit 1
fi
echo "capture: ok in $scene"
