#!/usr/bin/env bash
# A match survives the end of the program in a real window under Xvfb. Two computers play;
# at the start of a turn the window is closed as a window manager closes it (WM_DELETE_WINDOW).
# A new run offers Continue, which must bring back the same position: the same current seat,
# turn counts and balls as the state line at that turn's start. Then the program is killed
# with SIGKILL while a computer's ball is under way, and the next run must again come back to
# the start of that turn.
#   tests/window/resume_match.sh path/to/sternhalma
set -euo pipefail
source "$(dirname "$0")/lib/driven_program.sh"

# What must come back: the current seat and every seat's occupant, counts and balls.
position='[.current, [.seats[] | [.color, .type, .level, .completed, .stepCount, .place, .balls]]]'
# What changes when a turn begins.
turn='[.current, [.seats[].stepCount]]'

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  run=0
  # Starts the program reading commands from a pipe; its state lines come back on fd 4.
  start() {
    run=$((run + 1))
    start_driven "$program" --seed "$run" --data-dir "$work/data" "$@"
  }
  ask() {
    printf '%s\nstate\n' "$1" >&3
    read -r line <&4
  }
  # Steps a tenth of a second at a time until a turn begins, after at least `$1` turns counted.
  next_turn() {
    ask 'wait 0.1'
    local was
    was=$(jq -c "$turn" <<<"$line")
    for _ in $(seq 1 1200); do
      ask 'wait 0.1'
      local now
      now=$(jq -c "$turn" <<<"$line")
      if [ "$now" != "$was" ] && [ "$(jq '.current >= 0 and ([.seats[].stepCount] | add) >= '"$1" <<<"$line")" = true ]; then
        return 0
      fi
      was=$now
    done
    echo "no new turn came" >&2
    return 1
  }
  # Continue from the main panel; the state line once the resumed turn has opened.
  resume() {
    start
    ask 'wait 1'
    jq -e '.continue == true' <<<"$line" >/dev/null || { echo "no Continue on the main panel: $line" >&2; return 1; }
    printf 'press Continue\n' >&3
    for _ in $(seq 1 100); do
      ask 'wait 0.1'
      [ "$(jq '.scene == "GameScene" and .current >= 0' <<<"$line")" = true ] && return 0
    done
    echo "the match did not resume: $line" >&2
    return 1
  }

  # 1. A fresh match of two computers; the window is closed at the start of the third turn.
  start --scene GameScene --seats ai,none,none,ai,none,none
  next_turn 2
  jq -c "$position" <<<"$line" >"$work/closed-at"
  window=$(xdotool search --onlyvisible --name Sternhalma | head -n 1)
  python3 - "$window" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
event = XEvent()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1])
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
  printf 'wait 2\n' >&3  # the program reads the close between frames
  exec 3>&-
  wait "$pid" || { echo "the closed program exited with status $?" >&2; exit 1; }
  exec 4<&-

  # 2. The next run goes on from there; at a later turn's start a computer's ball sets off
  #    and the program is killed while it travels.
  resume
  jq -c "$position" <<<"$line" >"$work/resumed-1"
  next_turn 0
  jq -c "$position" <<<"$line" >"$work/killed-at"
  for _ in $(seq 1 200); do
    ask 'wait 0.05'
    [ "$(jq '.ballMoving' <<<"$line")" = true ] && break
  done
  jq -e '.ballMoving' <<<"$line" >/dev/null || { echo "no ball set off" >&2; exit 1; }
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  exec 3>&- 4<&-

  # 3. And the run after that from the start of the killed turn.
  resume
  jq -c "$position" <<<"$line" >"$work/resumed-2"
  quit_driven
  exit
fi

program=$1
make_work
run_in_xvfb "$program" "$work" grep -v '^\[info\]'

failures=0
for pair in "closed-at resumed-1" "killed-at resumed-2"; do
  set -- $pair
  if [ "$(cat "$work/$1")" != "$(cat "$work/$2")" ]; then
    echo "resume_match: $2 differs from $1:"
    echo "  $(cat "$work/$1")"
    echo "  $(cat "$work/$2")"
    failures=$((failures + 1))
  fi
done
# The two interruptions came at different positions, so each comparison shows its own.
[ "$(cat "$work/closed-at")" != "$(cat "$work/killed-at")" ] || { echo "resume_match: no turn passed between"; failures=$((failures + 1)); }
[ "$failures" = 0 ] || exit 1
echo "resume_match: ok ($(jq -c '.[0]' "$work/closed-at") then $(jq -c '.[0]' "$work/killed-at") resumed)"
