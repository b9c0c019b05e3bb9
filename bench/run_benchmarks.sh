#!/usr/bin/env bash
# End-to-end timings of both programs against the floor of their work, then
# the micro-benchmarks. Builds in Release into build-bench (only what is out
# of date), makes its own workloads in a temporary folder, runs each program
# redirected several times and prints the median of each next to the median
# of its floor, measured in the same run, and the median of their run-by-run
# ratios against its target (1 for trussreport, 2 for trussprompt, 1.5 for
# trussexport, 1.2 for its influence envelope, 2 for trussdraw --cremona, 5
# for the huge values).
#   trussreport: a 9999-node ALL data file; floor = reading the data file and
#     writing as many bytes as the report has, 256 bytes a write.
#   trussprompt: answers for a 100000-node truss, random values with four
#     decimals and both signs; floor = copying the answer file and as many
#     bytes as the transcript has through a pipe.
#   trussexport: the same 9999-node data file to JSON; floor = reading the
#     data file and writing as many bytes as the JSON has, in one write.
#   trussexport --csv=envelope: the influence envelope of the same file, a
#     unit load at each of its 9999 nodes, on both cores; floor = 9999 times
#     one whole solve of the girder (BM_SingleSolve_Extended of truss_bench,
#     run afresh before each program run), against a target of 1.2.
#   trussexport --treno: a train of 4 loads (60,120,120,60 at 3.2, 1.4 and
#     2.4) over every node of the same file, its envelope as CSV, against
#     the unit-load envelope above (the same load nodes): target 2.
#   trussdraw --cremona: the same 9999-node file drawn with its force
#     diagram; floor = trussdraw drawing the same file without it, against
#     a target of 2.
#   solve and verify: truss_bench's solve and verification of every bar of
#     the 9999-node girder against its solve alone, against a target of 2.
#   6 cases combined and verified: truss_bench's six load cases of the same
#     girder solved, combined into the ultimate envelope of every bar and
#     reaction and every bar verified on it, against the six solves alone,
#     against a target of 1.5.
#   influence ordinates: the peak memory (goal 64 MB) and time of
#     trussexport --csv=influence --bars=all and --influence --bars=1-1000
#     on the 9999-node file, written to /dev/null.
#   displacements: truss_bench's joint displacements of the solved
#     9999-node girder against its solve, against a target of 0.5.
#   trussreport, huge values: 9999-node INP data files whose every value lies
#     between 1e3999 and 1e4000, or 1e4931 and 1e4932 (reports of 160 and
#     200 MB, every number written out in thousands of digits); floor as for
#     the first.
# Usage: bench/run_benchmarks.sh [RUNS] [truss_bench options...]
#   RUNS defaults to 7; the options go to truss_bench as they are, for
#   example --benchmark_filter=FixedField.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
runs=7
if [[ ${1:-} =~ ^[1-9][0-9]*$ ]]; then
  runs=$1
  shift
fi

# The build's messages are shown only when it fails.
build_log=$(mktemp)
# Configured every time (quick), so that a program added since the folder
# was made is known to it.
if ! { if [ -f "$build/CMakeCache.txt" ]; then cmake -S "$root" -B "$build"; else
         cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
           -DTRUSS_TESTS=OFF -DTRUSS_BENCH=ON; fi; } >"$build_log" 2>&1 ||
   ! cmake --build "$build" -j2 --target trussreport trussprompt trussexport trussdraw trussverify truss_bench >>"$build_log" 2>&1; then
  cat "$build_log" >&2
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# --- Workloads ---------------------------------------------------------------

# A girder of triangles: odd nodes on the bottom chord, even on the top one,
# a vertical load on every node, pin at node 1 and roller at the last node.
awk -v n=9999 'BEGIN {
  print "Trave di prova da 9999 nodi"; print n
  for (i = 1; i <= n; i++)
    printf "%d %.3f %.3f %.3f %.3f\n", i, 1.5 * (i - 1), (i % 2 == 0) ? 2.25 : 0,
           (i % 7 == 0) ? 5 : 0, -((i * 37) % 1000) / 10
  print 1, n; print "ALL"
}' >data.dat

