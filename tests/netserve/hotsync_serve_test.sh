#!/usr/bin/env bash
# Network HotSync end to end: `hotsync serve` under wine with the real Dalvex.dll and a scripted
# companion, the simulated handheld (handheld.exe) connecting over 127.0.0.1; its folder is read
# back with Palm::PDB. One server serves one handheld after another, failed ones among them.
# usage: hotsync_serve_test.sh WORK SAMPLE_KIF   (with the BIN_* and PREFIX variables set)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
conduit_tests=$here/../conduit
source "$conduit_tests/send/hotsync_session.sh"
source "$here/serve_session.sh"
work=$1
sample=$2
rm -rf "$work"; mkdir -p "$work/pc"
trap stop_server EXIT

arrived() {  # arrived HANDHELD DATABASE_NAME(UTF-8) FILE
  perl "$conduit_tests/send/check_pdb.pl" "$1" "$(hexname "$2")" "$3"
}
session_says() {  # session_says DIR TEXT: the last session line holds TEXT
  last_session "$1" | grep -qF -- "$2" || { echo "last session line: $(last_session "$1")"; return 1; }
}
pmdata_clean() { rm -f "$1"/PMData.* "$1/HH2PC.dat" "$1/DateSync.dat"; }

s=$work/s
hh=$s/hh
lay_out "$s"
start_server "$s" || exit 1
user="将棋太郎"
seen=0
next_session() {  # next_session: waits for the server's line of the handheld that just ran
  seen=$((seen + 1))
  wait_sessions "$s" "$seen" || echo "no session line $seen"
}

# A game record sent, then another file under the same name: the older database is replaced.
cp "$sample" "$work/pc/game01.kif"
choose_file "$s" "$work/pc/game01.kif"
run_handheld "$hh" --user "$user"
next_session
check "the handheld ends a send normally" test "$handheld_status" -eq 0
check "the game record arrives on the handheld" arrived "$hh" game01.kif "$work/pc/game01.kif"
check "the session line names the user and the file sent" \
  session_says "$s" "\"$user\" from 127.0.0.1:"
check "the session line says what was sent" session_says "$s" "sent \"game01.kif\" ($(stat -c %s "$sample") bytes); completed"

head -c 61439 /dev/urandom > "$work/pc/game01.kif"
choose_file "$s" "$work/pc/game01.kif"
run_handheld "$hh"
next_session
check "a file of 61439 bytes replaces the older database byte for byte" arrived "$hh" game01.kif "$work/pc/game01.kif"
check "the handheld holds one database" test "$(ls "$hh" | grep -c '\.pdb$')" -eq 1

# The size refusal reaches the handheld's own HotSync log and the console.
head -c 61440 /dev/urandom > "$work/pc/toolarge.bin"
choose_file "$s" "$work/pc/toolarge.bin"
run_handheld "$hh"
next_session
refusal='Marbelo － toolarge.bin : 転送するファイルサイズが大きすぎて転送できませんでした。'
check "the size refusal is in the handheld's log" test "$(log_lines "$hh" HotSync.log)" = "$(sjis "$refusal")"
check "the size refusal is on the console in UTF-8" grep -qF "  log: $refusal" "$s/serve.out"
check "a refused file sends nothing" session_says "$s" "nothing sent or retrieved; completed"

# A retrieval: records of many sizes, one beyond a single read piece and empty ones among them.
sizes="10 0 7 40000 1 0 65000 3"
perl "$conduit_tests/retrieve/make_pdb.pl" "$hh/KifuRecords.pdb" KifuRecords $sizes
cp "$hh/KifuRecords.pdb" "$work/before.pdb"
ask_retrieval "$s"
run_handheld "$hh"
next_session
check "the records arrive as record files with their data" \
  perl "$conduit_tests/retrieve/check_record_files.pl" "$work/before.pdb" "$s"
check "the retrieval-done marker is made" test -e "$s/HH2PC.dat"
check "the session line counts the records retrieved" session_says "$s" "retrieved 8 records from \"KifuRecords\"; completed"
pmdata_clean "$s"

# The handheld drops the connection in the middle of a send, then of a retrieval; the server
# says why and serves the next handheld.
head -c 5000 /dev/urandom > "$work/pc/game02.kif"
choose_file "$s" "$work/pc/game02.kif"
run_handheld "$hh" --drop-at WriteRecord:1
next_session
check "a handheld dropped in a send fails its sync" test "$handheld_status" -ne 0
check "the server says the connection was lost in the send" session_says "$s" "connection lost"
check "the dropped send's database holds no record" \
  perl -MPalm::PDB -MPalm::Raw -e '$p = Palm::PDB->new; $p->Load($ARGV[0]); exit(@{$p->{records} || []} ? 1 : 0)' \
  "$(grep -l game02.kif "$hh"/*.pdb | head -n 1)"

