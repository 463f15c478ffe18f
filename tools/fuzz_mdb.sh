#!/usr/bin/env bash
# Builds the libFuzzer target of the converter's old-database reader with
# clang, address and undefined-behaviour sanitizers and runs it for a number
# of seconds (default 60), seeded with the reproducers in fuzz/corpus-mdb and
# the sample databases of shared/fixtures beside the repository (without
# those it starts from the reproducers only, and says so). Fails on any
# crash, leak, timeout or sanitizer report.
#
#   tools/fuzz_mdb.sh [SECONDS]
# Environment: VEL_FUZZ_BUILD_DIR (default build-fuzz beside the sources),
#              VEL_FIXTURES_DIR (default ../shared/fixtures, else ../../shared/fixtures).
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
fixtures="${VEL_FIXTURES_DIR:-}"
if [ -z "$fixtures" ]; then
  for candidate in "$root/../shared/fixtures" "$root/../../shared/fixtures"; do
    if [ -d "$candidate/old" ]; then fixtures="$candidate"; break; fi
  done
fi
if [ -z "$fixtures" ] || [ ! -d "$fixtures" ]; then
  echo "fuzz_mdb.sh: no sample databases (shared/fixtures) found; fuzzing from the reproducers of fuzz/corpus-mdb only" >&2
  fixtures=""
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEL_FUZZ=ON -DVEL_HEADLESS_ONLY=ON -DVEL_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target mdb_fuzz

# The samples are copied as seeds; new inputs go into a working corpus of the build.
work="$build/fuzz-corpus/mdb"
seeds="$build/fuzz-seeds/mdb"
artifacts="$build/fuzz-artifacts/mdb/"
rm -rf "$artifacts" "$seeds"
mkdir -p "$work" "$seeds" "$artifacts"
if [ -n "$fixtures" ]; then
  find "$fixtures" -type f \( -name '*.mdb' -o -name '*.accdb' \) -exec cp {} "$seeds/" \;
  chmod -R u+w "$seeds"
fi
# Reproducers of what fuzzing found, kept in the repository.
cp "$root"/fuzz/corpus-mdb/* "$seeds/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# mdbtools' library reports every damaged page on stderr: the run's output
# goes to a log, of which only the end is shown when something is found.
log="$build/fuzz-mdb.log"
cd "$build"
status=0
"$build/fuzz/mdb_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
  -artifact_prefix="$artifacts" -print_final_stats=1 \
  "$work" "$seeds" >"$log" 2>&1 || status=$?

findings=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  tail -n 60 "$log" >&2
  echo "fuzz_mdb.sh: mdb_fuzz failed (exit $status); inputs that fail are in $artifacts, the log is $log" >&2
  exit 1
fi
grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$log" || true
echo "fuzz_mdb.sh: mdb_fuzz ran ${seconds}s without findings"
