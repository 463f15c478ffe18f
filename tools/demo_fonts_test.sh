#!/usr/bin/env bash
# demo_fonts_test.sh MAKE_DEMO: the demo database does not depend on the fonts
# of the machine that builds it. make-demo writes it twice, once with only
# the DejaVu fonts and once with only the Liberation fonts visible to
# fontconfig (the family a missing Tahoma falls back to differs between the
# two); both files must be the same.
set -euo pipefail
make_demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for fonts in dejavu liberation2; do
  mkdir -p "$work/$fonts/cache"
  cat > "$work/$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/$fonts</dir>
  <cachedir>$work/$fonts/cache</cachedir>
</fontconfig>
CONF
  FONTCONFIG_FILE=$work/$fonts/fonts.conf "$make_demo" "$work/$fonts/out" >/dev/null
done
if ! cmp "$work/dejavu/out/Demo.vlr" "$work/liberation2/out/Demo.vlr"; then
  echo "FAIL: the demo database depends on the fonts fontconfig offers" >&2
  exit 1
fi
echo "demo database independent of the machine's fonts: ok"