ask_retrieval "$s"
run_handheld "$hh" --drop-at ReadRecord:3
next_session
check "the server says the connection was lost in the retrieval" session_says "$s" "connection lost"
check "no marker after a failed retrieval" test ! -e "$s/HH2PC.dat" -a ! -e "$s/DateSync.dat"
check "the records before the drop are there" test "$(record_files "$s")" = "PMData.000"
pmdata_clean "$s"

# A handheld that stops answering in the middle of a retrieval: the server gives up after its
# 30 s, the conduit makes no marker, and the server goes on.
ask_retrieval "$s"
run_handheld "$hh" --silent-at ReadRecord:2
next_session
check "the server gives up on a silent handheld after 30 s" session_says "$s" "nothing from the peer within 30 s"
check "no marker after a retrieval from a silent handheld" test ! -e "$s/HH2PC.dat" -a ! -e "$s/DateSync.dat"
pmdata_clean "$s"

# Garbage on the wire: random bytes, then a packet that claims 4 GB.
head -c 300 /dev/urandom | timeout 20 bash -c "cat > /dev/tcp/127.0.0.1/$port"
next_session
check "random bytes end their connection with a line" session_says "$s" "handshake failed"
printf '\x01\xff\xff\xff\xff\xff' | timeout 20 bash -c "cat > /dev/tcp/127.0.0.1/$port"
next_session
check "a claimed length of 4 GB ends its connection with a line" session_says "$s" "handshake failed"

# Cancelled on the handheld: no conduit, and still a proper end.
choose_file "$s" "$work/pc/game02.kif"
run_handheld "$hh" --cancel-conduit
next_session
check "a cancelled sync is ended by the server" grep -q "ended by the desktop: cancelled" "$hh.out"
check "the session line says it was cancelled" session_says "$s" "cancelled on the handheld; cancelled on the handheld"

# After all that, the server still sends, even when the user takes longer to choose than the
# handheld waits in silence (tickles keep the session open).
choose_file "$s" "$work/pc/game02.kif"
printf '=40000\ncsvselname.txt\n' > "$s/companion.plan"
run_handheld "$hh"
next_session
check "the server still serves after the failures" arrived "$hh" game02.kif "$work/pc/game02.kif"
check "a slow choice of 40 s keeps its session" session_says "$s" "sent \"game02.kif\" (5000 bytes); completed"

# A second handheld that connects while a session runs waits for its turn, then syncs.
printf '=8000\ncsvselname.txt\n' > "$s/companion.plan"
(run_handheld "$s/first") &
first=$!
sleep 3
run_handheld "$s/second"
wait "$first"
seen=$((seen + 1)); next_session
check "the first of two handhelds syncs" arrived "$s/first" game02.kif "$work/pc/game02.kif"
check "the second handheld waits for its turn and syncs" arrived "$s/second" game02.kif "$work/pc/game02.kif"
stop_server
check "Ctrl-C stops the server" grep -q "^hotsync serve: stopped" "$s/serve.out"

# DoNothing, with --once: the conduit touches nothing and the server ends after the session.
d=$work/d
lay_out "$d"
cp "$hh"/*.pdb "$d/" 2>/dev/null; mkdir -p "$d/hh"; cp "$work/before.pdb" "$d/hh/KifuRecords.pdb"
start_server "$d" --once --action 6 || exit 1
ask_retrieval "$d"
run_handheld "$d/hh"
wait "$server_pid"; once_status=$?; server_pid=""
check "--once ends with 0 after its session" test "$once_status" -eq 0
check "DoNothing ends normally on the handheld" test "$handheld_status" -eq 0
check "DoNothing retrieves nothing" test -z "$(record_files "$d")" -a ! -e "$d/HH2PC.dat"
check "DoNothing's session line" grep -qF "nothing sent or retrieved; completed" "$d/serve.out"

# The fault plan and the trace work over the live handheld as over the folder.
f=$work/f
lay_out "$f"
start_server "$f" --once --fault write-record:1:0x3006 --trace "$(windows_path "$f/trace.txt")" || exit 1
choose_file "$f" "$work/pc/game02.kif"
run_handheld "$f/hh"
wait "$server_pid"; server_pid=""
check "an injected write failure reaches the handheld's log" \
  test "$(log_lines "$f/hh" HotSync.log)" = "$(sjis 'Palmへの書き込みに失敗しました。')"
check "the trace says the handheld is live" grep -q '^register-conduit handheld=live -> 0' "$f/trace.txt"
check "the trace shows the injected failure" grep -q '^write-record handle=[0-9]* .* -> 0x3006$' "$f/trace.txt"

finish
