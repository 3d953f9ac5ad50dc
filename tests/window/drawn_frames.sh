#!/usr/bin/env bash
# Frames drawn only when what they show changed: the drawing tests of test_game under Xvfb.
#   tests/window/drawn_frames.sh path/to/sternhalma
set -euo pipefail

build=$(cd "$(dirname "$1")" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
xvfb-run -a -s "-screen 0 640x480x24" "$build/test_game" --gtest_filter='DrawnFrames.*' >"$log" 2>&1 ||
  { cat "$log"; exit 1; }
# Skipped tests would pass without drawing anything.
if grep -q "SKIPPED" "$log"; then
  cat "$log"
  echo "drawn_frames: the tests found no display with a GL 3.3 context"
  exit 1
fi
