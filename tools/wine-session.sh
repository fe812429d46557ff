#!/usr/bin/env bash
# Runs a command with a persistent wineserver for the prefix and an Xvfb display, and stops
# both afterwards (only this prefix's server). usage: wine-session.sh PREFIX COMMAND [ARGS...]
# The command sees MARBELO_WINE_SESSION set to the prefix's full path; called again inside the
# session for the same prefix, this just runs the command (a second session would stop the
# first one's wineserver when it ended). A script that runs itself in a session compares that
# variable with its prefix to know it is there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "$1")
if [ "${MARBELO_WINE_SESSION:-}" = "$prefix" ]; then
  shift
  exec "$@"
fi
"$here/wine-prefix.sh" "$1"
source "$here/wine-env.sh" "$1"
shift

xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${MARBELO_KEEP_DISPLAY:-}" ]; then
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r display <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$display"
fi

export MARBELO_WINE_SESSION=$prefix
wineserver -p
# The warm-up needs its standard streams on /dev/null, or the first test can hang.
wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
