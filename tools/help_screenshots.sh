#!/bin/sh
# Takes the pictures of the help topics afresh from the program's windows,
# in each language of the help, and writes them, compressed, into
# help/images/ (German) and help/images/en/ (English):
#
#   tools/help_screenshots.sh [build folder] [X display number]
#
# The windows are drawn on a virtual X server (Xvfb) with the fonts of a
# desktop; the program help-screenshots (built with the program) opens them
# on the demo database of the build. ImageMagick reduces each picture to a
# palette of 64 colours, which keeps the window pictures small.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
display=${2:-99}
images="$here/help/images"
raw=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$raw"' EXIT

cmake --build "$build" --target help-screenshots >/dev/null
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# Each language's windows for its own topics: the language code of the
# program's switch and the folder of its pictures.
for pair in "de-DE:$images" "ENU:$images/en"; do
  code=${pair%%:*}
  out=${pair#*:}
  rm -rf "$raw/$code"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/bin/help-screenshots" "$raw/$code" "$build/data/Demo.vlr" "$code"
  mkdir -p "$out"
  for picture in "$raw/$code"/*.png; do
    # The main window is shown as an overview, at two thirds of its size.
    case $(basename "$picture") in 1000.png) resize="-resize 66%" ;; *) resize="" ;; esac
    # shellcheck disable=SC2086
    convert "$picture" $resize -strip -colors 64 "PNG8:$out/$(basename "$picture")"
  done
  ls -l "$out"
done