# Typed as people type them: every value with four decimals, of either
# sign, drawn at random (a fixed seed, so every run types the same): the
# girder's chords shifted a little at each node, loads up to 100 each way.
awk -v n=100000 'BEGIN {
  srand(20261212)
  print n
  for (i = 1; i <= n; i++)
    printf "%.4f\n%.4f\n%.4f\n%.4f\n", 1.5 * (i - 1) + 0.5 * rand(),
           ((i % 2 == 0) ? 2.25 : 0) + 0.3 * rand() - 0.15, 200 * rand() - 100, 200 * rand() - 100
  print 1; print n; print ""; print ""; print ""
}' >answers.txt

# Huge values: every coordinate and load between 10^(E-1) and 10^E.
huge_data() {
  awk -v n=9999 -v e="$1" 'BEGIN {
    print "Valori enormi"; print n
    for (i = 1; i <= n; i++)
      printf "%d %d.%03de%d %d.%03de%d %d.%03de%d -%d.%03de%d\n", i, 1 + i % 9, i % 1000, e - 1,
             1 + (i * 7) % 9, (i * 3) % 1000, e - 1, 1 + (i * 5) % 9, (i * 11) % 1000, e - 1,
             1 + (i * 3) % 9, (i * 13) % 1000, e - 1
    print 1, n; print "INP"
  }'
}
huge_data 4000 >huge4000.dat
huge_data 4932 >huge4932.dat

report="$build/trussreport"
prompt="$build/trussprompt"
export="$build/trussexport"

run_report() { printf '%s\n\n' "${1:-data.dat}" | "$report" >/dev/null; }
run_prompt() { "$prompt" <answers.txt | cat >/dev/null; }
run_export() { "$export" data.dat >export_out.json; }
run_influence() { "$export" --csv=envelope data.dat >influence_out.csv; }
run_train() { "$export" --treno=60,120,120,60@3.2,1.4,2.4 --csv=envelope data.dat >train_out.csv; }
run_cremona() { "$build/trussdraw" --cremona data.dat cremona.svg; }
floor_cremona() { "$build/trussdraw" data.dat plain.svg; }

# One run of each first: checks the exit status and gives the output sizes.
run_report
[ -s Relazione.txt ] || { echo "trussreport wrote no report" >&2; exit 1; }
report_bytes=$(stat -c %s Relazione.txt)
"$prompt" <answers.txt >transcript.txt
transcript_bytes=$(stat -c %s transcript.txt)
grep -q "Somma forze nei nodi" transcript.txt || { echo "trussprompt showed no results" >&2; exit 1; }

"$export" data.dat >export.json || { echo "trussexport failed" >&2; exit 1; }
export_bytes=$(stat -c %s export.json)
head -c "$export_bytes" /dev/zero >export_sized.bin
head -c "$report_bytes" /dev/zero >report_sized.bin
head -c "$transcript_bytes" /dev/zero >transcript_sized.bin

# floor_report [DATA SIZED]: the data file read, the sized bytes written.
floor_report() {
  cat "${1:-data.dat}" >/dev/null
  dd if="${2:-report_sized.bin}" of=floor_out.bin bs=256 status=none
}
floor_prompt() { cat answers.txt transcript_sized.bin | cat >/dev/null; }
floor_export() {
  cat data.dat >/dev/null
  dd if=export_sized.bin of=export_out.json bs="$export_bytes" status=none
}

# --- Timing ------------------------------------------------------------------

# time_into FILE COMMAND: appends the command's wall time and the CPU time
# (user + system) of all its processes, in seconds, to FILE. The command's
# own standard error still goes to the terminal.
time_into() {
  local file=$1 TIMEFORMAT='%R %U %S'
  shift
  { time "$@" 2>&3; } 3>&2 2>>"$file"
}

# repeat COUNT COMMAND: the command COUNT times in a row. The short
# workloads are timed five runs at a time, so the shell's millisecond
# clock does not decide their ratio; their times are shown per run.
short_repeat=5
repeat() {
  local count=$1 i
  shift
  for ((i = 0; i < count; i++)); do "$@"; done
}

