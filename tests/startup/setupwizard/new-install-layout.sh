#!/usr/bin/env bash
# tools/lay-out-new-install: a program folder of its own whose drive c: is
# empty (no pointer, no data), programs copied afresh on a second run, the
# settings and the school's files kept.
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for p in KVT KVTKeyward KvtUpdate KVTkb; do echo "$p one" > "$work/bin/$p"; done
"$root/tools/lay-out-new-install" "$work/bin" "$work/new" >/dev/null
fail() { echo "FAILED: $*"; exit 1; }
grep -qx "Drive.c=$work/new/c"$'\r' "$work/new/KVTinstall.ini" || fail "drive c: is not the new folder's own"
[ -d "$work/new/c" ] && [ -z "$(ls -A "$work/new/c")" ] || fail "drive c: is not empty"
[ ! -e "$work/new/KVTpath.txt" ] || fail "a pointer was written"
[ "$(cat "$work/new/KVT")" = "KVT one" ] || fail "KVT not copied"
mkdir -p "$work/new/c/kvt/kvt21" && echo school > "$work/new/c/kvt/kvt21/kvt.dat"
echo "; kept" >> "$work/new/KVTinstall.ini"
for p in KVT KVTKeyward KvtUpdate KVTkb; do echo "$p two" > "$work/bin/$p"; done
"$root/tools/lay-out-new-install" "$work/bin" "$work/new" >/dev/null
[ "$(cat "$work/new/KVT")" = "KVT two" ] || fail "KVT not copied afresh"
grep -q "; kept" "$work/new/KVTinstall.ini" || fail "the settings were rewritten"
[ -f "$work/new/c/kvt/kvt21/kvt.dat" ] || fail "the school's files went"
echo "new installation layout ok"
