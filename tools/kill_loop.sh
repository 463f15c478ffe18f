#!/bin/sh
# Kills saves, exports, upgrades and conversions at random moments and counts
# what they leave behind once the next one has run to its end:
#   tools/kill_loop.sh BUILD_DIR [RUNS]
#
# Each run starts the operation through a driver (bench/vlr-project,
# bench/simrun), kills it (SIGKILL) after a random time within the time the
# operation takes, then runs the next start to its end:
#   save     "vlr-project import" saves the database; next start: the database
#            is opened again (by an export to another folder)
#   export   "vlr-project export" writes a new file; next start: the next
#            export to the same file
#   upgrade  simrun opens a database of the older structure 15, which is
#            upgraded with its copy NAME.dat15; next start: simrun opens it again
#   convert  bench/vmconvert-run converts the sample old database (from
#            VEL_FIXTURES_DIR or ../shared/fixtures; skipped without it) into
#            the .vlr beside it, replacing the last one; the file is checked
#            right after the kill (the last complete one must be there); next
#            start: the next conversion
# The database is the structure-15 test file with its step table made large
# (about 20 MB), so that the kills land inside the writes.
# Prints, per operation, the runs, the files the kills left beside the
# database or the export's target, those still there after the next start
# (upgrade: a fresh folder per run, summed; save and export: one folder for
# all runs, counted at the end), and the runs after which the file did not
# load or check (torn). Needs python3 for making the large file.
set -eu
build=$(cd "$1" && pwd)
runs=${2:-100}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
vlr_project=$build/bench/vlr-project
simrun=$build/bench/simrun
vlr_check=$build/bench/vlr-check
vmconvert_run=$build/bench/vmconvert-run
export VELMAROT_DATA_DIR="$build/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The old file with its one stored experiment given many step rows.
python3 - "$source_dir/testdata/Bahnhof15.vlr" "$work/old.vlr" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding='ascii').read()
row = re.search(r'<ROWResTracing [^>]*/>', text).group(0)
rows = ''.join(re.sub(r'Schritt="\d+"', 'Schritt="%d"' % (n % 30000 + 3), row) for n in range(200000))
open(sys.argv[2], 'w', encoding='ascii').write(text.replace(row, row + rows, 1))
EOF

now_ms() { date +%s%3N; }

# Milliseconds one run of the command takes to its end.
duration_ms() {
  start=$(now_ms)
  "$@" >/dev/null 2>&1 || true
  echo $(($(now_ms) - start))
}

