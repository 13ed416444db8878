#!/usr/bin/env bash
# Fails when a plug-in source includes a header of a higher layer than its own.
#   check_layers.sh <source root>     checks <root>/plugin/src, <root>/plugin/models, <root>/plugin-gorvan
# The layers, lowest first (docs/plugin-lineages.md). A file may include its own layer and those
# below; "resource.h" (a family's control and string numbers) belongs to the family pages.
set -euo pipefail
root=${1:?usage: check_layers.sh <source root>}

# Layer of an include path's first folder under plugin/src (and of plugin/include's zenta/).
layer_of_folder() {
  case "$1" in
    zenta | profile) echo 0 ;;
    app) echo 1 ;;
    device) echo 2 ;;
    defaults) echo 3 ;;
    pages) echo 4 ;;
    sheets) echo 5 ;;
    exports) echo 6 ;;
    family) echo 7 ;;
    *) echo "" ;;
  esac
}
readonly kLineageLayer=8
readonly kResourceLayer=7

# Layer of a source file by its place; empty for a core folder that has no layer.
layer_of_file() {
  local rel=${1#"$root"/}
  case "$rel" in
    plugin/models/* | plugin-gorvan/*) echo $kLineageLayer ;;
    plugin/src/*/*) layer_of_folder "$(cut -d/ -f3 <<<"$rel")" ;;
    plugin/src/*) echo 0 ;;  # the records' definitions
  esac
}

status=0
while IFS= read -r -d '' file; do
  own=$(layer_of_file "$file")
  if [ -z "$own" ]; then
    echo "$file: its folder has no layer" >&2
    status=1
    continue
  fi
  while IFS= read -r line; do
    header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$line")
    if [ "$header" = resource.h ]; then
      target=$kResourceLayer
    elif [[ "$header" == */* ]]; then
      target=$(layer_of_folder "${header%%/*}")
      [ -n "$target" ] || continue  # class library, framework, system: below every layer
    else
      continue  # beside the file: its own layer
    fi
    if [ "$target" -gt "$own" ]; then
      echo "$file (layer $own) includes \"$header\" (layer $target)" >&2
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(find "$root/plugin/src" "$root/plugin/models" "$root/plugin-gorvan" -type f \
           \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0 2>/dev/null)
[ $status -eq 0 ] && echo "every include stays in its layer or goes down"
exit $status
