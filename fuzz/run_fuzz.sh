#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into their own folder (default
# build-fuzz/, or $1) and runs each one for a fixed time (TRUSS_FUZZ_SECONDS,
# default 20) from its seed corpus in fuzz/corpus/<target>/. New inputs go to
# a temporary folder, so the repository's corpus is only read. Prints each
# run's "Done N runs" line; a crash, a leak, a timeout or an out-of-memory
# input fails the script, with the input that did it shown in hex (turn it
# into a regression test of the normal suite, then fix the code).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-fuzz}")
seconds=${TRUSS_FUZZ_SECONDS:-20}

cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTRUSS_FUZZ=ON -DTRUSS_TESTS=OFF -DTRUSS_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target truss_fuzz

# target and its largest input: a token a little past the 11520 significant
# digits that the real reader keeps, a data file of a few hundred nodes, a
# session of a few hundred answers (every answer needs its own line, so this
# bounds the work too), a verification file of a hundred lines.
targets=(number_reader:12000 data_file:8192 dialogue:4096 verification_file:4096)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
total=0
for entry in "${targets[@]}"; do
  target=${entry%%:*}
  maxLength=${entry##*:}
  mkdir -p "$work/$target/new" "$work/$target/artifacts"
  log=$work/$target/log
  status=0
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len="$maxLength" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" \
    "$work/$target/new" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  done_line=$(grep -E '^Done [0-9]+ runs' "$log" || true)
  runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  total=$((total + runs))
  if [ "$status" -ne 0 ] || [ -z "$done_line" ]; then
    failed=1
    echo "fuzz $target: FAILED (status $status)"
    tail -n 60 "$log"
    for input in "$work/$target/artifacts"/*; do
      [ -f "$input" ] || continue
      echo "input that failed ($(basename "$input")):"
      od -A d -t x1z -v "$input" | head -n 40
    done
  else
    echo "fuzz $target: $done_line"
  fi
done
echo "fuzz: $total runs in all, $((${#targets[@]} * seconds)) seconds"
exit "$failed"
