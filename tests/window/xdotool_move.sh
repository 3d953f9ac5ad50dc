#!/usr/bin/env bash
# A person's move made with real mouse clicks from outside the program (xdotool) in a window
# under Xvfb: one person alone at seat 0, a click on the ball at (6,2), then on the hole (6,4)
# behind the ball it jumps. The driver only waits and reports the state: before the clicks
# nothing is selected; after them the ball stands on (6,4) and one move has been made.
#   tests/window/xdotool_move.sh path/to/sternhalma
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  "$program" --scene GameScene --seats human,none,none,none,none,none --seed 4 --data-dir "$work/data" \
    --script "$work/waits.txt" >"$work/states.jsonl" 2>"$work/run.log" &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name Sternhalma | head -n 1)
  # The home view of a 768 x 1024 window puts ball (6,2) and hole (6,4) at these points.
  sleep 6
  xdotool mousemove --window "$window" 439 718 click 1
  sleep 1.5
  xdotool mousemove --window "$window" 384 668 click 1
  wait "$pid"
  exit
fi

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Game time runs with the clock in a window: the clicks land between the two state lines.
printf 'wait 3\nstate\nwait 9\nstate\nquit\n' >"$work/waits.txt"

xvfb-run -a -s "-screen 0 1080x1440x24" bash "$0" --inside "$program" "$work" || {
  cat "$work/run.log"
  exit 1
}

before=$(sed -n 1p "$work/states.jsonl")
after=$(sed -n 2p "$work/states.jsonl")
[ "$(jq -r '.selected' <<<"$before")" = "null" ] || { echo "xdotool move: a ball was selected before any click"; exit 1; }
moving=$(jq -r '.movingCount' <<<"$after")
balls=$(jq -r '.seats[0].balls | join(" ")' <<<"$after")
if [ "$moving" != "1" ] || ! grep -qw "6,4" <<<"$balls" || grep -qw "6,2" <<<"$balls"; then
  echo "xdotool move: expected the ball moved from 6,2 to 6,4 in one move; movingCount $moving, balls $balls"
  exit 1
fi
echo "xdotool move: ok"
