#!/usr/bin/env bash
# Checks that no source includes a higher layer, installs what is missing, builds Storey twice with
# warnings as errors (normal, and clang with ASan+UBSan+libFuzzer), runs the unit and end-to-end tests under Xvfb
# with OpenAL's null output, runs the parallel picture loops under ThreadSanitizer (a small third
# build), then runs each fuzz target for a bounded time. Each phase prints its time, and a table
# of all phase times closes the run, also when a phase fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Paths relative to the checkout let a clone in another folder reuse the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

jobs=${STOREY_JOBS:-$(nproc)}
e2e_jobs=${STOREY_E2E_JOBS:-$(( (jobs + 1) / 2 ))}
fuzz_seconds=${STOREY_FUZZ_SECONDS:-20}
export ALSOFT_DRIVERS=null
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset")
# Every sanitized program that opens a window runs through this: Mesa unloads its GL driver with the
# last context, so leaks inside the driver are reported without a module name and escape
# tests/lsan.supp; keeping the driver loaded lets them match.
sanitized_display=("${xvfb[@]}")
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
[ -f "$dri" ] && sanitized_display+=(env LD_PRELOAD="$dri")

# Phase bookkeeping: microseconds from EPOCHREALTIME, printed as seconds with one decimal.
phase_names=()
phase_times=()
phase_results=()
current_phase=""
phase_start=0
run_start=${EPOCHREALTIME/./}

seconds_since() {
  local us=$(( ${EPOCHREALTIME/./} - $1 ))
  printf '%d.%d' $(( us / 1000000 )) $(( us % 1000000 / 100000 ))
}

begin_phase() {
  current_phase=$1
  phase_start=${EPOCHREALTIME/./}
  echo "== $1"
}

# Records the running phase as `result` and prints its time.
end_phase() {
  local result=${1:-passed}
  local took
  took=$(seconds_since "$phase_start")
  phase_names+=("$current_phase")
  phase_times+=("$took")
  phase_results+=("$result")
  echo "-- $current_phase: ${took} s ($result)"
  current_phase=""
}

# On every exit: a phase still running has failed; then the table of what ran.
print_phase_table() {
  local status=$?
  [ -n "$current_phase" ] && end_phase failed
  echo "== phase times"
  printf '%-34s %10s  %s\n' "phase" "seconds" "result"
  local i
  for i in "${!phase_names[@]}"; do
    printf '%-34s %10s  %s\n' "${phase_names[$i]}" "${phase_times[$i]}" "${phase_results[$i]}"
  done
  printf '%-34s %10s  %s\n' "total" "$(seconds_since "$run_start")" "$([ "$status" -eq 0 ] && echo passed || echo "failed ($status)")"
}
trap print_phase_table EXIT

begin_phase "layer check"
scripts/check_layers.sh
end_phase

begin_phase "dependencies"
scripts/install-deps.sh
end_phase

begin_phase "normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOREY_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
end_phase

begin_phase "unit tests"
"${xvfb[@]}" ctest --test-dir build -L unit --no-tests=error --output-on-failure -j"$jobs" --timeout 300
end_phase

begin_phase "end-to-end tests"
# Each test program starts an X server of its own (tests/e2e/own_display.cpp), so games run side by
# side: half as many as there are cores, each drawing with two of the GL driver's threads.
LP_NUM_THREADS=2 ctest --test-dir build -L e2e --no-tests=error --output-on-failure -j"$e2e_jobs" --timeout 1200
end_phase

begin_phase "sanitizer build (ASan+UBSan, fuzz)"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DSTOREY_SANITIZE=ON -DSTOREY_FUZZ=ON -DSTOREY_BENCH=OFF -DSTOREY_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
end_phase

begin_phase "sanitizer unit tests"
"${sanitized_display[@]}" ctest --test-dir build-asan -L unit --no-tests=error --output-on-failure \
  -j"$jobs" --timeout 600
end_phase

begin_phase "ThreadSanitizer build"
# clang and its OpenMP runtime; the build holds only the parallel picture loops.
CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOREY_TSAN=ON -DSTOREY_WERROR=ON >/dev/null
cmake --build build-tsan -j"$jobs"
end_phase

begin_phase "ThreadSanitizer test"
ctest --test-dir build-tsan -L tsan --no-tests=error --output-on-failure --timeout 300
end_phase

begin_phase "fuzzing (${fuzz_seconds}s per target)"
# Every target runs, so one finding does not hide the rest; the phase fails at the end with the
# list of those that failed, each with its log's tail and the input that made it fail.
fuzz_failed=()
fuzz_logs=$(mktemp -d)
if [ -s build-asan/fuzz_targets.txt ]; then
  while read -r target; do
    [ -n "$target" ] || continue
    name=${target#fuzz_}
    corpus=$(mktemp -d)
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    # Targets whose source says they need a display run under Xvfb with the driver kept loaded.
    display=()
    grep -qs "Needs a display" "fuzz/$name.cpp" && display=("${sanitized_display[@]}")
    echo "-- $target"
    if (cd "$corpus" && "${display[@]}" "$root/build-asan/fuzz/$target" -max_total_time="$fuzz_seconds" \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 -artifact_prefix="$fuzz_logs/$target-" \
        "$corpus" "${seeds[@]/#/$root/}" 2>fuzz.log </dev/null); then
      rm -rf "$corpus"
    else
      fuzz_failed+=("$target")
      mv "$corpus/fuzz.log" "$fuzz_logs/$target.log"
      rm -rf "$corpus"
      echo "fuzz target $target failed"
    fi
  done < build-asan/fuzz_targets.txt
fi
if [ ${#fuzz_failed[@]} -gt 0 ]; then
  for target in "${fuzz_failed[@]}"; do
    echo "== $target: the last lines of its log"
    tail -n 60 "$fuzz_logs/$target.log"
    artifacts=$(find "$fuzz_logs" -maxdepth 1 -name "$target-*" -printf '%p ')
    echo "== $target: input that failed: ${artifacts:-none written}"
  done
  echo "fuzz targets failed: ${fuzz_failed[*]} (logs and inputs kept in $fuzz_logs)"
  exit 1
fi
rm -rf "$fuzz_logs"
end_phase
echo "== all tests passed"