# The median of the numbers on standard input, one a line.
median_of_lines() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# median FILE COLUMN [PER]: the median of the wall (1) or CPU (2) times, in
# ms, each divided by PER (the runs that one time covers; 1 by default).
median() {
  awk -v c="$2" -v n="${3:-1}" '{ print ((c == 1) ? $1 : $2 + $3) * 1000 / n }' "$1" | median_of_lines
}

# median_ratio PROGRAM-FILE FLOOR-FILE COLUMN: the median, over the runs, of
# the ratio of each program run to the floor run that followed it.
median_ratio() {
  paste -d ' ' "$1" "$2" |
    awk -v c="$3" '{ p = (c == 1) ? $1 : $2 + $3; f = (c == 1) ? $4 : $5 + $6; print (f > 0) ? p / f : 0 }' |
    median_of_lines
}

# Program and floor alternate, so both meet the same load of the machine.
for ((r = 0; r < runs; r++)); do
  time_into t_report repeat $short_repeat run_report
  time_into t_report_floor repeat $short_repeat floor_report
  time_into t_prompt repeat $short_repeat run_prompt
  time_into t_prompt_floor repeat $short_repeat floor_prompt
  time_into t_export repeat $short_repeat run_export
  time_into t_export_floor repeat $short_repeat floor_export
  time_into t_cremona repeat $short_repeat run_cremona
  time_into t_cremona_floor repeat $short_repeat floor_cremona
done
# floor_influence FILE: 9999 single solves at the micro-benchmark's pace,
# appended to FILE as the time lines are (wall, then CPU as user time).
floor_influence() {
  "$build/truss_bench" --benchmark_filter='^BM_SingleSolve_Extended$' --benchmark_format=csv \
    --benchmark_min_time=0.3 2>/dev/null |
    awk -F, '/^"BM_SingleSolve_Extended"/ { printf "%.3f %.3f 0\n", $3 * 9999 / 1e6, $4 * 9999 / 1e6 }' >>"$1"
}
run_influence
[ "$(wc -l <influence_out.csv)" -eq 19996 ] || { echo "trussexport wrote no envelope" >&2; exit 1; }
run_train
[ "$(wc -l <train_out.csv)" -eq 19999 ] || { echo "trussexport wrote no train envelope" >&2; exit 1; }
for ((r = 0; r < runs; r++)); do
  time_into t_influence run_influence
  floor_influence t_influence_floor
  time_into t_train run_train
done
influence_peak=
ordinates_peaks=
if [ -x /usr/bin/time ]; then
  influence_peak=$(/usr/bin/time -f %M "$export" --csv=envelope data.dat 2>&1 >/dev/null | tail -n 1)
  # The ordinates of many bars go out block by block: every bar's as CSV (one
  # pass), and 1000 bars' as JSON (groups of bars solved again), to
  # /dev/null; each run's peak memory and time, against a goal of 64 MB.
  for options in "--csv=influence --bars=all" "--influence --bars=1-1000"; do
    # shellcheck disable=SC2086
    ordinates_peaks+=$(/usr/bin/time -f "%M KB in %e s" "$export" $options -o /dev/null data.dat 2>&1 | tail -n 1)
    ordinates_peaks+=" ($options); "
  done
fi

# The huge reports after the rest, so that the writing back of their pages
# does not fall into the other timings; each output is removed at once.
declare -A huge_bytes
for e in 4000 4932; do
  run_report huge$e.dat
  grep -q "Nodo : 9999 | [0-9]\{4000\}" Relazione.txt || { echo "trussreport wrote no huge values" >&2; exit 1; }
  huge_bytes[$e]=$(stat -c %s Relazione.txt)
  head -c "${huge_bytes[$e]}" /dev/zero >huge${e}_sized.bin
done
rm -f Relazione.txt
for ((r = 0; r < runs; r++)); do
  for e in 4000 4932; do
    time_into t_huge$e run_report huge$e.dat
    rm -f Relazione.txt
    time_into t_huge${e}_floor floor_report huge$e.dat huge${e}_sized.bin
    rm -f floor_out.bin
  done
