#!/usr/bin/env bash
# Checks that no source includes a higher layer, installs what is missing, builds Storey twice with
# warnings as errors (normal, and clang with ASan+UBSan+libFuzzer), runs the unit and end-to-end tests (each on X servers
# of its own) with OpenAL's null output, runs the parallel picture loops under ThreadSanitizer (a small third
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
# Every sanitized program that opens a window runs through this: Mesa unloads its GL driver with the
# last context, so leaks inside the driver are reported without a module name and escape
# tests/lsan.supp; keeping the driver loaded lets them match.
# The driver is looked for where Mesa installs it (its own folders, and the "dri" folder beside the
# GL libraries the linker cache knows); without it the run goes on, and says so.
find_gl_driver() {
  local dirs=() dir
  [ -n "${LIBGL_DRIVERS_PATH:-}" ] && IFS=: read -ra dirs <<<"$LIBGL_DRIVERS_PATH"
  dirs+=("/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/dri" /usr/lib64/dri /usr/lib/dri
    /usr/local/lib/dri /usr/local/lib/x86_64-linux-gnu/dri)
  while read -r dir; do dirs+=("$dir/dri"); done < <({ ldconfig -p || /sbin/ldconfig -p; } 2>/dev/null |
    awk '/lib(GL|GLX_mesa|gallium[^ ]*|glapi)\.so/ { sub(/\/[^\/]*$/, "", $NF); print $NF }' | sort -u)
  for dir in "${dirs[@]}"; do
    [ -f "$dir/swrast_dri.so" ] && { echo "$dir/swrast_dri.so"; return 0; }
  done
  return 1
}
sanitized_env=()
if dri=$(find_gl_driver); then
  echo "GL driver kept loaded in sanitized programs: $dri"
  sanitized_env=(LD_PRELOAD="$dri")
else
  echo "no swrast_dri.so found: sanitized programs run without the GL driver kept loaded, and leaks inside it may go unsuppressed"
fi
sanitized=(env "${sanitized_env[@]}")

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
# A test process that opens a display starts an X server of its own (tests/support/test_display.h).
ctest --test-dir build -L unit --no-tests=error --output-on-failure -j"$jobs" --timeout 300
end_phase

begin_phase "end-to-end tests"
# Each test program starts an X server of its own (tests/e2e/own_display.cpp), so games run side by
# side: half as many as there are cores, each drawing with two of the GL driver's threads.
# A test that fails is run once more, and its failure stays in the output: in runs side by side, about
# one test in a hundred still lost a race with the game's frames, and one such loss should not fail
# the whole run while it is being hunted down.
LP_NUM_THREADS=2 ctest --test-dir build -L e2e --no-tests=error --output-on-failure -j"$e2e_jobs" --timeout 1200 \
  --repeat until-pass:2
end_phase

begin_phase "sanitizer build (ASan+UBSan, fuzz)"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DSTOREY_SANITIZE=ON -DSTOREY_FUZZ=ON -DSTOREY_BENCH=OFF -DSTOREY_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
end_phase

begin_phase "sanitizer unit tests"
"${sanitized[@]}" ctest --test-dir build-asan -L unit --no-tests=error --output-on-failure \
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
# The targets run side by side on one X server of their own, each with the GL driver kept loaded, as
# many at once as the cores allow and the memory holds with each at its limit. Every target runs, so
# one finding does not hide the rest; the phase fails at the end with the list of those that failed,
# each with its log's tail and the input that made it fail. A missing or short list of targets fails.
fuzz_rss_mb=2048
fuzz_logs=$(mktemp -d)
fuzz_sources=$(find fuzz -maxdepth 1 -name '*.cpp' | wc -l)
fuzz_targets=()
[ -f build-asan/fuzz_targets.txt ] && mapfile -t fuzz_targets < <(grep -v '^$' build-asan/fuzz_targets.txt)
if [ ${#fuzz_targets[@]} -lt "$fuzz_sources" ]; then
  echo "build-asan/fuzz_targets.txt lists ${#fuzz_targets[@]} fuzz targets, fuzz/ has $fuzz_sources"
  exit 1
fi
available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
fuzz_jobs=$(( available_mb / fuzz_rss_mb ))
[ "$fuzz_jobs" -gt "$jobs" ] && fuzz_jobs=$jobs
[ "$fuzz_jobs" -lt 1 ] && fuzz_jobs=1
echo "$fuzz_jobs fuzz targets at once"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fuzz_logs/display" 2>"$fuzz_logs/xvfb.log" &
fuzz_xvfb=$!
until [ -s "$fuzz_logs/display" ]; do
  kill -0 "$fuzz_xvfb" 2>/dev/null || { cat "$fuzz_logs/xvfb.log"; echo "the fuzz phase's X server did not start"; exit 1; }
  sleep 0.1
done
fuzz_display=(env DISPLAY=":$(head -n 1 "$fuzz_logs/display")" LP_NUM_THREADS=1 "${sanitized_env[@]}")

# Runs one target; its status and peak memory go to $fuzz_logs/<target>.result.
run_fuzz_target() {
  local target=$1 name=${1#fuzz_} corpus seeds=() status=passed
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  # A target that hangs past its time (a report that never finishes) is stopped and counts as failed.
  (cd "$corpus" && timeout -k 10 $((fuzz_seconds + 300)) "${fuzz_display[@]}" "$root/build-asan/fuzz/$target" \
    -max_total_time="$fuzz_seconds" -rss_limit_mb="$fuzz_rss_mb" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$fuzz_logs/$target-" "$corpus" "${seeds[@]}" 2>fuzz.log </dev/null) || status=failed
  local peak
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$corpus/fuzz.log" | tail -n 1)
  if [ "$status" = failed ]; then mv "$corpus/fuzz.log" "$fuzz_logs/$target.log"; fi
  rm -rf "$corpus"
  echo "$status ${peak:-?}" >"$fuzz_logs/$target.result"
  echo "-- $target: $status (peak ${peak:-?} MB)"
}

running=0
for target in "${fuzz_targets[@]}"; do
  if [ "$running" -ge "$fuzz_jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_fuzz_target "$target" &
  running=$((running + 1))
done
# Only the targets: the X server is still a child of this shell.
while [ "$running" -gt 0 ]; do
  wait -n || true
  running=$((running - 1))
done
kill "$fuzz_xvfb" 2>/dev/null || true
wait "$fuzz_xvfb" 2>/dev/null || true

fuzz_failed=()
for target in "${fuzz_targets[@]}"; do
  read -r result _ <"$fuzz_logs/$target.result" 2>/dev/null || result=failed
  [ "$result" = passed ] || fuzz_failed+=("$target")
done
if [ ${#fuzz_failed[@]} -gt 0 ]; then
  for target in "${fuzz_failed[@]}"; do
    echo "== $target: the last lines of its log"
    tail -n 60 "$fuzz_logs/$target.log" 2>/dev/null || echo "(no log)"
    artifacts=$(find "$fuzz_logs" -maxdepth 1 -name "$target-*" -printf '%p ')
    echo "== $target: input that failed: ${artifacts:-none written}"
  done
  echo "fuzz targets failed: ${fuzz_failed[*]} (logs and inputs kept in $fuzz_logs)"
  exit 1
fi
rm -rf "$fuzz_logs"
end_phase
echo "== all tests passed"
