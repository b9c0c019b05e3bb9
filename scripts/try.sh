#!/usr/bin/env bash
# The quick way in: installs only what building the programs needs (cmake,
# g++, make), builds trussreport, trussprompt, trussdraw and trussexport into build/
# without the tests, and starts trussreport in the folder of the bundled
# example data files: type esempio.dat at the prompt, then read
# examples/Relazione.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/setup.sh" build
echo "Building trussreport, trussprompt, trussdraw and trussexport in build/ ..."
# A new build/ leaves the tests out; one that scripts/test.sh configured
# keeps its settings, so its tests stay there for ctest.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" >/dev/null
else
  cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRUSS_TESTS=OFF -DTRUSS_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target truss_programs
echo
echo "Starting build/trussreport in examples/: type esempio.dat, then read examples/Relazione.txt."
cd "$root/examples"
exec "$build/trussreport"
