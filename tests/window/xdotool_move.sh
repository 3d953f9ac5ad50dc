#!/usr/bin/env bash
# A person's move made with real mouse clicks from outside the program (xdotool) in a window
# under Xvfb: one person alone at seat 0, a click on the ball at (6,2), then on the hole (6,4)
# behind the ball it jumps. The driver reads its commands from a pipe: it reports the state
# until the camera has settled at home, then lets the game run while the clicks are made.
#   tests/window/xdotool_move.sh path/to/sternhalma
set -euo pipefail
source "$(dirname "$0")/lib/driven_program.sh"

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  start_driven "$program" --scene GameScene --seats human,none,none,none,none,none --seed 4 --data-dir "$work/data"
  # Until the touch layer is open and two readings a second apart show the same view.
  wait_settled '.touch and .current == 0' '[.touch, .current, .camera]'
  jq -r '.selected' <<<"$line" >"$work/before"
  window=$(xdotool search --onlyvisible --name Sternhalma | head -n 1)
  printf 'wait 6\nstate\nquit\n' >&3
  # The home view of a 768 x 1024 window puts ball (6,2) and hole (6,4) at these points.
  sleep 0.5
  xdotool mousemove --window "$window" 439 718 click 1
  sleep 1.5
  xdotool mousemove --window "$window" 384 668 click 1
  read -r line <&4
  echo "$line" >"$work/after"
  exec 3>&-
  wait "$pid"
  exit
fi

program=$1
make_work
run_in_xvfb "$program" "$work" cat

[ "$(cat "$work/before")" = "null" ] || { echo "xdotool move: a ball was selected before any click"; exit 1; }
after=$(cat "$work/after")
moving=$(jq -r '.movingCount' <<<"$after")
balls=$(jq -r '.seats[0].balls | join(" ")' <<<"$after")
if [ "$moving" != "1" ] || ! grep -qw "6,4" <<<"$balls" || grep -qw "6,2" <<<"$balls"; then
  echo "xdotool move: expected the ball moved from 6,2 to 6,4 in one move; movingCount $moving, balls $balls"
  exit 1
fi
echo "xdotool move: ok"
