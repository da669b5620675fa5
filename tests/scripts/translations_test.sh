#!/usr/bin/env bash
# The English .ts against the sources: reading the marked texts anew changes nothing, and no
# entry is left unfinished or kept for a text the sources no longer have.
#   translations_test.sh SOURCE_DIR LUPDATE
set -euo pipefail
src=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

ts=$src/data/translations/xrv_en.ts
cp "$ts" "$work/xrv_en.ts"
(cd "$src" && "$lupdate" -silent -locations none -source-language ja -target-language en \
    -tr-function-alias QT_TRANSLATE_NOOP+=XRV_TEXT,QT_TRANSLATE_NOOP+=XRV_MESSAGE \
    core catalogue links dialogs shell xrvset xrvnet -ts "$work/xrv_en.ts") >/dev/null 2>&1 ||
    fail "lupdate did not run"
if grep -n 'type="unfinished"' "$work/xrv_en.ts" >&2; then
    fail "texts without an English translation (cmake --build build --target update_translations)"
fi
if grep -nE 'type="(vanished|obsolete)"' "$work/xrv_en.ts" >&2; then
    fail "translations of texts the sources no longer have"
fi
diff -u "$ts" "$work/xrv_en.ts" >&2 || fail "the .ts is not what the sources give"
echo "translations: $(grep -c '<message>' "$ts") texts, every one translated"
