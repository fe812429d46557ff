#!/usr/bin/env bash
# Prints the figures of network HotSync beside the folder handheld: a send of 61439 bytes and a
# retrieval of 1000 records of 1 KB, each through `hotsync serve` and the simulated handheld
# (handheld.exe) over 127.0.0.1, and through `hotsync sync` on a handheld folder.
# usage: bench_network.sh WIN32_BUILD [WORK]
# Runs itself inside a wine session for the build's prefix unless it already is in one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "$1")
work=$(realpath -m "${2:-$build/bench_network}")
export PREFIX=$build/wineprefix
[ "${MARBELO_WINE_SESSION:-}" = "$PREFIX" ] || exec "$root/tools/wine-session.sh" "$PREFIX" "$0" "$@"
# The native Linux handheld may stand in for handheld.exe: BIN_HANDHELD=build/native/platform/handheld/handheld
export BIN_HANDHELD=${BIN_HANDHELD:-$build/platform/handheld/handheld.exe}
source "$root/tests/conduit/send/hotsync_session.sh"
use_build "$build"
source "$here/serve_session.sh"
trap stop_server EXIT
rm -rf "$work"; mkdir -p "$work/pc"
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
ratio() { awk -v n="$1" -v f="$2" 'BEGIN { printf "%.2f", (f > 0 ? n / f : 0) }'; }
records=$(for _ in $(seq 1000); do echo 1024; done)
head -c 61439 /dev/urandom > "$work/pc/bench.kif"

# The folder handheld: `hotsync sync`, one process per session.
lay_out "$work/f"
choose_file "$work/f" "$work/pc/bench.kif"
start=$(now); run_session "$work/f"; folder_send=$(seconds "$start" "$(now)")
ls "$work/f/handheld/"*.pdb >/dev/null 2>&1 || { echo "the folder send did not arrive"; exit 1; }
rm -f "$work/f/handheld/"*.pdb
perl "$root/tests/conduit/retrieve/make_pdb.pl" "$work/f/handheld/Bench.pdb" Bench $records
ask_retrieval "$work/f"
start=$(now); run_session "$work/f"; folder_retrieve=$(seconds "$start" "$(now)")
[ -e "$work/f/HH2PC.dat" ] && [ -e "$work/f/PMData.999" ] || { echo "the folder retrieval did not finish"; exit 1; }
folder_copy=$(seconds "$(stat -c %.9Y "$work/f/PMData.000")" "$(stat -c %.9Y "$work/f/HH2PC.dat")")

# The network: one server, one handheld process per session.
lay_out "$work/n"
start_server "$work/n"
choose_file "$work/n" "$work/pc/bench.kif"
start=$(now); run_handheld "$work/n/hh"; network_send=$(seconds "$start" "$(now)")
wait_sessions "$work/n" 1
[ "$handheld_status" -eq 0 ] && last_session "$work/n" | grep -q 'sent "bench.kif" (61439 bytes); completed' ||
  { echo "the network send failed:"; cat "$work/n/hh.out" "$work/n/serve.out"; exit 1; }
rm -f "$work/n/hh/"*.pdb
perl "$root/tests/conduit/retrieve/make_pdb.pl" "$work/n/hh/Bench.pdb" Bench $records
ask_retrieval "$work/n"
start=$(now); run_handheld "$work/n/hh"; network_retrieve=$(seconds "$start" "$(now)")
[ -e "$work/n/HH2PC.dat" ] && [ -e "$work/n/PMData.999" ] || { echo "the network retrieval did not finish"; exit 1; }
network_copy=$(seconds "$(stat -c %.9Y "$work/n/PMData.000")" "$(stat -c %.9Y "$work/n/HH2PC.dat")")
stop_server

echo "Each session: one program start (hotsync.exe for the folder, $(basename "$BIN_HANDHELD") for the network),"
echo "the conduit, the companion; the copy runs from the first record file to the retrieval-done marker."
echo "figure: folder send of 61439 bytes (session): $folder_send s (ratio 1.00)"
echo "figure: network send of 61439 bytes (session): $network_send s (ratio $(ratio "$network_send" "$folder_send"))"
echo "figure: folder retrieval of 1000 records of 1 KB (session): $folder_retrieve s (ratio 1.00)"
echo "figure: network retrieval of 1000 records of 1 KB (session): $network_retrieve s (ratio $(ratio "$network_retrieve" "$folder_retrieve"))"
echo "figure: folder retrieval copy of 1000 records: $folder_copy s (ratio 1.00)"
echo "figure: network retrieval copy of 1000 records: $network_copy s (ratio $(ratio "$network_copy" "$folder_copy"))"
echo "ratio: network/folder session: send $(ratio "$network_send" "$folder_send"), retrieval $(ratio "$network_retrieve" "$folder_retrieve"); retrieval copy $(ratio "$network_copy" "$folder_copy")"
