#!/usr/bin/env bash
# The soak: every benchmark ROUNDS times in one run of the program (F2 to
# F10, each result dialog closed with Return, then Alt+F4), headless. After
# each round the script idles for a moment, and the driver reads the
# program's resident memory (VmRSS in /proc/PID/status) while it waits.
# It passes when the program exits 0, its journal's exit event counts
# nothing alive, and the resident memory of every round from the tenth on
# lies within 1 % of the tenth round's.
#
#   perf/soak/soak.sh VISTRUM [ROUNDS]
#
# The whole run is bounded by SOAK_TIMEOUT seconds (default 1800).
set -uo pipefail

vistrum=$1
rounds=${2:-200}
timeout_seconds=${SOAK_TIMEOUT:-1800}
first_flat_round=10
tolerance_percent=1
idle_ms=300

if [ "$rounds" -lt "$first_flat_round" ]; then
  echo "soak: at least $first_flat_round rounds are needed" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/soak.script
journal=$work/journal.jsonl
mkdir -p "$work/windows"

{
  echo "# $rounds rounds of every benchmark, each result dialog closed"
  for ((round = 1; round <= rounds; round++)); do
    for key in F2 F3 F4 F5 F6 F7 F8 F9 F10; do
      echo "key $key"
      echo "key Return"
    done
    echo "sleep $idle_ms"
  done
  echo "key alt+F4"
} >"$script"

start=$SECONDS
"$vistrum" --display=headless --windows-dir="$work/windows" --script="$script" --journal="$journal" &
program=$!
# The bound: past it the program is killed, and the soak fails.
(sleep "$timeout_seconds" && kill -KILL "$program" 2>/dev/null && touch "$work/timed-out") &
watchdog=$!

rss=()
seen=0
while kill -0 "$program" 2>/dev/null; do
  idles=$(grep -c "\"text\":\"sleep $idle_ms\"" "$journal" 2>/dev/null)
  if [ "${idles:-0}" -gt "$seen" ]; then
    kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$program/status" 2>/dev/null)
    seen=$idles
    [ -n "$kb" ] && rss[$seen]=$kb
  fi
  sleep 0.02
done
wait "$program"
code=$?
elapsed=$((SECONDS - start))
kill "$watchdog" 2>/dev/null
wait "$watchdog" 2>/dev/null

failures=0
exit_line=$(grep '"event":"exit"' "$journal" 2>/dev/null | tail -1)
echo "soak: $rounds rounds in ${elapsed}s, exit code $code"
echo "soak: $exit_line"
if [ -e "$work/timed-out" ]; then
  echo "soak: FAILED: not done after ${timeout_seconds}s (SOAK_TIMEOUT)"
  failures=$((failures + 1))
fi
if [ "$code" -ne 0 ]; then
  echo "soak: FAILED: the program exited $code"
  failures=$((failures + 1))
fi
if [ -z "$exit_line" ] || echo "$exit_line" | grep -Eq '"(windows|dcs|gdi|local|global|files)":[1-9]'; then
  echo "soak: FAILED: the program left something alive (or wrote no exit event)"
  failures=$((failures + 1))
fi
if [ "${#rss[@]}" -lt "$rounds" ]; then
  echo "soak: FAILED: resident memory was read after ${#rss[@]} of $rounds rounds"
  failures=$((failures + 1))
else
  base=${rss[$first_flat_round]}
  low=$base
  high=$base
  for ((round = first_flat_round; round <= rounds; round++)); do
    [ "${rss[$round]}" -lt "$low" ] && low=${rss[$round]}
    [ "${rss[$round]}" -gt "$high" ] && high=${rss[$round]}
  done
  echo "soak: resident memory: round 1 ${rss[1]} kB, round $first_flat_round $base kB," \
    "round $rounds ${rss[$rounds]} kB; rounds $first_flat_round..$rounds from $low to $high kB"
  if [ $(((high - base) * 100)) -gt $((base * tolerance_percent)) ] ||
    [ $(((base - low) * 100)) -gt $((base * tolerance_percent)) ]; then
    echo "soak: FAILED: resident memory moved more than $tolerance_percent % from round $first_flat_round's"
    failures=$((failures + 1))
  fi
fi
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "soak: passed"
