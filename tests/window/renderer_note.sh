#!/usr/bin/env bash
# After a run on a software renderer (Mesa's llvmpipe under Xvfb) the program notes it in its
# cache, and the next start asks first for the window such a renderer keeps: it says it drew as
# the last run did, and shows the very picture a start without the note shows (one seed for
# all: the menu picks some of what it shows at random); the start without the note asks for
# that window first too, as the screen's driver names the renderer. A note naming another
# software renderer still keeps the plain window, and is rewritten to name this one.
#   tests/window/renderer_note.sh path/to/sternhalma
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
note=$work/data/renderer
drawing="drawing without multisampling on the software renderer"

run() {
  xvfb-run -a -s "-screen 0 1080x1440x24" "$program" --seed 3 --scene MainMenu --frames 5 --verbose \
    --data-dir "$work/data" --screenshot "$work/$1.png" >"$work/$1.log" 2>&1 || {
    cat "$work/$1.log"
    exit 1
  }
}
fail() {
  echo "renderer_note: $*"
  exit 1
}

run store  # a returning player's store
rm -f "$note"
run unnoted
renderer=$(sed -n "s/^\[info\] $drawing \(.*\), as the screen's driver named it$/\1/p" "$work/unnoted.log")
[ -n "$renderer" ] || fail "no software renderer named: $(cat "$work/unnoted.log")"
[ -f "$note" ] && [ "$(cat "$note")" = "$renderer" ] || fail "the note does not name '$renderer'"

run noted
grep -qxF "[info] $drawing $renderer, as the last run did" "$work/noted.log" ||
  fail "the noted start did not ask for the plain window first: $(cat "$work/noted.log")"
cmp -s "$work/unnoted.png" "$work/noted.png" || fail "the two starts show different pictures"

printf 'softpipe' >"$note"
run other
grep -qxF "[info] $drawing $renderer, as the last run did" "$work/other.log" ||
  fail "a note of another software renderer did not keep the plain window: $(cat "$work/other.log")"
[ "$(cat "$note")" = "$renderer" ] || fail "the note still names '$(cat "$note")'"
