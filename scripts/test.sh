#!/usr/bin/env bash
# Checks that no source includes a higher layer, installs what is missing, builds Storey twice
# (normal, and clang with ASan+UBSan+libFuzzer), runs every test under Xvfb with OpenAL's null
# output, runs the parallel picture loops under ThreadSanitizer (a small third build), then runs
# each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Paths relative to the checkout let a clone in another folder reuse the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

echo "== layer check"
scripts/check_layers.sh

scripts/install-deps.sh

jobs=${STOREY_JOBS:-$(nproc)}
fuzz_seconds=${STOREY_FUZZ_SECONDS:-20}
export ALSOFT_DRIVERS=null
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset")

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
echo "== all tests (unit and end-to-end)"
"${xvfb[@]}" ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== sanitizer build (clang, ASan+UBSan, fuzz targets)"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DSTOREY_SANITIZE=ON -DSTOREY_FUZZ=ON -DSTOREY_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "== unit tests under the sanitizers"
# Mesa unloads its GL driver with the last context, so leaks inside the driver are reported
# without a module name and escape tests/lsan.supp; keeping the driver loaded lets them match.
keep_driver=()
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
[ -f "$dri" ] && keep_driver=(env LD_PRELOAD="$dri")
"${xvfb[@]}" "${keep_driver[@]}" ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs" --timeout 600

echo "== ThreadSanitizer build (clang and its OpenMP runtime; only the parallel picture loops)"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOREY_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs"
ctest --test-dir build-tsan -L tsan --output-on-failure --timeout 300

echo "== fuzzing, ${fuzz_seconds}s per target"
if [ -s build-asan/fuzz_targets.txt ]; then
  while read -r target; do
    [ -n "$target" ] || continue
    name=${target#fuzz_}
    corpus=$(mktemp -d)
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    echo "-- $target"
    (cd "$corpus" && "$root/build-asan/fuzz/$target" -max_total_time="$fuzz_seconds" \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "$corpus" "${seeds[@]/#/$root/}" 2>fuzz.log) || {
      tail -n 60 "$corpus/fuzz.log"; echo "fuzz target $target failed"; exit 1; }
    rm -rf "$corpus"
  done < build-asan/fuzz_targets.txt
fi
echo "== all tests passed"
