#!/usr/bin/env bash
# Builds everything and runs every test, three ways: the normal build
# (build/); the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, clang), whose end-to-end
# tests run the sanitized programs; and a short fixed-time run of each fuzz
# target (build-fuzz/, fuzz/run_fuzz.sh). Installs the test and fuzzing
# tools it lacks (scripts/setup.sh test). Needs no standard input.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# build/ may come from scripts/try.sh, configured without the tests.
"$root/scripts/build.sh" "$root/build" -DTRUSS_TESTS=ON -DTRUSS_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" </dev/null)

# A sanitizer error stops the program at once with a stack trace, and the
# abort is a signal no test takes for a normal ending.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTRUSS_SANITIZE=ON -DTRUSS_BENCH=OFF
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$(nproc)" </dev/null)

"$root/fuzz/run_fuzz.sh" "$root/build-fuzz" </dev/null
