#!/usr/bin/env bash
# Makes the checked-in Layer II test streams and their reference decodes (ffmpeg's
# floating-point decoder, 16-bit little-endian PCM). The Layer I references are made by
#   TUNEMELT_REGENERATE=1 test_tunemelt --gtest_filter='LayerI/*'
set -euo pipefail
cd "$(dirname "$0")"
src="aevalsrc=0.3*sin(2*PI*440*t)+0.2*sin(2*PI*3150*t)|0.3*sin(2*PI*660*t)+0.1*sin(2*PI*7300*t):d=0.2"
ffmpeg -v error -nostdin -y -f lavfi -i "$src" -ar 44100 -c:a mp2 -b:a 160k -f mp2 layer2_stereo_44k.mp2
ffmpeg -v error -nostdin -y -f lavfi -i "$src" -ar 24000 -ac 1 /tmp/tunemelt_lsf_mono.wav
twolame --quiet -m m -b 48 /tmp/tunemelt_lsf_mono.wav layer2_lsf_mono_24k.mp2
rm -f /tmp/tunemelt_lsf_mono.wav
for f in layer2_stereo_44k layer2_lsf_mono_24k; do
    ffmpeg -v error -nostdin -y -c:a mp2float -f mp3 -i $f.mp2 -f s16le $f.ref
done
