# Shared by the network HotSync scripts (sourced after ../conduit/send/hotsync_session.sh):
# starts `hotsync serve` under wine on a free port of 127.0.0.1, runs the simulated handheld
# against it and stops the server. Needs BIN_HANDHELD (handheld.exe under wine, or the native
# handheld) besides the BIN_* there.

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

server_pid=""
port=""

# start_server DIR [hotsync serve options...]: serves with DIR's Dalvex.dll; output in DIR/serve.out.
start_server() {
  local dir=$1; shift
  port=$(free_port)
  (cd "$dir" && exec timeout 1200 wine hotsync.exe serve --bind 127.0.0.1 --port "$port" \
      --conduit "$(windows_path "$dir/Dalvex.dll")" "$@" </dev/null >"$dir/serve.out" 2>&1) &
  server_pid=$!
  local waited=0
  until grep -q '^listening on 127.0.0.1:' "$dir/serve.out" 2>/dev/null; do
    sleep 0.5; waited=$((waited + 1))
    if [ "$waited" -ge 120 ] || ! kill -0 "$server_pid" 2>/dev/null; then
      echo "the server did not start:"; cat "$dir/serve.out"; return 1
    fi
  done
}

# Ctrl-C first (timeout passes it on to the server), then what it takes; every wait bounded.
server_status=""
stop_server() {
  [ -n "$server_pid" ] || return 0
  local signal
  for signal in INT TERM KILL; do
    kill -"$signal" "$server_pid" 2>/dev/null
    for _ in $(seq 1 20); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.5; done
    kill -0 "$server_pid" 2>/dev/null || break
  done
  wait "$server_pid" 2>/dev/null
  server_status=$?
  server_pid=""
}

# Waits (bounded) for the server's console to show N session lines in all.
session_lines() { grep '^hotsync serve: .* from 127\.0\.0\.1:[0-9]*: ' "$1/serve.out" 2>/dev/null; }
sessions_seen() { session_lines "$1" | wc -l; }
wait_sessions() {  # wait_sessions DIR N
  for _ in $(seq 1 120); do
    [ "$(sessions_seen "$1")" -ge "$2" ] && return 0
    sleep 0.5
  done
  return 1
}

# run_handheld FOLDER [handheld options...]: one HotSync; output in FOLDER.out, exit code kept.
handheld_status=0
run_handheld() {
  local folder=$1; shift
  mkdir -p "$folder"
  if [[ $BIN_HANDHELD == *.exe ]]; then
    timeout 300 wine "$BIN_HANDHELD" sync --folder "$(windows_path "$folder")" --port "$port" "$@" \
      </dev/null >"$folder.out" 2>&1
  else
    timeout 300 "$BIN_HANDHELD" sync --folder "$folder" --port "$port" "$@" </dev/null >"$folder.out" 2>&1
  fi
  handheld_status=$?
}

# The last session line of the server, as printed (UTF-8).
last_session() { session_lines "$1" | tail -n 1; }
