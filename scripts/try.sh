#!/usr/bin/env bash
# Builds trussreport and starts it in the folder of the bundled example data
# files: type esempio.dat at the prompt, and read examples/Relazione.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build" >/dev/null
cd "$root/examples"
exec "$root/build/trussreport"
