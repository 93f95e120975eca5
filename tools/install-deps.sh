#!/usr/bin/env bash
# Installs with apt-get whatever packages this machine lacks for building and testing. It says
# in one line what it installs; apt's and dpkg's own output goes to a log shown only on failure.
#   tools/install-deps.sh [tunemelt]   (tunemelt: only what TUNEMELT alone builds with)
# xfonts-base: the X core fonts SDL draws its message boxes with; without them no box shows
# and each is answered with its default button.
set -euo pipefail
if [ "${1:-}" = tunemelt ]; then
  pkgs=(cmake g++ make)
else
  pkgs=(cmake g++ make ninja-build lld pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
        libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libpng-dev
        clang libclang-rt-dev clang-format ffmpeg twolame mpg123 xvfb xauth xdotool x11-apps
        libfreetype-dev fonts-dejavu-core xfonts-base)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
log=$(mktemp "${TMPDIR:-/tmp}/quil-install-deps.XXXXXX")
if ! { $sudo apt-get update -q &&
       DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
         "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: apt-get failed (log above, also in $log)" >&2
  exit 1
fi
rm -f "$log"
