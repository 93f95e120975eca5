#!/usr/bin/env bash
# Builds the game in Release and starts it in the current folder, which holds the game's data.
# A folder without game data (no RESDIR.DAT, in any case) plays on the generated placeholder
# set instead: build/greybox-data, made again only when the generator has changed (saves and
# THEQUIL.INI there are kept).
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
export QUIL_RUN_SCRIPT="$src/run.sh"  # named by the game's hint when no display answers
bash "$src/tools/install-deps.sh" game  # a player's packages: the game and the data generator
cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DQUIL_TESTS=OFF >/dev/null
if [ -n "$(find . -maxdepth 1 -iname resdir.dat -print -quit)" ]; then
    cmake --build "$src/build" -j"${QUIL_JOBS:-$(nproc)}" --target thequil
    exec "$src/build/app/thequil" "$@"
fi
cmake --build "$src/build" -j"${QUIL_JOBS:-$(nproc)}" --target thequil greybox
generator="$src/build/tools/greybox/greybox"
data="$src/build/greybox-data"
stamp="$data/.greybox-generator"
made_by="$(sha256sum "$generator" | cut -d' ' -f1)"
if [ ! -f "$data/RESDIR.DAT" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$made_by" ]; then
    "$generator" "$data"
    echo "$made_by" >"$stamp"
fi
cd "$data"
exec "$src/build/app/thequil" "$@"
