#!/usr/bin/env bash
# make-seeds.sh SAMPLEDATA DATPACK SAVEFILES OUT: one seed folder per fuzz
# target under OUT, cut from the sample data set (its authoring files, the
# converted files of its archives, and small archives packed from those) and
# written by the game's own save writers (configuration, profiles, scores,
# replays), so that fuzzing starts from inputs the readers accept.
# Thousands of files: a few processes per target, not per file (starting a
# process is slow on some machines).
set -euo pipefail
shopt -s nullglob
sampledata="$1"
datpack="$2"
savefiles="$3"
out="$(realpath -m "$4")"
max=65536  # the fuzzers' -max_len: longer seeds would only be cut

work="$out.work"
rm -rf "$work" "$out"
mkdir -p "$work/game" "$work/converted" "$out"
"$sampledata" "$work/game" --sources "$work/sources" --earlier-game >/dev/null
for archive in "$work"/game/*.dat; do "$datpack" extract "$archive" "$work/converted"; done

# seed TARGET FILE...: copies the files that fit under their paths below the
# target's folder (libFuzzer reads a corpus folder's subfolders too).
seed() {
  local target="$1"
  shift
  mkdir -p "$out/$target"
  [ "$#" -gt 0 ] || return 0
  (cd "$work" && find "${@#"$work"/}" -maxdepth 0 -type f -size -$((max + 1))c -print0 |
    xargs -0 -r cp --parents -t "$out/$target")
}

src="$work/sources/data"
cvt="$work/converted/data"
seed fuzz_bmp "$src"/*/*.bmp "$src"/*/*/*.bmp
seed fuzz_wav "$src"/se/*.wav
seed fuzz_sfl "$src"/bgm/*.sfl
seed fuzz_layout "$src"/battle/*.dat "$src"/scene/*/*.dat
seed fuzz_effects "$src"/effect/*.pat
seed fuzz_cv2 "$cvt"/*/*.cv2 "$cvt"/*/*/*.cv2
seed fuzz_cv3 "$cvt"/se/*.cv3
seed fuzz_pal "$cvt"/character/*/*.pal
# The earlier game's tables, scripts and patterns.
old="$work/sources/dorna/data"
seed fuzz_csv "$src"/csv/*/*.csv "$old"/csv/*/*.csv
seed fuzz_cards "$src"/csv/*/*.csv "$old"/csv/*/*.csv
seed fuzz_scenario "$src"/scenario/*/*.txt "$old"/scenario/*/*.txt "$old"/scene/*/*.txt
seed fuzz_story "$src"/csv/*/story.csv "$old"/csv/*/story.csv
seed fuzz_pattern "$src"/character/*/*.pat "$src"/effect/*.pat "$old"/character/*/*.pat "$old"/effect/*.pat \
  "$old"/infoEffect/*.pat "$old"/scene/select/character/*/*.pat

# Archives: the game's own are too large to mutate, so each folder of the
# converted data becomes a small archive of its smaller files.
mkdir -p "$work/archives"
# The first four files (by name) of at most 16 KB of each folder, picked from
# one sorted listing of every folder rather than by a few processes per folder
# (the archives are packed one per folder).
declare -A count=() members=()
picked=()
while IFS= read -r -d '' file; do
  dir="${file%/*}"
  [ "${count[$dir]:-0}" -lt 4 ] || continue
  count[$dir]=$((${count[$dir]:-0} + 1))
  members[$dir]+="${#picked[@]} "
  picked+=("$work/converted/$file")
done < <(cd "$work/converted" && find data -type f -size -16385c -print0 | sort -z)
dirs=("${!count[@]}")
if [ "${#dirs[@]}" -gt 0 ]; then
  (cd "$work" && for dir in "${dirs[@]}"; do echo "pack/${dir//\//_}/$dir"; done | xargs -d '\n' mkdir -p)
fi
for dir in "${dirs[@]}"; do
  pack="$work/pack/${dir//\//_}"
  files=()
  for i in ${members[$dir]}; do files+=("${picked[$i]}"); done
  cp -t "$pack/$dir/" "${files[@]}"
  "$datpack" create "$work/archives/${pack##*/}.dat" "$pack"
done
seed fuzz_archive "$work"/archives/*.dat

# Text: a few styles (the first 12 bytes) over the sample's table text.
mkdir -p "$out/fuzz_text_tags"
i=0
for style in '\x00\x10\xff\x00\x00\x00\x00\xff\x05\x02\x02\x31' '\x01\x0c\x00\xff\x00\xff\x00\x00\x1a\x00\x00\x00'; do
  for f in "$src"/csv/*/*.csv; do
    { printf "$style"; head -c 2048 "$f"; } >"$out/fuzz_text_tags/text$i"
    i=$((i + 1))
  done
done

# Replay names: folder template, name template and both players' names.
mkdir -p "$out/fuzz_replay_name"
printf '%%d1\0%%d2_%%t2_%%c1_vs_%%c2\0alice\0bob' >"$out/fuzz_replay_name/plain"
printf 'sub\\%%p1\0%%p1/../%%p2_%%t1\0../up\0a\\b' >"$out/fuzz_replay_name/steps"

# Saved files: configuration, profiles, scores and replays.
"$savefiles" "$out"

rm -rf "$work"
touch "$out/stamp"
