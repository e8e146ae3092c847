#!/usr/bin/env bash
# windres_check.sh WINDRES SOURCE_DIR WORK_DIR: compiles every product resource script on its
# own with GNU windres, unchanged, on the resource headers alone (a script that includes a C++
# header fails). test_page_resources compares what windres makes of the main script with ours.
set -euo pipefail
windres=$1
root=$2
work=$3
mkdir -p "$work"
flags=(--preprocessor=cpp -DRC_INVOKED -I "$root/afx/include" -I "$root/platform/include" -I "$root/resources")
count=0
while IFS= read -r script; do
  if ! "$windres" "${flags[@]}" -i "$script" -o "$work/$(basename "$script" .rc).res"; then
    echo "windres cannot compile $script"
    exit 1
  fi
  count=$((count + 1))
done < <(find "$root/resources" -name '*.rc' | sort)
[[ $count -gt 0 ]] || { echo "no product scripts found"; exit 1; }
echo "windres compiled all $count product scripts"
