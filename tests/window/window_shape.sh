#!/usr/bin/env bash
# The window keeps the shape the program made it in, and a tap sent at once after start lands
# on its button, on screens of three sizes under Xvfb; a window a person stretches wide is
# brought back to a 3:4 portrait shape.
#   tests/window/window_shape.sh path/to/sternhalma
set -euo pipefail
source "$(dirname "$0")/lib/driven_program.sh"

# Width and height of the program's window.
window_size() {
  xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH=/ { w = $2 } /^HEIGHT=/ { h = $2 } END { print w, h }'
}

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  start_driven "$program" --verbose --data-dir "$work/data"
  # The first command, before any time has passed: the tap on Start opens the rooms.
  printf 'press Start\nstate\n' >&3
  read -r line <&4
  jq -r '.panel' <<<"$line" >"$work/panel"
  window=$(xdotool search --onlyvisible --name '^Sternhalma$' | head -n 1)
  window_size >"$work/made"
  printf 'wait 3\nstate\n' >&3
  read -r line <&4
  window_size >"$work/kept"
  grep -c 'windowed resolution' "$work/run.log" >"$work/corrections" || true
  # A person stretches the window wide; within the next checks it is brought back.
  xdotool windowsize --sync "$window" 900 400
  printf 'wait 5\nstate\n' >&3
  read -r line <&4
  window_size >"$work/brought_back"
  quit_driven
  exit
fi

program=$1
for screen in 1080x1440 1024x768 800x600; do
  make_work
  run_in_xvfb "$program" "$work" cat
  read -r made_w made_h <"$work/made"
  read -r back_w back_h <"$work/brought_back"
  report="screen $screen: panel $(cat "$work/panel"), made ${made_w}x$made_h, after 3 s $(tr ' ' x <"$work/kept"),"
  report+=" corrections $(cat "$work/corrections"), stretched to 900x400 and brought back to ${back_w}x$back_h"
  if [ "$(cat "$work/panel")" != "rooms" ] || [ "$(cat "$work/kept")" != "$made_w $made_h" ] ||
    [ "$(cat "$work/corrections")" != 0 ] ||
    ! awk -v w="$made_w" -v h="$made_h" 'BEGIN { exit !(w / h >= 0.73 && w / h <= 0.77) }' ||
    ! awk -v w="$back_w" -v h="$back_h" 'BEGIN { exit !(w / h >= 0.73 && w / h <= 0.77) }'; then
    echo "window shape: expected the tap to open the rooms, the window kept as made in a 3:4 shape and a stretched one brought back; $report"
    exit 1
  fi
  echo "window shape: ok ($report)"
  rm -rf "$work"
done
