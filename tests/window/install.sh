#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the layout and the desktop entry, then runs a
# copy of the installed tree from another place: it must read its own share/sternhalma.
#   tests/window/install.sh path/to/build/sternhalma
set -euo pipefail
build=$(cd "$(dirname "$1")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
for f in bin/sternhalma share/sternhalma/strings.csv share/applications/sternhalma.desktop \
         share/icons/hicolor/256x256/apps/sternhalma.png; do
  [ -f "$work/prefix/$f" ] || { echo "install: $f is missing"; cat "$work/install.log"; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/sternhalma.desktop"
size=$(identify -format '%wx%h %[channels]' "$work/prefix/share/icons/hicolor/256x256/apps/sternhalma.png")
case "$size" in
  "256x256 srgba"*) ;;
  *) echo "install: the icon is $size, not a 256x256 picture with alpha"; exit 1 ;;
esac

# A copy of the prefix somewhere else, started from yet another folder, without the variable
# that points at the source tree's assets.
mkdir -p "$work/elsewhere" "$work/cwd"
cp -a "$work/prefix" "$work/elsewhere/sternhalma"
copy=$work/elsewhere/sternhalma
set +e
(cd "$work/cwd" && env -u STERNHALMA_ASSETS "$copy/bin/sternhalma" --headless --frames 30 --verbose --data-dir "$work/data") \
  >"$work/run.log" 2>&1
rc=$?
set -e
if ! grep -qxF "[info] assets: $copy/share/sternhalma" "$work/run.log"; then
  echo "install: the copied program did not read its own assets"
  cat "$work/run.log"
  exit 1
fi
if [ "$rc" -ne 0 ]; then
  # Until the main menu scene exists the program stops there; anything else is a failure.
  if [ "$rc" -eq 2 ] && grep -q "no scene named MainMenu" "$work/run.log"; then
    echo "install: ok, but the program has no MainMenu scene yet"
    exit 0
  fi
  echo "install: the installed program exited with $rc"
  cat "$work/run.log"
  exit 1
fi
echo "install: ok"
