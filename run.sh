#!/usr/bin/env bash
# Builds the game in Release and starts it in the current folder, which holds the game's data.
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
bash "$src/tools/install-deps.sh"
cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DQUIL_TESTS=OFF >/dev/null
cmake --build "$src/build" -j"$(nproc)" --target thequil
exec "$src/build/app/thequil" "$@"
