#!/usr/bin/env bash
# install_test.sh BUILD_DIR: checks an installation of the build as a user's
# machine gets it.
#  1. `cmake --install` into a temporary prefix, which is then moved: every
#     file the programs need is there, and nothing points back into the build
#     or the first prefix (the programs find their data relative to their own
#     folder).
#  2. The installed Zirivo, started offscreen with a fresh documents folder and
#     a settings file naming a database of an older structure: it copies its
#     template and the demo from the installation, upgrades the database
#     through the template (keeping the old file) and holds it locked.
#  3. The menu entries pass desktop-file-validate.
#  4. The Debian package built by CPack holds the same files and depends on
#     the libraries and the fonts package.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
zirivo_pid=
cleanup() {
  if [ -n "$zirivo_pid" ]; then kill "$zirivo_pid" 2>/dev/null || true; wait "$zirivo_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The files every installation holds, relative to the prefix; the build's
# installation data (build/data, translations and help among it) comes on top.
expected_files() {
  cat <<LIST
bin/Zirivo
bin/VMConvert
share/applications/velmarot-zirivo.desktop
share/applications/velmarot-vmconvert.desktop
share/icons/hicolor/scalable/apps/velmarot-zirivo.svg
share/icons/hicolor/scalable/apps/velmarot-vmconvert.svg
share/icons/hicolor/16x16/apps/velmarot-zirivo.png
share/icons/hicolor/48x48/apps/velmarot-zirivo.png
share/icons/hicolor/256x256/apps/velmarot-vmconvert.png
share/man/man1/Zirivo.1.gz
share/man/man1/VMConvert.1.gz
share/doc/velmarot/copyright
share/doc/velmarot/changelog.gz
LIST
  (cd "$build/data" && find . -type f | sed 's|^\./|share/velmarot/|')
}

echo "== cmake --install into a prefix that is then moved"
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
prefix=$work/prefix
expected_files | sort > "$work/expected"
grep -q '^share/velmarot/ZirivoNew17.dat$' "$work/expected" || fail "the build has no installation data in $build/data"
while read -r f; do
  [ -s "$prefix/$f" ] || fail "the installation lacks $f"
  case "$f" in share/velmarot/*)
    cmp -s "$build/data/${f#share/velmarot/}" "$prefix/$f" || fail "$f differs from the build's copy";;
  esac
done < "$work/expected"
for exe in Zirivo VMConvert; do
  if readelf -d "$prefix/bin/$exe" | grep -E 'RPATH|RUNPATH' | grep -qE "$build|$source_dir"; then
    fail "bin/$exe still looks for libraries in the build"
  fi
  objcopy -O binary --only-section=.rodata "$prefix/bin/$exe" "$work/rodata"
  if grep -qaF "$build/" "$work/rodata"; then fail "bin/$exe names the build folder in its data"; fi
done

echo "== the installed Zirivo starts from the moved prefix"
docs=$work/documents
mkdir -p "$docs/Velmarot/Database" "$work/home" "$work/config"
cp "$source_dir/testdata/Bahnhof15.vlr" "$docs/Velmarot/Database/Alt.vlr"
printf '[Zirivo]\nVelmarotFile=%s\nFileVersion=15\n' "$docs/Velmarot/Database/Alt.vlr" > "$docs/Velmarot/Zirivo.ini"
(
  cd "$work"
  unset VELMAROT_DATA_DIR
  export VELMAROT_DOCUMENTS_DIR=$docs HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
  exec "$prefix/bin/Zirivo"
) > "$work/zirivo.log" 2>&1 &
zirivo_pid=$!
db=$docs/Velmarot/Database/Alt.vlr
for _ in $(seq 1 300); do
  if [ -f "$docs/Velmarot/Database/Alt.dat15" ] && ! flock -n "$db" true 2>/dev/null; then break; fi
  kill -0 "$zirivo_pid" 2>/dev/null || { cat "$work/zirivo.log"; fail "the installed Zirivo ended at its start"; }
  sleep 0.1
done
[ -f "$docs/Velmarot/Database/Alt.dat15" ] || { cat "$work/zirivo.log"; fail "the database of structure 15 was not upgraded"; }
flock -n "$db" true 2>/dev/null && fail "the open database is not locked"
grep -q 'Version="17"' "$db" || fail "the upgraded database is not of structure 17"
cmp -s "$prefix/share/velmarot/ZirivoNew17.dat" "$docs/Velmarot/Dat/ZirivoNew17.dat" || fail "the template was not copied from the installation"
cmp -s "$prefix/share/velmarot/Demo.vlr" "$docs/Velmarot/Database/Demo.vlr" || fail "the demo database was not copied from the installation"
kill "$zirivo_pid"; wait "$zirivo_pid" 2>/dev/null || true; zirivo_pid=

echo "== menu entries"
desktop-file-validate "$prefix/share/applications/velmarot-zirivo.desktop" "$prefix/share/applications/velmarot-vmconvert.desktop"

echo "== the Debian package"
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work/package"/velmarot_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed -n 's|^\./usr/||p' | grep -v '/$' | sort > "$work/packaged"
missing=$(comm -23 "$work/expected" "$work/packaged")
[ -z "$missing" ] || fail "the package lacks: $missing"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libc6 fonts-liberation2; do
  case "$depends" in *"$dep"*) ;; *) fail "the package does not depend on $dep: $depends";; esac
done
echo "install and package: ok ($(basename "$deb"))"
