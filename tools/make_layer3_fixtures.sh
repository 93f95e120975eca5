#!/usr/bin/env bash
# Makes the small Layer III test streams in tests/tunemelt/layer3_streams/ with lame, and
# their reference decodes (32-bit float, native order) with ffmpeg's own decoder.
# Run once by hand when the set of streams changes; the results are checked in.
# Needs: ffmpeg, lame.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/tests/tunemelt/layer3_streams"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# name, sample rate, duration, channel expressions (ffmpeg aevalsrc), lame options
make_stream() {
    local name="$1" rate="$2" dur="$3" expr="$4"
    shift 4
    ffmpeg -hide_banner -loglevel error -f lavfi -i "aevalsrc=${expr//,/\\,}:s=${rate}:d=${dur}" \
        -c:a pcm_s16le -y "$tmp/$name.wav"
    lame --quiet -t "$@" "$tmp/$name.wav" "$out/$name.mp3"
    ffmpeg -hide_banner -loglevel error -i "$out/$name.mp3" -f f32le -c:a pcm_f32le -y \
        "$out/$name.f32"
}

tones='0.4*sin(2*PI*440*t)+0.2*sin(2*PI*3000*t)|0.4*sin(2*PI*1000*t)+0.2*sin(2*PI*(5500+4000*t)*t)'
make_stream mpeg1_44k_stereo 44100 0.4 "$tones" -m s -b 128 -q 2
make_stream mpeg1_44k_joint 44100 0.4 \
    '0.3*sin(2*PI*440*t)+0.15*sin(2*PI*2500*t)|0.3*sin(2*PI*440*t)-0.1*sin(2*PI*2500*t)' \
    -m f -b 96 --resample 44.1
# Sharp bursts make the encoder switch to short blocks (with start and stop windows).
make_stream mpeg1_44k_transients 44100 0.4 \
    'if(lt(mod(t,0.1),0.004),0.8*sin(2*PI*2000*t),0.05*sin(2*PI*300*t))' -m m -b 128
# Variable bit rate: frames of different lengths, main data spread over the reservoir.
make_stream mpeg1_44k_vbr 44100 0.4 "$tones" -m j -V 4
make_stream mpeg2_22k_stereo 22050 0.4 \
    '0.4*sin(2*PI*330*t)+0.2*sin(2*PI*(2000+6000*t)*t)|0.4*sin(2*PI*660*t)+0.1*sin(2*PI*7000*t)' \
    -m s -b 64 --lowpass 9
make_stream mpeg2_22k_joint_transients 22050 0.4 \
    'if(lt(mod(t,0.1),0.005),0.7*sin(2*PI*1500*t),0.1*sin(2*PI*200*t))|if(lt(mod(t,0.1),0.005),0.6*sin(2*PI*1500*t),0.1*sin(2*PI*250*t))' \
    -m j -b 48 --lowpass 9
make_stream mpeg2_16k_mono 16000 0.4 '0.5*sin(2*PI*500*t)+0.2*sin(2*PI*(1000+5000*t)*t)' \
    -m m -b 32 --lowpass 6.5
make_stream mpeg25_11k_joint 11025 0.5 \
    '0.4*sin(2*PI*300*t)+0.2*sin(2*PI*3000*t)|0.4*sin(2*PI*300*t)-0.2*sin(2*PI*2000*t)' \
    -m j -b 24 --lowpass 4.5
# MPEG-2.5 at 8 kHz with short blocks: bursts up to 3.2 kHz fill the short bands up to
# the edge at line 160 (the short bands above 3.46 kHz are not decoded in these streams).
make_stream mpeg25_8k_transients 8000 0.6 \
    'if(lt(mod(t,0.1),0.008),0.5*sin(2*PI*3000*t)+0.3*sin(2*PI*2700*t)+0.2*sin(2*PI*3150*t),0.3*sin(2*PI*2900*t)+0.2*sin(2*PI*400*t))' \
    -m m -b 16 --lowpass 3.2
ls -l "$out"
