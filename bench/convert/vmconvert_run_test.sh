#!/bin/bash
# vmconvert_run_test.sh VMCONVERT_RUN DATA_DIR FIXTURES_DIR: the driver at a
# target name that is a symbolic link (to another file, or leading nowhere)
# and with a read-only old file. Exit 0 when every case holds, 77 (skipped)
# without the sample databases.
set -u
run=$1 data=$2 fixtures=$3
old=$fixtures/old/Bahnhof.mdb
[ -f "$old" ] || { echo "no sample database $old"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMAROT_DOCUMENTS_DIR=$work/docs VELMAROT_DATA_DIR=$data
umask 022
failures=0
fail() { echo "FAIL: $case: $*"; failures=$((failures + 1)); }

# Prepares a folder of its own with a writable copy of the old database.
begin() {
  case=$1
  dir=$work/$2
  mkdir -p "$dir"
  cp "$old" "$dir/Bahnhof.mdb"
  chmod 0600 "$dir/Bahnhof.mdb"
}
# Runs the driver on the folder's old database: expects exit code $1.
convert() {
  local expected=$1
  shift
  "$run" "$dir/Bahnhof.mdb" --pause-ms 0 "$@" > "$dir.log"
  local code=$?
  [ "$code" = "$expected" ] || fail "exit code $code, not $expected: $(tail -1 "$dir.log")"
}
is_new_file() {
  [ -L "$1" ] && fail "$1 is still a link"
  grep -q "<DATAPACKET" "$1" || fail "$1 holds no data packet"
}

begin "a link to another file, answered yes" other
echo "another database" > "$dir/Anderes.vlr"
ln -s Anderes.vlr "$dir/Bahnhof.vlr"
convert 0 --answer yes
[ "$(cat "$dir/Anderes.vlr")" = "another database" ] || fail "the link's target was changed"
is_new_file "$dir/Bahnhof.vlr"

begin "a link that leads nowhere, answered no" nowhere-no
ln -s Nirgends.vlr "$dir/Bahnhof.vlr"
convert 3 --answer no
[ -L "$dir/Bahnhof.vlr" ] || fail "the link is gone"
[ -e "$dir/Nirgends.vlr" ] && fail "a file appeared where the link points"

begin "a link that leads nowhere, answered yes" nowhere-yes
ln -s Nirgends.vlr "$dir/Bahnhof.vlr"
convert 0 --answer yes
is_new_file "$dir/Bahnhof.vlr"
[ -e "$dir/Nirgends.vlr" ] && fail "a file appeared where the link points"

begin "a read-only old file" read-only
chmod 0444 "$dir/Bahnhof.mdb"
convert 0
mode=$(stat -c %a "$dir/Bahnhof.vlr")
[ "$mode" = 644 ] || fail "the new file has the permissions $mode, not 644"

leftovers=$(find "$work" -name '~TempVMDB*' -o -name '.Bahnhof.vlr.*' | wc -l)
[ "$leftovers" = 0 ] || { case="all"; fail "$leftovers temporary files are left"; }
[ "$failures" = 0 ] && echo "all cases hold"
exit $((failures > 0))
