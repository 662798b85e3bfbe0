#!/usr/bin/env bash
# Runs the libFuzzer programs of a CORNERMART_LIBFUZZER build, each for the given seconds, a
# few at a time: run-libfuzzer.sh <build dir> <seconds> <parallel> <target>...
# Each starts from the kept corpus (tests/fuzz/corpus/<target>, only read) and what earlier runs
# found (<build dir>/corpus/<target>). A failing input is saved in <build dir>/findings/<target>;
# the exit status is non-zero when any target failed.
set -uo pipefail

build_dir=$1
seconds=$2
parallel=$3
shift 3
source_dir=$(cd "$(dirname "$0")/.." && pwd)

run_one() {
  local target=$1
  local found="$build_dir/corpus/$target"
  local findings="$build_dir/findings/$target"
  local log="$build_dir/logs/$target.log"
  mkdir -p "$found" "$findings" "$(dirname "$log")"
  if "$build_dir/cornermart_libfuzz_$target" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$found" "$source_dir/tests/fuzz/corpus/$target" > "$log" 2>&1; then
    echo "fuzz: $target: no crash in $seconds s, $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs"
  else
    echo "fuzz: $target: FAILED, see $log and $findings"
    return 1
  fi
}
# Undefined behaviour is a finding like a crash: the run stops and keeps the input.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export -f run_one
export build_dir seconds source_dir

printf '%s\n' "$@" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
