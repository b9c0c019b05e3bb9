#!/usr/bin/env bash
# Builds everything and runs every test, in three phases: the normal build
# (build/); the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, clang), whose end-to-end
# tests run the sanitized programs; and a short fixed-time run of each fuzz
# target (build-fuzz/, fuzz/run_fuzz.sh). Installs the test and fuzzing
# tools it lacks (scripts/setup.sh test). Needs no standard input. Each
# phase starts with a heading; the last line says that everything passed,
# with ctest's counts, the fuzz executions and the time it all took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

heading() { printf '\n==== %s ====\n' "$1"; }

# ctest's output goes to the screen and to a log, whose summary line
# ("100% tests passed, 0 tests failed out of N") gives the counts.
run_ctest() {
  (cd "$1" && ctest --output-on-failure -j"$(nproc)" </dev/null) | tee "$logs/$2"
}
passed_count() { grep -oE 'tests failed out of [0-9]+' "$logs/$1" | grep -oE '[0-9]+$'; }
skipped_count() { grep -cE '\*\*\*Skipped' "$logs/$1" || true; }

heading "1/3 build and test (build/)"
# build/ may come from scripts/try.sh, configured without the tests.
"$root/scripts/build.sh" "$root/build" -DTRUSS_TESTS=ON -DTRUSS_BENCH=ON
run_ctest "$root/build" normal

heading "2/3 build and test with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)"
# A sanitizer error stops the program at once with a stack trace, and the
# abort is a signal no test takes for a normal ending.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTRUSS_SANITIZE=ON -DTRUSS_BENCH=OFF
run_ctest "$root/build-sanitize" sanitized

heading "3/3 fuzzing (build-fuzz/)"
"$root/fuzz/run_fuzz.sh" "$root/build-fuzz" </dev/null | tee "$logs/fuzz"
fuzz_runs=$(grep -oE '^fuzz: [0-9]+ runs' "$logs/fuzz" | grep -oE '[0-9]+')

elapsed=$((SECONDS - started))
printf '\nAll passed: %s tests (%s skipped), %s sanitized tests (%s skipped), %s fuzz executions, in %dm%02ds.\n' \
  "$(passed_count normal)" "$(skipped_count normal)" "$(passed_count sanitized)" "$(skipped_count sanitized)" \
  "$fuzz_runs" $((elapsed / 60)) $((elapsed % 60))
