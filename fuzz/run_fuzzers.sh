#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time and says which
# crashed. Each target starts from its seeds (made by the build) and its
# corpus of earlier runs; a crashing input is written to
# BUILD/crashes/<target>/. Exit 0 when no target crashed, 1 otherwise.
#
#   fuzz/run_fuzzers.sh BUILD SECONDS_PER_TARGET [TARGET...]
set -uo pipefail

build=$1
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$f" _fuzz)"); done
fi

# One input may take at most this long (a hang is a fault too); the whole
# run of a target is cut off a little after its time is up, whatever it does.
per_input_seconds=25
slack_seconds=60

failed=()
for target in "${targets[@]}"; do
  binary=$build/fuzz/${target}_fuzz
  corpus=$build/corpus/$target
  crashes=$build/crashes/$target
  seeds=$build/fuzz/seeds/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  echo "fuzz: $target for ${seconds}s"
  timeout --kill-after=10 $((seconds + slack_seconds)) \
    "$binary" -max_total_time="$seconds" -timeout="$per_input_seconds" -rss_limit_mb=4096 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    echo "fuzz: $target FAILED (exit $status); the input is in $crashes/, the log in $log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz target|.*runtime error)' "$log" | head -5
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $target /"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets crashed: ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a crash"
