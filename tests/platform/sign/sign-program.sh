#!/usr/bin/env bash
# The signing command end to end: a key pair made once, a program signed,
# the check passing for it and failing for a changed copy.
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$tool" new-keys secret.key programs.key
[ "$(stat -c %a secret.key)" = 600 ]
if "$tool" new-keys secret.key other.key 2>/dev/null; then echo "a key pair was made over another"; exit 1; fi
printf 'program bytes' > KVTKeyward
"$tool" sign secret.key KVTKeyward
[ "$(stat -c %s KVTKeyward.sig)" = 64 ]
"$tool" check programs.key KVTKeyward
printf 'program bytes!' > KVTKeyward
if "$tool" check programs.key KVTKeyward; then echo "a changed program verified"; exit 1; fi
echo ok
