#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ again: the screenshot tests show the real
# dialogs under wine on an Xvfb display and capture them; their captures are copied here as
# PNG files. usage: tools/screenshots.sh   (make screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win32
prefix=$(realpath -m "$build/wineprefix")

if [ "${MARBELO_WINE_SESSION:-}" != "$prefix" ]; then
  cd "$root"
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 -j "${JOBS:-2}" --target Vornet uidriver configure_dialog_test
  exec "$root/tools/wine-session.sh" "$prefix" "$0" "$@"
fi

cd "$root"
rm -rf "$build/artifacts" "$build/tests/conduit/configure/artifacts"
# Vornet.exe's main dialog (102) and its data list (129), as their tests capture them.
ctest --preset win32 -R '^(vornet_dialog_screenshot|data_list_screenshot)$'
# The conduit's action dialogs, as their tests save them: the English one (399) from the
# layout test, the Japanese one (101) with the current settings HotSync Manager hands over.
(cd "$build/tests/conduit/configure" &&
  wine configure_dialog_test.exe \
    --gtest_filter='Dialogs.ShowTheirControlsInOrderWhereDesigned:Dialogs.JapaneseCurrentSettingsTexts' \
    --gtest_color=no </dev/null | tr -d '\r' | grep -E '^\[  (PASSED|FAILED)')

out=$root/docs/screenshots
mkdir -p "$out"
save() {  # save CAPTURE NAME
  /usr/bin/convert "$1" -strip -define png:compression-level=9 "$out/$2.png"
  printf '%s  %s bytes\n' "docs/screenshots/$2.png" "$(stat -c %s "$out/$2.png")"
}
save "$build/artifacts/vornet-dialog.png" main-dialog
save "$build/artifacts/data-list-dialog.png" data-list-dialog
save "$build/tests/conduit/configure/artifacts/dialog101-current-settings.bmp" action-dialog-ja
save "$build/tests/conduit/configure/artifacts/dialog399.bmp" action-dialog-en
