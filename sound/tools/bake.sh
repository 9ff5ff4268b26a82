#!/bin/bash
# Bakes one sound, or copies it from the cache if the same sources were baked before.
#   bake.sh <cache> <output.wav> effect <recipe> [<part>...]
#   bake.sh <cache> <output.mp3> play|ending <score> <sound font>
set -euo pipefail
shopt -s inherit_errexit
export LC_ALL=C
export SOX_OPTS='-R -V1' # repeatable dither, errors only

readonly tools=${BASH_SOURCE[0]%/*} cache=$1 output=$2 kind=$3 source=$4
shift 4
readonly rate=44100 ceiling=-2 float=(-e floating-point -b 32)

# The decibels that bring one of a file's `sox stats` figures to a level, short of clipping.
# The padding is for the running RMS meter, which ignores its first quarter of a second.
gain_to() {
  local file=$1 figure=$2 level=$3
  sox "$file" -n pad 0.3 0.3 stats 2>&1 | awk -v figure="$figure" -v level="$level" -v top=$ceiling '
    /^Pk lev dB/ { room = top - $4 }
    index($0, figure) == 1 { gain = level - $4 }
    END { print gain < room ? gain : room }'
}

# The value of a recipe's heading line, or the default.
heading() {
  awk -v name="$1" -v value="$2" '$1 == name { value = $2 } END { print value }' "$source"
}

bake_effect() {
  local room
  room=$(heading room 15)
  awk -f "$tools/synth.awk" "$source" >"$work/dry.dat"
  sox "$work/dry.dat" "${float[@]}" "$work/wet.wav" highpass 45 lowpass 12000 channels 2 pad 0 2 \
    reverb "$room" 60 $((30 + room)) 70 4 -5 gain -n -6 reverse silence 1 1s -60d fade 0.02 reverse
  sox "$work/wet.wav" -b 16 -t wav "$work/baked" \
    gain "$(gain_to "$work/wet.wav" 'RMS Pk dB' "$(heading level -21)")"
}

# Performs the score into hall.wav, which runs on until the last note has died away.
perform() {
  local font=$1
  # abc2midi succeeds even on a bar of the wrong length.
  abc2midi "$source" -o "$work/score.mid" >"$work/log"
  if grep -E '^(Error|Warning)' "$work/log" | sed "s|^|$source: |" >&2; then exit 1; fi
  fluidsynth -niq -R 0 -C 0 -g 0.4 -r $rate -O float -o synth.dynamic-sample-loading=1 \
    -F "$work/dry.wav" "$font" "$work/score.mid"
  sox "$work/dry.wav" "$work/hall.wav" highpass 40 pad 0 3 reverb 60 55 85 100 18 -5
}

# The score's length in samples: up to the end of the bar in which its last note ends.
score_length() {
  midi2abc "$work/score.mid" -midigram | awk -v rate=$rate '
    /^M:/ { split(substr($0, 3), metre, "/"); bar = 4 * metre[1] / metre[2] }
    /^Q:/ { split(substr($0, 3), beat, "[/=]"); tempo = 4 * beat[1] / beat[2] * beat[3] }
    FILENAME == "-" && $1 == "Header" { ticks = $4 }
    FILENAME == "-" && NF == 6 && $2 > last { last = $2 }
    END { printf "%.0f\n", (int(last / ticks / bar - 0.02) + 1) * bar * 60 / tempo * rate }
  ' "$source" -
}

encode() {
  local file=$1 level=$2
  sox "$file" -b 16 "$work/master.wav" gain "$(gain_to "$file" 'RMS lev dB' "$level")"
  lame --quiet --noreplaygain -V 3 "$work/master.wav" "$work/baked"
}

# LAME's header tells the decoder how many samples to drop at either end: two 12-bit counts,
# and later a CRC-16 of all before it. This raises both counts by a margin.
hide_margins() {
  local margin=$1 counts_at=177 crc_at=190 crc=0 bytes counts i
  read -ra bytes <<<"$(od -An -v -tu1 -w$crc_at -N$crc_at "$work/baked")"
  counts=$((bytes[counts_at] << 16 | bytes[counts_at + 1] << 8 | bytes[counts_at + 2]))
  counts=$((counts + (margin << 12 | margin)))
  for i in 0 1 2; do bytes[counts_at + i]=$((counts >> (16 - 8 * i) & 255)); done
  for ((i = 0; i < 8 * crc_at; i++)); do
    crc=$((crc >> 1 ^ ((crc ^ bytes[i / 8] >> i % 8) & 1) * 0xA001))
  done
  printf %b "$(printf '\\x%02x' "${bytes[@]}" $((crc >> 8)) $((crc & 255)))" |
    dd of="$work/baked" conv=notrunc status=none
}

# What rings on after the last bar is folded into the first, where a repeat would have it.
# An encoder distorts a sound that starts or stops abruptly, and the seam would click: so the loop
# is encoded between a margin of its own end and one of its start, which the decoder then drops.
bake_play() {
  local length margin=1152
  perform "$1"
  length=$(score_length)
  sox "$work/hall.wav" "$work/tail.wav" trim "${length}s"
  sox -m "$work/hall.wav" "$work/tail.wav" "$work/loop.wav" trim 0 "${length}s" \
    repeat 2 trim $((length - margin))s $((length + 2 * margin))s
  encode "$work/loop.wav" -26
  hide_margins $margin
}

bake_ending() {
  perform "$1"
  sox "$work/hall.wav" "$work/faded.wav" fade h 0 "$(($(score_length) + 2 * rate))s" 2
  encode "$work/faded.wav" -23
}

hash=$({ echo "$kind" && cksum "$tools"/* "$@" | cut -d' ' -f1,2 && cat "$source"; } | sha256sum)
cached=$cache/${hash%% *}
mkdir -p "$cache" "${output%/*}"
if [[ ! -f $cached ]]; then
  # Baked beside the cache and renamed into it, so that another build never sees half a file.
  work=$(mktemp -d "$cache/work.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  case $kind in
    effect) bake_effect ;;
    play) bake_play "$1" ;;
    ending) bake_ending "$1" ;;
    *) echo "unknown kind of sound: $kind" >&2 && exit 2 ;;
  esac
  mv "$work/baked" "$cached"
fi
cp "$cached" "$output"
