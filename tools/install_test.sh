#!/usr/bin/env bash
# install_test.sh BUILD_DIR: checks an installation of the build as a user's
# machine gets it.
#  1. `cmake --install` into a temporary prefix, which is then moved: every
#     file the programs need is there, and nothing points back into the build
#     or the first prefix (the programs find their data relative to their own
#     folder).
#  2. The installed Zirivo, started offscreen with a fresh documents folder and
#     a settings file naming a database of an older structure: it copies its
#     template and the demo from the installation (not from folders named
#     data/ beside it that hold other files), upgrades the database through
#     the template (keeping the old file) and holds it locked. Started again
#     with a database on its command line, it opens that one.
#  3. The menu entries pass desktop-file-validate, the AppStream entries
#     appstreamcli; the type of ".vlr" is the one Zirivo's entry opens.
#  4. Both programs answer --version with the package's version.
#  5. The Debian package built by CPack holds the same files and depends on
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
share/mime/packages/velmarot.xml
share/metainfo/example.tarvik.Zirivo.metainfo.xml
share/metainfo/example.tarvik.VMConvert.metainfo.xml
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
# Folders of other programs where earlier versions looked for their data.
for stranger in "$prefix/bin/data" "$prefix/data"; do
  mkdir -p "$stranger"
  echo "not a template" > "$stranger/ZirivoNew17.dat"
  echo "not a demo" > "$stranger/Demo.vlr"
done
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

echo "== the installed Zirivo opens the database on its command line"
given=$docs/Velmarot/Database/Demo.vlr
(
  cd "$work"
  unset VELMAROT_DATA_DIR
  export VELMAROT_DOCUMENTS_DIR=$docs HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
  exec "$prefix/bin/Zirivo" "$given"
) > "$work/zirivo.log" 2>&1 &
zirivo_pid=$!
for _ in $(seq 1 300); do
  if ! flock -n "$given" true 2>/dev/null; then break; fi
  kill -0 "$zirivo_pid" 2>/dev/null || { cat "$work/zirivo.log"; fail "the installed Zirivo ended at its start"; }
  sleep 0.1
done
flock -n "$given" true 2>/dev/null && fail "the database given on the command line was not opened"
flock -n "$db" true 2>/dev/null || fail "the last database was opened in place of the one given"
kill "$zirivo_pid"; wait "$zirivo_pid" 2>/dev/null || true; zirivo_pid=

echo "== menu entries, AppStream entries, the type of .vlr"
desktop-file-validate "$prefix/share/applications/velmarot-zirivo.desktop" "$prefix/share/applications/velmarot-vmconvert.desktop"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
grep -qx 'MimeType=application/x-velmarot;' "$prefix/share/applications/velmarot-zirivo.desktop" ||
  fail "the menu entry of Zirivo names no type of .vlr"
grep -qx 'Exec=Zirivo %f' "$prefix/share/applications/velmarot-zirivo.desktop" ||
  fail "the menu entry of Zirivo does not pass the file"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/velmarot.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null
grep -q '^[0-9]*:application/x-velmarot:\*\.vlr$' "$work/mime/globs2" || fail "the MIME type has no glob *.vlr"

echo "== --version"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
for exe in Zirivo VMConvert; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$exe" --version)
  [ "$got" = "$exe (Velmarot) $version" ] || fail "$exe --version says '$got', the package is $version"
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$exe" --help | grep -q "^Usage: $exe" || fail "$exe --help gives no usage"
done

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
