#!/usr/bin/env bash
# Both ways the README starts KVT, through their own scripts and run
# headless by the scenario runner: ./kvt run's seeded sample school
# reaches the main window; ./kvt new's empty installation reaches the
# set-up wizard, which is driven to Finish, and the next start opens the
# school it wrote.
#   start-paths.sh SOURCE_ROOT KVT_SCENARIO
set -euo pipefail
root="$1"
runner="$2"
cases="$root/tests/fixtures/startup/start-paths"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
play() {  # play <program folder> <data folder> <scenario>
  local out
  if ! out="$("$runner" --program-folder "$1" --data-folder "$2" "$cases/$3")"; then
    echo "$out"
    fail "$3"
  fi
  printf '%s\n' "$out" > "$work/$3.transcript"
}

mkdir -p "$work/home" "$work/bin"
HOME="$work/home" "$root/tools/seed-sample-school" "$work/bin" >/dev/null
play "$work/bin" "$work/home" sample.txt
grep -q '^end: running; open: frmMain' "$work/sample.txt.transcript" || fail "the sample school did not open"

"$root/tools/lay-out-new-install" "$work/bin" "$work/new" >/dev/null
play "$work/new" "$work/new/c" new-install.txt
grep -q 'show frmSetUpWizard modal "Set Up Wizard"' "$work/new-install.txt.transcript" || fail "no set-up wizard"
grep -q '^end: program ended "set-up wizard finished"' "$work/new-install.txt.transcript" || fail "no Finish"
[ -f "$work/new/c/kvt/kvt21/kvt.dat" ] || fail "no kvt.dat in the new installation"
[ ! -e "$work/home/kvt/kvt21/kvt.prv" ] || fail "the sample school was touched"
play "$work/new" "$work/new/c" new-install-again.txt
grep -q '^end: running; open: frmMain' "$work/new-install-again.txt.transcript" || fail "the new school did not open"
echo "both start paths ok"
