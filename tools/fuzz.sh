#!/usr/bin/env bash
# Builds the libFuzzer target of the data packet reader with clang, address
# and undefined-behaviour sanitizers and runs it for a number of seconds
# (default 60). Fails on any crash, leak, timeout, sanitizer report or single
# allocation beyond 128 MB (the reader's memory is bounded by its input, which
# is at most 64 kB here).
#
#   tools/fuzz.sh [SECONDS]
# Environment: VEL_FUZZ_BUILD_DIR (default build-fuzz beside the sources),
#              VEL_FUZZ_JOBS (parallel fuzzing processes, default 1).
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${VEL_FUZZ_JOBS:-1}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEL_FUZZ=ON -DVEL_HEADLESS_ONLY=ON -DVEL_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target packet_fuzz

# The seeds stay untouched; new inputs go into a working corpus of the build.
work="$build/fuzz-corpus/packet"
artifacts="$build/fuzz-artifacts/"
rm -rf "$artifacts"
mkdir -p "$work" "$artifacts"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# libFuzzer writes the logs of parallel jobs into the current folder; the
# run's own output goes to a log as well, and only a summary is printed (the
# end of the logs when something is found).
log="$build/fuzz-packet.log"
cd "$build"
rm -f "$build"/fuzz-[0-9]*.log
status=0
"$build/fuzz/packet_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=128 -max_len=65536 \
  -dict="$root/fuzz/packet.dict" -artifact_prefix="$artifacts" \
  -jobs="$jobs" -workers="$jobs" -print_final_stats=1 \
  "$work" "$root/fuzz/corpus" >"$log" 2>&1 || status=$?

findings=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  tail -n 40 "$log" >&2
  if [ "$jobs" -gt 1 ]; then tail -n 40 "$build"/fuzz-[0-9]*.log >&2 || true; fi
  echo "fuzz.sh: packet_fuzz failed (exit $status); inputs that fail are in $artifacts, the logs in $build" >&2
  exit 1
fi
grep -hE '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$log" "$build"/fuzz-[0-9]*.log 2>/dev/null || true
echo "fuzz.sh: packet_fuzz ran ${seconds}s on $jobs job(s) without findings; logs in $build"
