#!/usr/bin/env bash
# Builds everything and runs every test. Needs no standard input.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" </dev/null
