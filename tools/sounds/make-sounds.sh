#!/usr/bin/env bash
# Synthesises the game's sound effects and its music loop with sox: tones, plucks and noise
# shaped by envelopes, nothing recorded. sox's -R keeps its random sources fixed, so the same
# sox writes the same bytes each run (the build checks the committed files against a fresh run).
# usage: make-sounds.sh [OUT_DIR]   (default: the assets' sounds/ folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sounds}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=22050
# Ogg Vorbis quality: small files, no audible loss for these soft sounds.
quality=3

# sox with fixed random sources, mono at the game's rate.
gen() { sox -R -n -r "$rate" -c 1 -b 16 "$@"; }
# Encodes a work file as the shipped Ogg Vorbis file, peak-normalised to $3 dBFS.
ship() { sox -R "$work/$1.wav" -C "$quality" "$out/$2.ogg" norm "$3"; }

# Pitches are semitones from A4 (sox's %n): C5 is 3, E5 7, G5 10, C6 15.

# Pickup: a quick upward sweep, a small "bip".
gen "$work/pickup.wav" synth 0.09 sine 700:1400 fade q 0.004 0.09 0.06
ship pickup pickup -4

# Drop: a soft downward slide, a low "boop".
gen "$work/drop.wav" synth 0.13 sine 520:200 fade q 0.004 0.13 0.09
ship drop drop -4

# Sale: two bright plucked notes, B5 then E6.
gen "$work/sale1.wav" synth 0.07 pluck %14 fade q 0.002 0.07 0.01
gen "$work/sale2.wav" synth 0.22 pluck %19 fade q 0.002 0.22 0.15
sox -R "$work/sale1.wav" "$work/sale2.wav" "$work/sale.wav"
ship sale sale -3

# Cash: a coin sparkle, three rising notes over a short shimmer.
gen "$work/cash1.wav" synth 0.05 pluck %19 fade q 0.002 0.05 0.01
gen "$work/cash2.wav" synth 0.05 pluck %23 fade q 0.002 0.05 0.01
gen "$work/cash3.wav" synth 0.2 pluck %26 fade q 0.002 0.2 0.14
sox -R "$work/cash1.wav" "$work/cash2.wav" "$work/cash3.wav" "$work/cash-notes.wav"
gen "$work/cash-shimmer.wav" synth 0.3 sine 2637 tremolo 24 60 fade q 0.02 0.3 0.2
sox -R -m -v 0.8 "$work/cash-notes.wav" -v 0.2 "$work/cash-shimmer.wav" "$work/cash.wav"
ship cash cash -3

# Purchase: a major arpeggio, C5 E5 G5 and a held C6.
for n in 3 7 10; do gen "$work/buy$n.wav" synth 0.08 pluck %$n fade q 0.002 0.08 0.01; done
gen "$work/buy15.wav" synth 0.22 pluck %15 fade q 0.002 0.22 0.16
sox -R "$work/buy3.wav" "$work/buy7.wav" "$work/buy10.wav" "$work/buy15.wav" "$work/purchase.wav"
ship purchase purchase -3

# Refusal: a low "uh-uh", two falling soft triangle notes, filtered so it is not shrill.
gen "$work/no1.wav" synth 0.1 triangle %-15 fade q 0.01 0.1 0.03 lowpass 900
gen "$work/no2.wav" synth 0.16 triangle %-19 fade q 0.01 0.16 0.08 lowpass 900
sox -R "$work/no1.wav" "$work/no2.wav" "$work/refusal.wav"
ship refusal refusal -4

# Stamper: a dull thump, a low falling tone under a short burst of filtered noise.
gen "$work/thump.wav" synth 0.2 sine 140:45 fade q 0.002 0.2 0.15
gen "$work/press.wav" synth 0.2 brownnoise fade q 0.001 0.2 0.17 lowpass 700
sox -R -m -v 0.6 "$work/thump.wav" -v 0.4 "$work/press.wav" "$work/stamp.wav"
ship stamp stamp -4

# Music: eight calm bars at 80 beats a minute (24 s), C Am F G C Am Dm G, a soft pad, a
# plucked bass and a plucked tune. Every note ends inside its bar; the reverb's tail is carried
# over the loop point by rendering the loop twice and keeping the second pass.
beat=0.75
bar=3
chords=("-9 -5 -2" "-12 -9 -5" "-16 -12 -9" "-14 -10 -7" "-9 -5 -2" "-12 -9 -5" "-7 -4 0" "-14 -10 -7")
roots=(-21 -24 -28 -26 -21 -24 -19 -26)
# The tune, a bar a line: pitch:beats pairs, "r" a rest.
tune=("10:1.5 7:0.5 3:2" "12:1.5 7:0.5 3:2" "8:1 12:1 15:2" "14:1.5 12:0.5 10:1 r:1"
      "7:1 10:1 15:1.5 14:0.5" "12:2 7:2" "8:1 12:1 5:1 8:1" "5:1 2:1 -2:1 r:1")

pad=() bass=() melody=()
for i in "${!chords[@]}"; do
    read -r a b c <<<"${chords[$i]}"
    for n in "$a" "$b" "$c"; do gen "$work/pad$i-$n.wav" synth "$bar" sine %"$n" fade h 0.6 "$bar" 1.2; done
    sox -R -m -v 0.33 "$work/pad$i-$a.wav" -v 0.33 "$work/pad$i-$b.wav" -v 0.33 "$work/pad$i-$c.wav" "$work/pad$i.wav"
    pad+=("$work/pad$i.wav")
    root=${roots[$i]}
    half=$(echo "$beat * 2" | bc)
    gen "$work/bass$i-1.wav" synth "$half" pluck %"$root" fade q 0.005 "$half" 0.3 lowpass 400
    gen "$work/bass$i-2.wav" synth "$half" pluck %"$((root + 7))" fade q 0.005 "$half" 0.3 lowpass 400
    bass+=("$work/bass$i-1.wav" "$work/bass$i-2.wav")
    j=0
    for note in ${tune[$i]}; do
        pitch=${note%%:*} length=$(echo "${note##*:} * $beat" | bc)
        file="$work/tune$i-$j.wav"
        if [ "$pitch" = r ]; then
            gen "$file" trim 0 "$length"
        else
            gen "$file" synth "$length" pluck %"$pitch" fade q 0.005 "$length" 0.25 lowpass 2500
        fi
        melody+=("$file")
        j=$((j + 1))
    done
done
sox -R "${pad[@]}" "$work/pad.wav"
sox -R "${bass[@]}" "$work/bass.wav"
sox -R "${melody[@]}" "$work/tune.wav"
sox -R -m -v 0.35 "$work/pad.wav" -v 0.4 "$work/bass.wav" -v 0.25 "$work/tune.wav" "$work/loop.wav"
samples=$(soxi -s "$work/loop.wav")
sox -R "$work/loop.wav" "$work/twice.wav" repeat 1 reverb 40 50 60 trim "${samples}s" "${samples}s"
# Quiet on purpose: the music sits under the effects.
sox -R "$work/twice.wav" -C "$quality" "$out/music.ogg" norm -9
