#!/usr/bin/env bash
# The suite and two game hours of the scripted player under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own. The first finding stops the
# process it is in with its stack trace, and the run fails.
#
#   scripts/sanitize.sh [build|test|autoplay|all]     (default: all)
#
# SANITIZE_DIR (build-sanitize), SANITIZE_JOBS (3 compilers), SANITIZE_SHARDS (3 test
# processes, beside the scripted player), GTEST_FILTER (every test) and AUTOPLAY_SECONDS
# (7200) change what it does.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(realpath -m "${SANITIZE_DIR:-$ROOT/build-sanitize}")"
JOBS="${SANITIZE_JOBS:-3}"
SHARDS="${SANITIZE_SHARDS:-3}"
AUTOPLAY_SECONDS="${AUTOPLAY_SECONDS:-7200}"
STEP="${1:-all}"

# -O1 keeps the checks fast, and line tables (-g1) are all a stack trace needs for file and
# line: full debug information would only lengthen the instrumented build.
OPTIMIZE="-O1 -g1 -DNDEBUG"
SANITIZE="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

# Halt on the first finding and print where it happened. The game's child processes (the
# console tests start the game binary of this build) inherit these. Leaks are checked at exit;
# the suppressions name only system libraries that keep memory to the end of the process.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=2"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan-suppressions.txt:print_suppressions=0"

# Mesa's driver keeps memory in its globals until the display closes and unloads it; unloaded,
# that memory reads as leaked with stacks no one can name. The sanitized programs need the
# driver as a library of their own (under its soname, linked from the build folder), so it
# stays loaded to the end of the process and what it holds stays reachable.
keep_gl_driver_loaded() {
  local driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
  [[ -f "$driver" ]] || return 0
  local soname
  soname="$(objdump -p "$driver" | awk '/SONAME/ { print $2 }')"
  local link="$BUILD/gl-driver/${soname:-$(basename "$driver")}"
  mkdir -p "$BUILD/gl-driver" && ln -sf "$driver" "$link"
  echo "-Wl,--push-state,--no-as-needed,$link,--pop-state,-rpath,$BUILD/gl-driver"
}

build() {
  local launcher=() link
  command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  link="$(keep_gl_driver_loaded)"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja "${launcher[@]}" > /dev/null \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$OPTIMIZE" \
    -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE $link"
  cmake --build "$BUILD" -j "$JOBS"
}

# What `make test` runs, on this build: the suite in shards side by side (each with a virtual
# display of its own when there is no desktop), then the fuzz driver's fixed-seed pass.
run_suite() {
  local out="$BUILD/suite" shard failed=0
  rm -rf "$out" && mkdir -p "$out"
  local pids=()
  for ((shard = 0; shard < SHARDS; shard++)); do
    local xvfb=()
    [[ -z "${DISPLAY:-}" ]] && xvfb=(xvfb-run -a -n $((90 + 10 * shard)) -s "-screen 0 1440x1440x24")
    GTEST_TOTAL_SHARDS="$SHARDS" GTEST_SHARD_INDEX="$shard" \
      "${xvfb[@]}" "$BUILD/cornermart_tests" > "$out/shard-$shard.txt" 2>&1 &
    pids+=($!)
    sleep 1
  done
  for ((shard = 0; shard < SHARDS; shard++)); do
    if wait "${pids[$shard]}"; then
      echo "sanitize: tests, shard $((shard + 1)) of $SHARDS: $(grep -E '^\[  PASSED  \]' "$out/shard-$shard.txt")"
    else
      failed=1
      echo "sanitize: tests, shard $((shard + 1)) of $SHARDS failed; its end ($out/shard-$shard.txt):" >&2
      tail -n 60 "$out/shard-$shard.txt" >&2
    fi
  done
  "$BUILD/cornermart_fuzz" --seed 1 --runs "${FUZZ_TEST_RUNS:-500}" || failed=1
  return "$failed"
}

run_autoplay() {
  local out="$BUILD/autoplay"
  rm -rf "$out" && mkdir -p "$out"
  if "$BUILD/cornermart" --headless --autoplay --seconds "$AUTOPLAY_SECONDS" --seed 1 \
    --save-dir "$out/save" > "$out/summary.json" 2> "$out/log.txt"; then
    echo "sanitize: $AUTOPLAY_SECONDS game seconds of the scripted player, no finding"
  else
    local status=$?
    echo "sanitize: the scripted player ended with status $status; its end ($out/log.txt):" >&2
    tail -n 60 "$out/log.txt" >&2
    return "$status"
  fi
}

# The scripted player runs beside the test shards; both must pass.
run_all() {
  run_autoplay &
  local autoplay=$! failed=0
  run_suite || failed=1
  wait "$autoplay" || failed=1
  return "$failed"
}

case "$STEP" in
  build) build ;;
  test) build && run_suite ;;
  autoplay) build && run_autoplay ;;
  all) build && run_all ;;
  *) echo "sanitize: unknown step '$STEP' (build, test, autoplay or all)" >&2 && exit 2 ;;
esac
