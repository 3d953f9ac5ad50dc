#!/usr/bin/env bash
# The renderer demo scene in a real window under Xvfb: its screenshot must show each seat's
# colour where that seat's ball is drawn, the backdrop's navy in the corners, a lit gold
# destination mark, and near-white text where the title is. The scene logs where its
# landmarks fall on the screen ("demo-probe NAME X Y", pixels from the top-left).
#   tests/window/demo_scene.sh path/to/sternhalma
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xvfb-run -a -s "-screen 0 1080x1440x24" "$program" --scene DemoScene --frames 40 --verbose \
  --screenshot "$work/demo.png" --data-dir "$work/data" >"$work/run.log" 2>&1 || {
  cat "$work/run.log"
  exit 1
}
[ -s "$work/demo.png" ] || { echo "demo: no screenshot"; cat "$work/run.log"; exit 1; }

failures=0
fail() {
  echo "demo: $*"
  failures=$((failures + 1))
}

# The landmarks of the last report (the one for the screen the picture was taken of).
probe() { grep "demo-probe $1 " "$work/run.log" | tail -n 1 | awk '{print $(NF-1), $NF}'; }
box() { grep "demo-probe-box $1 " "$work/run.log" | tail -n 1 | awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}'; }
# "R G B" of a pixel, 0-255.
pixel() {
  convert "$work/demo.png" -format "%[fx:round(255*p{$1,$2}.r)] %[fx:round(255*p{$1,$2}.g)] %[fx:round(255*p{$1,$2}.b)]\n" info:
}

read -r width height < <(identify -format '%w %h\n' "$work/demo.png")
read -r screenWidth screenHeight < <(probe screen)
[ "$width" = "$screenWidth" ] && [ "$height" = "$screenHeight" ] ||
  fail "the picture is ${width}x${height}, the scene reported ${screenWidth}x${screenHeight}"

# 1. Each seat's ball shows its own colour: of the six seat colours, the nearest in hue and
#    lightness balance (each channel over the brightest) is the seat's.
palette="213 94 0;240 228 66;0 158 115;86 180 233;0 114 178;204 121 167"
for seat in 0 1 2 3 4 5; do
  read -r x y < <(probe "ball$seat")
  read -r r g b < <(pixel "$x" "$y")
  nearest=$(awk -v r="$r" -v g="$g" -v b="$b" -v palette="$palette" 'BEGIN {
    n = split(palette, colours, ";")
    m = r; if (g > m) m = g; if (b > m) m = b; if (m < 1) m = 1
    best = -1; bestDistance = 1e9
    for (k = 1; k <= n; k++) {
      split(colours[k], c, " ")
      cm = c[1]; if (c[2] > cm) cm = c[2]; if (c[3] > cm) cm = c[3]
      d = (r / m - c[1] / cm) ^ 2 + (g / m - c[2] / cm) ^ 2 + (b / m - c[3] / cm) ^ 2
      if (d < bestDistance) { bestDistance = d; best = k - 1 }
    }
    print best
  }')
  [ "$nearest" = "$seat" ] || fail "ball of seat $seat at ($x, $y) is ($r, $g, $b), nearest to seat $nearest"
done

# 2. The backdrop's corners are dark and blue.
for corner in "4 4" "$((width - 5)) 4" "4 $((height - 5))" "$((width - 5)) $((height - 5))"; do
  read -r r g b < <(pixel $corner)
  { [ "$b" -gt "$r" ] && [ $((r + g + b)) -lt 240 ]; } || fail "backdrop corner ($corner) is ($r, $g, $b)"
done

# 3. The destination mark glows gold over its recess, which is dark in an unmarked hole.
read -r x y < <(probe mark)
read -r r g b < <(pixel "$x" "$y")
read -r hx hy < <(probe hole)
read -r hr hg hb < <(pixel "$hx" "$hy")
{ [ "$r" -gt $((b + 60)) ] && [ "$g" -gt "$b" ] && [ $((r + g + b)) -gt $((3 * (hr + hg + hb))) ]; } ||
  fail "the mark at ($x, $y) is ($r, $g, $b), a plain hole at ($hx, $hy) is ($hr, $hg, $hb)"

# 4. The title's box holds near-white glyph pixels (all channels above 215).
read -r left top right bottom < <(box title)
white=$(convert "$work/demo.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
  -channel RGB -separate -evaluate-sequence min -threshold 84% -format '%[fx:mean]\n' info:)
awk -v w="$white" 'BEGIN { exit !(w > 0.12) }' || fail "the title's box has only $white near-white pixels"

if [ "$failures" -gt 0 ]; then
  grep demo-probe "$work/run.log"
  exit 1
fi
echo "demo: all checks passed"
