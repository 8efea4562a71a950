#!/usr/bin/env bash
# Fails when a source file includes a higher layer. The layers, lowest first:
#   platform, core, media, definitions   (the foundation: each may include only the ones before it)
#   world, entities, script, frontend, states   (the game: may include one another and the foundation)
#   app   (start-up, frame loop, shutdown: nothing includes it)
# Prints every wrong-way include as "file:line: include" and exits 1; exits 0 when there is none.
set -euo pipefail
cd "$(dirname "$0")/../src"

# The rank of each folder under src/; the game folders share one.
declare -A rank=([platform]=1 [core]=2 [media]=3 [definitions]=4
                 [world]=5 [entities]=5 [script]=5 [frontend]=5 [states]=5 [app]=6)

status=0
# One grep over the whole tree: "file:line:#include "folder/...".
while IFS=: read -r file line text; do
  from=${file%%/*}
  to=${text#*\"}
  to=${to%%/*}
  from_rank=${rank[$from]}
  to_rank=${rank[$to]}
  if [ -z "${rank[$from]:-}" ] || [ -z "${rank[$to]:-}" ]; then
    echo "$file:$line: a folder in no layer (add it to scripts/check_layers.sh and CMake): $text"
    status=1
    continue
  fi
  # The entry point (app/main.cpp) is the executable's own; nothing else may include app.
  if [ "$to" = app ] && [ "$from" != app ]; then
    echo "$file:$line: includes the application layer: $text"
    status=1
  elif [ "$from_rank" -lt 5 ] && [ "$to_rank" -gt "$from_rank" ]; then
    echo "$file:$line: $from includes the higher layer $to: $text"
    status=1
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' .\
           | sed 's#^\./##')

if [ "$status" -ne 0 ]; then
  echo "check_layers: wrong-way includes found (see docs/conventions.md, \"Layers\")"
fi
exit "$status"
