#!/bin/bash
# Fails when a name is defined twice program-wide: a class, struct, union or
# enum defined at namespace scope in two source files (two layouts under one
# name: the linker keeps one copy of each inline member, and the other
# library runs it on its own objects), or a function or variable with
# external linkage defined in two libraries' objects (a static link keeps
# whichever it meets first, silently).
# CheckOneDefinition.sh <source root> <static library>...
set -euo pipefail
root=$1
shift

# Types: read the sources as the project writes them (a namespace opened on
# a line of its own and closed by "}  // namespace"; a definition begins at
# the start of its line). Anonymous namespaces are file-local and skipped.
types=$(cd "$root" && find . -path ./build -prune -o -path './.*' -prune -o -path ./tests -prune -o \
          -path ./bench -prune -o -path ./fuzz -prune -o -path ./tools -prune -o \
          \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort | xargs awk '
  FNR == 1 { depth = 0 }
  /^(inline )?namespace [A-Za-z_:]* *\{ *$/ || /^namespace *\{ *$/ {
    n = $0; sub(/^(inline )?namespace */, "", n); sub(/ *\{ *$/, "", n)
    stack[++depth] = n; next
  }
  /^\} *\/\/ *namespace/ { if (depth > 0) depth--; next }
  /^(struct|class|union|enum|enum class|enum struct) [A-Za-z_][A-Za-z0-9_]*/ {
    if ($0 ~ /;[ \t]*(\/\/.*)?$/ && $0 !~ /\{/) next  # a declaration
    line = $0; sub(/^(enum class|enum struct|struct|class|union|enum) /, "", line)
    if (!match(line, /^[A-Za-z_][A-Za-z0-9_]*/)) next
    name = substr(line, 1, RLENGTH)
    if (substr(line, RLENGTH + 1, 2) == "::") next  # a member defined out of line
    scope = ""; local = 0
    for (i = 1; i <= depth; i++) { if (stack[i] == "") local = 1; scope = scope stack[i] "::" }
    if (!local && depth > 0) print scope name "\t" FILENAME ":" FNR
  }' | sort | awk -F'\t' '
  { where[$1] = where[$1] "  " $2 "\n"; count[$1]++ }
  END { for (name in count) if (count[name] > 1) printf "%s\n%s", name, where[name] }')

# Functions and variables: every external definition that is not weak
# (inline functions and template instances are weak and shared by design).
symbols=$(for lib in "$@"; do nm --defined-only --extern-only -A "$lib" 2>/dev/null; done |
  awk '$(NF-1) ~ /^[TDBR]$/ { where = $1; sub(/:$/, "", where); print $NF "\t" where }' | awk -F'\t' '
  { where[$1] = where[$1] "  " $2 "\n"; count[$1]++ }
  END { for (name in count) if (count[name] > 1) printf "%s\n%s", name, where[name] }' | c++filt)

if [[ -n $types || -n $symbols ]]; then
  [[ -n $types ]] && printf 'Types defined in more than one file:\n%s\n' "$types"
  [[ -n $symbols ]] && printf 'External definitions in more than one object:\n%s\n' "$symbols"
  exit 1
fi
echo "one definition of each name"
