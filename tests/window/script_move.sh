#!/usr/bin/env bash
# The automation driver in a real window under Xvfb: a script seats one person, lifts a ball,
# takes a screenshot with its destinations marked, steps the ball forward and takes another.
# The state lines must show the selection, the marks and the move; the two pictures must be
# the window's size and differ where the ball and its marks were drawn.
#   tests/window/script_move.sh path/to/sternhalma
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/move.txt" <<SCRIPT
# one person alone always moves first
seats human none none none none none
wait 3.5
tap ball 7,3
wait 0.2
screenshot $work/lifted.png
state
tap hole 7,4
wait 1
state
screenshot $work/moved.png
quit
SCRIPT

xvfb-run -a -s "-screen 0 1080x1440x24" "$program" --scene GameScene --seed 4 --data-dir "$work/data" \
  --script "$work/move.txt" >"$work/states.jsonl" 2>"$work/run.log" || {
  cat "$work/run.log"
  exit 1
}

failures=0
fail() {
  echo "script_move: $*"
  failures=$((failures + 1))
}

[ "$(wc -l <"$work/states.jsonl")" = 2 ] || fail "expected two state lines, got: $(cat "$work/states.jsonl")"
first=$(sed -n 1p "$work/states.jsonl")
second=$(sed -n 2p "$work/states.jsonl")
[ "$(jq -r .selected <<<"$first")" = "7,3" ] || fail "the lifted ball is not 7,3: $first"
jq -e '.marked | index("7,4")' <<<"$first" >/dev/null || fail "7,4 is not marked: $first"
[ "$(jq -r .movingCount <<<"$second")" = 1 ] || fail "no move was made: $second"
[ "$(jq -r .buttons.Finish <<<"$second")" = true ] || fail "Finish is not offered: $second"
jq -e '.seats[0].balls | index("7,4")' <<<"$second" >/dev/null || fail "no ball stands on 7,4: $second"

for shot in lifted moved; do
  [ -s "$work/$shot.png" ] || fail "no $shot.png"
done
if [ "$failures" = 0 ]; then
  read -r width height < <(identify -format '%w %h\n' "$work/lifted.png")
  [ "$width" -gt 100 ] && [ "$height" -gt 100 ] || fail "the screenshot is ${width}x${height}"
  # Pixels that differ between the two pictures: the ball, its marks and the message line.
  changed=$(compare -metric AE -fuzz 10% "$work/lifted.png" "$work/moved.png" null: 2>&1 || true)
  [ "${changed%% *}" -gt 200 ] 2>/dev/null || fail "the pictures barely differ ($changed pixels)"
fi

if [ "$failures" != 0 ]; then
  cat "$work/run.log"
  exit 1
fi
echo "script_move: ok"
