#!/usr/bin/env bash
# Sound in a window under Xvfb, where the sound device opens while the first frames are drawn:
# a match's music still reaches the output (SDL's disk driver writes it to a file), and a run
# with no output to open says so in one line and plays on.
#   tests/window/sound_output.sh path/to/sternhalma
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screen="-screen 0 1080x1440x24"

# 1. The match's music is in the mixed output, loud enough to hear.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw" SDL_DISKAUDIODELAY=1 \
  xvfb-run -a -s "$screen" "$program" --scene GameScene --frames 60 --data-dir "$work/data" \
  >"$work/disk.log" 2>&1 || { cat "$work/disk.log"; exit 1; }
peak=$(od -An -v -t d2 -w2 "$work/output.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }')
if [ "$peak" -lt 1000 ]; then
  cat "$work/disk.log"
  echo "sound_output: the match's music never reached the output (peak $peak)"
  exit 1
fi

# 2. No output at all: one line says so, and the frames are still drawn to the end.
SDL_AUDIODRIVER=no-such-driver xvfb-run -a -s "$screen" "$program" --scene GameScene --frames 30 \
  --data-dir "$work/data" >"$work/none.log" 2>&1 || { cat "$work/none.log"; exit 1; }
said=$(grep -c "continuing without sound" "$work/none.log" || true)
if [ "$said" != 1 ]; then
  cat "$work/none.log"
  echo "sound_output: a run without a sound device said so $said times, not once"
  exit 1
fi
echo "sound_output: music peak $peak; a run without a device said so once"
