#!/usr/bin/env bash
# Installs with apt-get whatever Debian packages this machine lacks. It says in one line what it
# installs; apt's and dpkg's own output goes to a log shown only on failure.
#   tools/install-deps.sh            everything building and testing need (./test.sh, CI)
#   tools/install-deps.sh game       only what the game and the data generator build and run with
#   tools/install-deps.sh tunemelt   only what TUNEMELT alone builds with
# Without apt-get it names the packages and goes on: the build says what is still missing.
# xfonts-base: the X core fonts SDL draws its message boxes with; without them no box shows
# and each is answered with its default button.
set -euo pipefail
tunemelt=(cmake g++ make)
game=(cmake g++ make pkg-config libsdl2-dev libavformat-dev libavcodec-dev libswscale-dev
      libswresample-dev libavutil-dev libpng-dev libfreetype-dev fonts-dejavu-core xfonts-base)
tests=(ninja-build lld libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev clang-format
       ffmpeg twolame mpg123 xvfb xauth xdotool x11-apps)
case "${1:-}" in
  tunemelt) pkgs=("${tunemelt[@]}") ;;
  game) pkgs=("${game[@]}") ;;
  "") pkgs=("${game[@]}" "${tests[@]}") ;;
  *) echo "usage: tools/install-deps.sh [game|tunemelt]" >&2; exit 2 ;;
esac
if ! command -v apt-get >/dev/null || ! command -v dpkg >/dev/null; then
  echo "install-deps: no apt-get here; install these Debian packages or your system's" \
       "equivalents yourself: ${pkgs[*]}" >&2
  exit 0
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
