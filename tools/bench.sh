#!/usr/bin/env bash
# Runs every benchmark in one wine session and ends with a summary of their figures and ratios.
# usage: tools/bench.sh   (make bench builds first; so does this script when run alone)
#
# A benchmark is one line in the list below: "title|command". The command runs from the top
# of the checkout with bash, inside one wine session (a wineserver and an Xvfb display), with
# these variables set: PREFIX (the wine prefix), WIN32_BUILD and NATIVE_BUILD (the win32 and
# the native-release build trees), BENCH_WORK (a scratch folder of its own, emptied first).
# It prints what it likes; the lines that begin with "figure: " (a measurement) or "ratio: "
# (a comparison) go into the summary. A non-zero exit or a run past 30 minutes marks it failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

benchmarks=(
  'conduit wait for the request file|wine "$WIN32_BUILD/tests/conduit/bench_session.exe" </dev/null | tr -d "\r"'
  'retrieval of 5000 records beside plain writes|tests/conduit/bench_retrieve.sh "$WIN32_BUILD" "$BENCH_WORK"'
  'survey conversion beside a plain formatting loop|"$NATIVE_BUILD/tests/survey/survey_csv_benchmark"'
  'network HotSync beside the folder handheld|tests/netserve/bench_network.sh "$WIN32_BUILD" "$BENCH_WORK"'
)

export PREFIX=$(realpath -m "$root/build/win32/wineprefix")
if [ "${MARBELO_WINE_SESSION:-}" != "$PREFIX" ]; then
  cd "$root"
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 -j "${JOBS:-2}"
  cmake --preset native-release >/dev/null
  cmake --build --preset native-release -j "${JOBS:-2}"
  exec "$root/tools/wine-session.sh" "$PREFIX" "$0" "$@"
fi

cd "$root"
export WIN32_BUILD=$root/build/win32 NATIVE_BUILD=$root/build/native-release
outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT

failed=0
for i in "${!benchmarks[@]}"; do
  title=${benchmarks[$i]%%|*}
  command=${benchmarks[$i]#*|}
  export BENCH_WORK=$root/build/bench/$i
  rm -rf "$BENCH_WORK"; mkdir -p "$BENCH_WORK"
  printf '\n== %s\n' "$title"
  status=0
  timeout 1800 bash -c "set -o pipefail; $command" 2>&1 | tee "$outputs/$i" || status=$?
  echo "$status" > "$outputs/$i.status"
  [ "$status" -eq 0 ] || failed=$((failed + 1))
done

printf '\n== Summary\n'
for i in "${!benchmarks[@]}"; do
  printf '%s\n' "${benchmarks[$i]%%|*}"
  grep -E '^(figure|ratio): ' "$outputs/$i" | sed 's/^/  /' || true
  status=$(cat "$outputs/$i.status")
  [ "$status" -eq 0 ] || printf '  FAILED: exit %s (its output is above)\n' "$status"
done
[ "$failed" -eq 0 ]
