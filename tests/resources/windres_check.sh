#!/usr/bin/env bash
# windres_check.sh WINDRES SOURCE_DIR WORK_DIR: compiles every product resource script with GNU
# windres, unchanged, on the resource headers alone (a script that includes a C++ header fails),
# and checks that the main script's resources all come through: the decompiled result holds
# every dialog and string id the scripts define.
set -euo pipefail
windres=$1
root=$2
work=$3
mkdir -p "$work"
flags=(--preprocessor=cpp -DRC_INVOKED -I "$root/afx/include" -I "$root/platform/include" -I "$root/resources")
status=0
while IFS= read -r script; do
  name=$(basename "$script" .rc)
  if ! (cd "$(dirname "$script")" && "$windres" "${flags[@]}" -i "$script" -o "$work/$name.res"); then
    echo "windres cannot compile $script"
    status=1
  fi
done < <(find "$root/resources" -name '*.rc' | sort)
[[ $status -eq 0 ]] || exit 1

main="$work/ArdentixOptions.res"
"$windres" -i "$main" -o "$work/ArdentixOptions.decompiled.rc"
preprocessed=$(cpp -P -DRC_INVOKED -I "$root/afx/include" -I "$root/platform/include" -I "$root/resources" \
  "$root/resources/ArdentixOptions.rc")
decompiled=$(cat "$work/ArdentixOptions.decompiled.rc")

# Ids as decimal numbers, sorted: dialogs are "ID DIALOGEX ...", strings "ID "text"" lines
# inside STRINGTABLE blocks ("ID, "text"" in windres's own output).
numbers() {
  local n
  while read -r n; do echo $((n)); done | sort -n | tr '\n' ' '
}
dialogs() { awk '$2 == "DIALOGEX" {print $1}' | numbers; }
strings() {
  awk '/^[ \t]*STRINGTABLE/ {inside = 1; next}
       inside && /^[ \t]*END/ {inside = 0}
       inside && match($0, /^[ \t]*(0[xX][0-9A-Fa-f]+|[0-9]+)/) {
         id = substr($0, RSTART, RLENGTH); gsub(/[ \t]/, "", id); print id
       }' | numbers
}
check() {
  local what=$1 expected=$2 found=$3
  if [[ "$expected" != "$found" ]]; then
    echo "$what of the scripts: $expected"
    echo "$what windres made:   $found"
    exit 1
  fi
}
check dialogs "$(dialogs <<<"$preprocessed")" "$(dialogs <<<"$decompiled")"
check strings "$(strings <<<"$preprocessed")" "$(strings <<<"$decompiled")"
echo "windres compiled every product script: dialogs $(dialogs <<<"$decompiled")"
echo "strings $(strings <<<"$decompiled")"
