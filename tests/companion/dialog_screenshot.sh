#!/usr/bin/env bash
# Shows Vornet's dialog on the session's display, saves a screenshot of the dialog alone and
# its control list, then cancels it. Runs inside tools/wine-session.sh.
# usage: dialog_screenshot.sh VORNET_EXE UIDRIVER_EXE OUTPUT_FOLDER
set -euo pipefail
vornet=$1 uidriver=$2 out=$3
mkdir -p "$out"
exchange=$(mktemp -d)
trap 'rm -rf "$exchange"' EXIT
cp "$vornet" "$exchange/Vornet.exe"

(cd "$exchange" && wine Vornet.exe </dev/null >/dev/null 2>&1) &
vornet_pid=$!
caption="Marbelo Conduit"
wine "$uidriver" wait "$caption" </dev/null
wine "$uidriver" controls "$caption" </dev/null | iconv -f CP932 -t UTF-8 >"$out/vornet-controls.txt"
# Only the dialog: its place as ImageMagick's geometry, cut out of the screen.
geometry=$(wine "$uidriver" rect "$caption" </dev/null | tr -d '\r')
import -window root -crop "$geometry" +repage "$out/vornet-dialog.png"
wine "$uidriver" click "$caption" 2 </dev/null
wait "$vornet_pid"
[ -f "$exchange/dum.dat" ] || { echo "no cancel marker after Cancel" >&2; exit 1; }
echo "screenshot: $out/vornet-dialog.png"
