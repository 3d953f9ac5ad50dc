#!/usr/bin/env bash
# A whole match against the computer played with key presses only, sent from outside the
# program (xdotool) to a window under Xvfb: from the main menu into room 1 (a person at seat 0,
# a computer across the board), every turn of the person by Tab, Enter and D, to the results
# panel. The driver reads its commands from a pipe and is used only to read the state; the
# person's move is chosen here, greedily towards the far corner, and made hole by hole among
# the holes the game marks.
#   tests/window/keyboard_match.sh path/to/sternhalma
set -euo pipefail
source "$(dirname "$0")/lib/driven_program.sh"

# jq helpers over a state line: the hex distance of a hole "I,Y" to the far corner's tip
# (12,16), the person's best move (below) and the Tab presses that reach a ball or hole.
read -r -d '' JQ_LIB <<'EOF' || true
def pair: split(",") | map(tonumber);
def name: "\(.[0]),\(.[1])";
def dist: (12 - .[0]) as $dx | (16 - .[1]) as $dy
  | if $dx * $dy >= 0 then ([($dx | fabs), ($dy | fabs)] | max) else ($dx | fabs) + ($dy | fabs) end;
def onboard: .[0] as $i | .[1] as $y
  | (($y >= 0 and $y <= 12 and $i >= 4 and $i <= 4 + $y) or ($y >= 4 and $y <= 16 and $i >= $y - 4 and $i <= 12));
def dirs: [[1,0],[-1,0],[0,1],[0,-1],[1,1],[-1,-1]][];
# Every chain of hops from the path's last hole over a ball to a free hole, none landing twice.
def chains($taken; $path):
  $path[-1] as $at
  | dirs as $d
  | [$at[0] + $d[0], $at[1] + $d[1]] as $over | [$at[0] + 2 * $d[0], $at[1] + 2 * $d[1]] as $to
  | select(($over | onboard) and $taken[$over | name] and ($to | onboard) and ($taken[$to | name] | not)
           and (($path | map(name) | index($to | name)) == null))
  | ($path + [$to]) | (., chains($taken; .));
# The move that brings a ball of seat 0 nearest the far corner, the ball furthest behind first,
# as its holes "FROM TO..." (a step, or a chain of hops); "" when no ball can move.
def best_move:
  ([.seats[].balls[]] | map({(.): true}) | add) as $all
  | [.seats[] | select(.color == 0) | .balls[] | pair as $from
     | ($all | del(.[$from | name])) as $taken
     | (([dirs as $d | [$from[0] + $d[0], $from[1] + $d[1]]
          | select((onboard) and ($taken[name] | not)) | [$from, .]][]), chains($taken; [$from]))
     | {path: map(name), gain: (($from | dist) - (.[-1] | dist)), behind: ($from | dist), length: length}]
  | sort_by([-.gain, -.behind, .length]) | first // empty | .path | join(" ");
# The Tab presses that bring the focus from nothing to $target among the holes `names`: the
# focus steps through them in reading order, rows far side first (the home view faces seat 0),
# left to right; Shift+Tab goes round from the last.
def tabs_to($target): sort_by(pair | [-.[1], 2 * .[0] - .[1]]) | length as $n | index($target) as $k
  | if $k == null then "" elif $k + 1 <= $n - $k then [range($k + 1) | "Tab"] | join(" ")
    else [range($n - $k) | "shift+Tab"] | join(" ") end;
EOF