done

# row LABEL PROGRAM-FILE FLOOR-FILE TARGET [PER]: medians of the times (per
# run), and the median of the run-by-run ratios against the target.
row() {
  local label=$1 program=$2 floor=$3 target=$4 per=${5:-1}
  awk -v l="$label" -v t="$(median "$program" 1 "$per")" -v f="$(median "$floor" 1 "$per")" \
      -v r="$(median_ratio "$program" "$floor" 1)" -v tc="$(median "$program" 2 "$per")" \
      -v fc="$(median "$floor" 2 "$per")" -v rc="$(median_ratio "$program" "$floor" 2)" -v g="$target" 'BEGIN {
    printf "%-44s %8.1f %8.1f %6.2f  %-10s %8.1f %8.1f %6.2f\n", l, t, f, r,
           (r <= g ? "within " g "x" : "ABOVE " g "x"), tc, fc, rc }'
}

echo "End-to-end, median of $runs runs; times in ms a run, ratio = median of the run-by-run ratios"
echo "(wall: against the target; CPU: user + system)"
printf '%-44s %8s %8s %6s  %-10s %8s %8s %6s\n' "program (workload)" "wall" "floor" "ratio" "" \
  "CPU" "floor" "ratio"
row "trussreport (9999 nodes ALL, $report_bytes B)" t_report t_report_floor 1 $short_repeat
row "trussprompt (100000 nodes, $transcript_bytes B)" t_prompt t_prompt_floor 2 $short_repeat
row "trussexport (9999 nodes JSON, $export_bytes B)" t_export t_export_floor 1.5 $short_repeat
row "trussexport --csv=envelope (9999 loads)" t_influence t_influence_floor 1.2
row "trussexport --treno (4 loads, 9999 nodes)" t_train t_influence 2
row "trussdraw --cremona (9999 nodes)" t_cremona t_cremona_floor 2 $short_repeat
for e in 4000 4932; do
  row "trussreport (huge 1e$e INP, ${huge_bytes[$e]} B)" t_huge$e t_huge${e}_floor 5
done
# A pair of truss_bench benchmarks: the median of WORK against the median of
# FLOOR, in the table's form, against TARGET.
#   bench_pair LABEL WORK FLOOR TARGET
bench_pair() {
  "$build/truss_bench" --benchmark_filter="^($2|$3)\$" --benchmark_format=csv \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, -v label="$1" -v work="\"$2_median\"" -v floor="\"$3_median\"" -v target="$4" '
      $1 == work { v = $3 / 1000 } $1 == floor { f = $3 / 1000 }
      END { printf "%-44s %8.2f %8.2f %6.2f  %-10s\n", label, v, f, v / f,
                   (v / f <= target ? "within " target "x" : "ABOVE " target "x") }'
}
# The solve and verification of every bar of the 9999-node girder (a section
# on every bar) against the solve alone: goal 2. Six load cases combined (the
# ultimate envelope of every bar and reaction) and every bar verified on the
# envelope, against the six solves alone: goal 1.5. The joint displacements
# of the solved girder against its solve: goal 0.5.
bench_pair "solve and verify (9999 nodes, every bar)" BM_SolveAndVerify_Extended BM_SolveTruss_Extended 2
bench_pair "6 cases combined and verified (9999 nodes)" BM_CombineAndVerify_SixCases BM_SolveSixCases 1.5
bench_pair "displacements (9999 nodes)" BM_Displacements_Extended BM_SolveTruss_Extended 0.5
if [ -n "$influence_peak" ]; then
  echo "trussexport --csv=envelope on 9999 nodes: peak memory $influence_peak KB (/usr/bin/time -f %M)"
  echo "trussexport ordinates on 9999 nodes, peak memory (goal 64 MB): $ordinates_peaks"
fi
echo "README.md: $(wc -c <"$root/README.md") bytes (the user's guide, kept to about 15 KB)"
echo

"$build/truss_bench" "$@"
