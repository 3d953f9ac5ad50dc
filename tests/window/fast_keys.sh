#!/usr/bin/env bash
# Keys typed faster than the frames come, sent from outside the program (xdotool, 6 ms
# apart) to a window under Xvfb: in a match, one, two and three Tabs at once move the
# keyboard's focus as far as the same Tabs sent some frames apart.
#   tests/window/fast_keys.sh path/to/sternhalma
set -euo pipefail
source "$(dirname "$0")/lib/driven_program.sh"

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  for how in together apart; do
    start_driven "$program" --scene GameScene --seats human,ai,none,none,none,none --seed 4 \
      --data-dir "$work/data-$how"
    wait_settled '.touch and .current == 0' '[.touch, .current, .camera]'
    window=$(xdotool search --onlyvisible --name '^Sternhalma$' | head -n 1)
    xdotool windowfocus --sync "$window"
    # Each count goes on from where the last left the focus: after 1, 3 and 6 Tabs.
    for count in 1 2 3; do
      printf 'wait 1\nstate\n' >&3
      sleep 0.2
      if [ "$how" = together ]; then
        # 6 ms apart, well within a frame; closer still, SDL takes a release and a press of
        # one key at the same moment for the keyboard's own repeat.
        # shellcheck disable=SC2046
        xdotool key --delay 6 $(printf 'Tab %.0s' $(seq 1 "$count"))
      else
        for _ in $(seq 1 "$count"); do xdotool key Tab; sleep 0.15; done
      fi
      read -r line <&4
      printf 'wait 0.5\nstate\n' >&3
      read -r line <&4
      jq -r '.focus' <<<"$line" >>"$work/$how"
    done
    quit_driven
  done
  exit
fi

program=$1
make_work
run_in_xvfb "$program" "$work" cat

together=$(paste -sd ' ' "$work/together") apart=$(paste -sd ' ' "$work/apart")
if [ "$together" != "$apart" ] || [ "$(sort -u "$work/apart" | wc -l)" != 3 ]; then
  echo "fast keys: expected Tabs sent at once to move the focus as far as Tabs sent apart; at once: $together, apart: $apart"
  exit 1
fi
echo "fast keys: ok (the focus after 1, 3 and 6 Tabs: $together)"