if [ "${1:-}" = "--inside" ]; then
  program=$2 work=$3
  start_driven "$program" --seed 7 --data-dir "$work/data"
  state() {
    printf 'wait %s\nstate\n' "${1:-0.15}" >&3
    read -r line <&4
    echo "$line" >"$work/last"
  }
  # Keys go through the X test extension to the focused window, as a keyboard's do. The
  # driver runs frames only while a command runs, so each key is pressed during a wait, and
  # the state after it is read. Keys come 80 ms apart, as a person types them.
  key() {
    printf 'wait %s\nstate\n' "$(awk -v n=$# 'BEGIN { print 0.12 + 0.1 * n }')" >&3
    sleep 0.05
    xdotool key --delay 80 "$@"
    read -r line <&4
    echo "$line" >"$work/last"
  }
  field() { jq -r "$1" <"$work/last"; }
  # Brings the ring from nothing to the hole named $1 among the holes of the jq list $2: all the
  # Tabs at once, then one at a time if they missed.
  go_to() {
    local presses
    presses=$(jq -r --arg target "$1" "$JQ_LIB $2 | tabs_to(\$target)" <"$work/last")
    # shellcheck disable=SC2086
    [ -n "$presses" ] && key $presses
    [ "$(field '.focus')" = "$1" ] || tab_to "$1"
  }
  # Tabs until the ring stands on the hole named $1.
  tab_to() {
    for _ in $(seq 1 30); do
      key Tab
      [ "$(field '.focus')" = "$1" ] && return 0
    done
    echo "keyboard match: Tab never reached $1 (state: $(cat "$work/last"))" >&2
    return 1
  }
  until_state() {  # waits until the jq condition $1 holds, up to $2 readings
    for _ in $(seq 1 "${2:-100}"); do
      state 0.2
      [ "$(field "$1")" = "true" ] && return 0
    done
    echo "keyboard match: waited in vain for $1 (state: $(cat "$work/last"))" >&2
    return 1
  }

  state 1.5
  # The main panel: the first key focuses Play, Enter opens the rooms; Tab passes the back
  # button to room 1, Enter opens it; Shift+Tab from there reaches the lowest button, Play.
  key Down Return
  state 0.7  # the rooms slide in
  key Tab Tab Return
  until_state '.panel == "room" and .openRoom == 0' 10
  state 0.6  # the room panel pops up
  key shift+Tab Return
  until_state '.scene == "GameScene"' 10
  echo "menu: $(field '.scene')" >"$work/menu"

  turns=0
  while [ "$turns" -lt 400 ]; do
    until_state '.panels.results or (.current == 0 and .touch and .movingCount == 0 and (.ballMoving | not) and .selected == null)' 300
    [ "$(field '.panels.results')" = "true" ] && break
    turns=$((turns + 1))
    move=$(jq -r "$JQ_LIB best_move" <"$work/last")
    if [ -z "$move" ]; then key p; state 1.5; continue; fi
    read -r ball path <<<"$move"
    go_to "$ball" '[.seats[] | select(.color == 0) | .balls[]]'
    key Return
    # Each hole of the planned path while the game marks it, then on greedily among the marks
    # while a landing comes nearer the far corner.
    for hole in $path ""; do
      [ "$(field '.current == 0 and .selected != null')" = "true" ] || break
      here=$(field '.selected')
      target=$(jq -r --arg hole "$hole" --arg here "$here" "$JQ_LIB (\$here | pair | dist) as \$d
        | if \$hole != \"\" and (.marked | index(\$hole)) != null then \$hole
          else [.marked[] | select((pair | dist) < \$d)] | sort_by(pair | dist) | first // \"\" end" <"$work/last")
      [ -n "$target" ] || break
      go_to "$target" '.marked'
      key Return
      until_state '.ballMoving | not' 30
      state 0.2
    done
    if [ "$(field '.movingCount')" = "0" ] && [ "$(field '.current')" = "0" ]; then
      key BackSpace p  # nothing moved: pass
      continue
    fi
    # Done once its button shows, unless the last ball home already ended the turn.
    until_state '.current != 0 or .buttons.Finish' 30
    if [ "$(field '.current == 0')" = "true" ]; then key d; fi
  done
  echo "$turns" >"$work/turns"
  until_state '.results | length == 2' 20  # the rows come in one by one
  cp "$work/last" "$work/results"
  key Return  # the results' OK, back to the main menu
  state 1.0
  cp "$work/last" "$work/after"
  quit_driven
  exit
fi

program=$1
make_work
run_in_xvfb "$program" "$work" tail -n 5

shown=$(jq -r '.panels.results and (.results | length == 2) and ([.seats[].completed] | all)' <"$work/results")
after=$(jq -r '.scene' <"$work/after")
if [ "$(cat "$work/menu")" != "menu: GameScene" ] || [ "$shown" != "true" ] || [ "$after" != "MainMenu" ]; then
  echo "keyboard match: expected menu, match, results of both seats and back; results $shown, ended in $after"
  jq -c '{panels, results, seats: [.seats[] | {color, completed, balls}]}' <"$work/results"
  exit 1
fi
echo "keyboard match: ok, $(cat "$work/turns") turns of the person"
