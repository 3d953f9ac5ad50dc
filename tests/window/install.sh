#!/usr/bin/env bash
# Installs the game as a packager would, with the programs in games/ (a configuration of its
# own, kept in the build tree so that later runs only rebuild what changed), into a scratch
# prefix; checks the layout, the desktop entry, the AppStream metainfo, the manual page and the
# icons; then runs a copy of the installed tree from another place: it must read its own
# share/sternhalma (a first start there reads the fonts installed with it) and show its own
# icon, and never fall back to the tree it was built in.
#   tests/window/install.sh path/to/build/sternhalma
set -euo pipefail
build=$(cd "$(dirname "$1")" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
games=$build/install-games
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*"; exit 1; }

# A packager's configuration: another install layout, no tests.
cmake -S "$source" -B "$games" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTERNHALMA_TESTS=OFF -DSTERNHALMA_BENCH=OFF \
  -DCMAKE_INSTALL_BINDIR=games >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "cannot configure"; }
cmake --build "$games" -j4 --target sternhalma sternhalma_icons sternhalma_prebuilt >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "cannot build"; }
prefix=$work/prefix
cmake --install "$games" --prefix "$prefix" >"$work/install.log"

desktop=share/applications/com.brasskit.sternhalma.desktop
metainfo=share/metainfo/com.brasskit.sternhalma.metainfo.xml
for f in games/sternhalma share/sternhalma/strings.csv "$desktop" "$metainfo" share/man/man6/sternhalma.6 \
         share/icons/hicolor/scalable/apps/sternhalma.svg share/sternhalma/fonts/English-SDF.sdfcache \
         share/sternhalma/pictures/room-board-1024.picture; do
  [ -f "$prefix/$f" ] || { cat "$work/install.log"; fail "$f is missing"; }
done
[ ! -e "$prefix/bin" ] || fail "something went to bin/ although the programs go to games/"

desktop-file-validate "$prefix/$desktop"
appstreamcli validate --no-net "$prefix/$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the metainfo does not validate"; }
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$prefix/$metainfo" ||
  fail "the metainfo does not launch the installed desktop entry"

# The manual page renders without a warning and names every option of --help.
MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/sternhalma.6" >"$work/man.txt" 2>"$work/man.err" ||
  { cat "$work/man.err"; fail "man -l cannot render the page"; }
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "the manual page has warnings"; }
for option in $("$prefix/games/sternhalma" --help | grep -oE -- '--[a-z-]+' | sort -u); do
  grep -qF -- "$option" "$work/man.txt" || fail "the manual page does not describe $option"
done

for size in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/sternhalma.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  case "$(identify -format '%wx%h %[channels]' "$icon")" in
    "${size}x${size} srgba"*) ;;
    *) fail "the ${size}x${size} icon is $(identify -format '%wx%h %[channels]' "$icon")" ;;
  esac
done
rsvg-convert -w 128 -h 128 "$prefix/share/icons/hicolor/scalable/apps/sternhalma.svg" -o "$work/scalable.png" ||
  fail "the scalable icon does not render"

# A copy of the prefix somewhere else, started from yet another folder, without the variable
# that points at the source tree's assets.
mkdir -p "$work/elsewhere" "$work/cwd"
cp -a "$prefix" "$work/elsewhere/sternhalma"
copy=$work/elsewhere/sternhalma
run_copy() { (cd "$work/cwd" && env -u STERNHALMA_ASSETS "$@"); }
set +e
run_copy "$copy/games/sternhalma" --headless --frames 30 --verbose --data-dir "$work/data" >"$work/run.log" 2>&1
rc=$?
set -e
grep -qxF "[info] assets: $copy/share/sternhalma" "$work/run.log" ||
  { cat "$work/run.log"; fail "the copied program did not read its own assets"; }
[ "$rc" -eq 0 ] || { cat "$work/run.log"; fail "the installed program exited with $rc"; }
grep -q "^\[info\] font English-SDF: .* read from the stored copy" "$work/run.log" ||
  { cat "$work/run.log"; fail "the copied program built its fonts instead of reading those installed with it"; }

# Without its data files it says so; the build tree it came from is no fallback.
rm -rf "$copy/share/sternhalma"
set +e
run_copy "$copy/games/sternhalma" --headless --frames 5 --data-dir "$work/data" >"$work/missing.log" 2>&1
rc=$?
set -e
[ "$rc" -eq 1 ] && grep -qF "data files are missing" "$work/missing.log" ||
  { cat "$work/missing.log"; fail "a copy without its data files exited with $rc"; }
cp -a "$prefix/share/sternhalma" "$copy/share/sternhalma"

# In a window, the installed copy wears its own icon (64 x 64, as the window manager reads it).
xvfb-run -a -s "-screen 0 1080x1440x24" bash -c '
  copy=$1 data=$2
  "$copy/games/sternhalma" --frames 600 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Sternhalma$" | head -n 1)
  xprop -id "$window" _NET_WM_ICON 2>&1 | head -c 200
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' bash "$copy" "$work/data" >"$work/icon.log" 2>&1 || true
grep -qF "Icon (64 x 64)" "$work/icon.log" ||
  { cat "$work/icon.log"; fail "the installed program's window has no icon of its own"; }
echo "install: ok"