# Starts the command, kills it after a random time below `limit` ms.
run_killed() {
  limit=$1
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  delay=$(awk -v r="$(od -An -N4 -tu4 /dev/urandom)" -v l="$limit" 'BEGIN { printf "%.3f", (r % l) / 1000 }')
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Files in folder $1 other than the names given after it.
leftovers() {
  dir=$1
  shift
  count=0
  for f in "$dir"/* "$dir"/.[!.]*; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    keep=0
    for k in "$@"; do [ "$name" = "$k" ] && keep=1; done
    [ $keep -eq 1 ] || count=$((count + 1))
  done
  echo $count
}

report() {
  printf '%-8s runs %d (killed within %d ms): files left by the kills %d, after the next start %d; torn databases %d\n' \
    "$1" "$runs" "$limit" "$4" "$2" "$3"
}

# ---- upgrade -----------------------------------------------------------------
mkdir "$work/up"
cp "$work/old.vlr" "$work/up/Bahnhof.vlr"
limit=$(duration_ms "$simrun" "$work/up/Bahnhof.vlr" --case 30 --mode 0)
left=0
killed=0
torn=0
i=0
while [ $i -lt "$runs" ]; do
  rm -rf "$work/up" && mkdir "$work/up"
  cp "$work/old.vlr" "$work/up/Bahnhof.vlr"
  run_killed "$limit" "$simrun" "$work/up/Bahnhof.vlr" --case 30 --mode 0
  killed=$((killed + $(leftovers "$work/up" Bahnhof.vlr Bahnhof.dat15)))
  "$simrun" "$work/up/Bahnhof.vlr" --case 30 --mode 0 >/dev/null 2>&1 || true
  "$vlr_check" "$work/up/Bahnhof.vlr" >/dev/null 2>&1 || torn=$((torn + 1))
  left=$((left + $(leftovers "$work/up" Bahnhof.vlr Bahnhof.dat15)))
  i=$((i + 1))
done
report upgrade $left $torn $killed

# ---- save --------------------------------------------------------------------
# The upgraded large file is the database; project 10 exported from it is
# what each import adds.
mkdir -p "$work/save" "$work/from" "$work/next"
cp "$work/up/Bahnhof.vlr" "$work/save/db.vlr"
"$vlr_project" export "$work/save/db.vlr" --project 10 "$work/from/p.vlr" --no-results >/dev/null
limit=$(duration_ms "$vlr_project" import "$work/save/db.vlr" "$work/from/p.vlr" --new Zeit)
left=0
killed=0
torn=0
i=0
while [ $i -lt "$runs" ]; do
  before=$(leftovers "$work/save" db.vlr db.bak)
  run_killed "$limit" "$vlr_project" import "$work/save/db.vlr" "$work/from/p.vlr" --new "P$i"
  killed=$((killed + $(leftovers "$work/save" db.vlr db.bak) - before))
  rm -f "$work/next/"*
  "$vlr_project" export "$work/save/db.vlr" --project 10 "$work/next/n.vlr" >/dev/null 2>&1 || true
  "$vlr_check" "$work/save/db.vlr" >/dev/null 2>&1 || torn=$((torn + 1))
  i=$((i + 1))
done
left=$(leftovers "$work/save" db.vlr db.bak)  # the folder keeps what every run left
report save $left $torn $killed

# ---- export ------------------------------------------------------------------
mkdir "$work/export"
limit=$(duration_ms "$vlr_project" export "$work/save/db.vlr" --project 10 "$work/export/e.vlr")
left=0
killed=0
torn=0
i=0
while [ $i -lt "$runs" ]; do
  before=$(leftovers "$work/export" e.vlr)
  run_killed "$limit" "$vlr_project" export "$work/save/db.vlr" --project 10 "$work/export/e.vlr"
  killed=$((killed + $(leftovers "$work/export" e.vlr) - before))
  "$vlr_project" export "$work/save/db.vlr" --project 10 "$work/export/e.vlr" >/dev/null 2>&1 || true
  "$vlr_check" "$work/export/e.vlr" >/dev/null 2>&1 || torn=$((torn + 1))
  i=$((i + 1))
done
left=$(leftovers "$work/export" e.vlr)  # the folder keeps what every run left
report export $left $torn $killed

# ---- convert -----------------------------------------------------------------
old_db=
for fixtures in "${VEL_FIXTURES_DIR:-}" "$source_dir/../shared/fixtures" "$source_dir/../../shared/fixtures"; do
  [ -n "$old_db" ] || [ ! -f "$fixtures/old/Bahnhof.mdb" ] || old_db=$fixtures/old/Bahnhof.mdb
done
if [ -z "$old_db" ]; then
  echo "convert  skipped: no sample database Bahnhof.mdb"
  exit 0
fi
export VELMAROT_DOCUMENTS_DIR="$work/docs"
mkdir "$work/conv"
cp "$old_db" "$work/conv/Bahnhof.mdb"
"$vmconvert_run" "$work/conv/Bahnhof.mdb" --answer yes --pause-ms 0 >/dev/null
limit=$(duration_ms "$vmconvert_run" "$work/conv/Bahnhof.mdb" --answer yes --pause-ms 0)
left=0
killed=0
torn=0
i=0
while [ $i -lt "$runs" ]; do
  before=$(leftovers "$work/conv" Bahnhof.mdb Bahnhof.vlr)
  run_killed "$limit" "$vmconvert_run" "$work/conv/Bahnhof.mdb" --answer yes --pause-ms 0
  killed=$((killed + $(leftovers "$work/conv" Bahnhof.mdb Bahnhof.vlr) - before))
  "$vlr_check" "$work/conv/Bahnhof.vlr" >/dev/null 2>&1 || torn=$((torn + 1))
  "$vmconvert_run" "$work/conv/Bahnhof.mdb" --answer yes --pause-ms 0 >/dev/null 2>&1 || true
  i=$((i + 1))
done
left=$(leftovers "$work/conv" Bahnhof.mdb Bahnhof.vlr)  # the folder keeps what every run left
report convert $left $torn $killed
