#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are
# missing, so that a second run starts at once.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
  libpugixml-dev libsqlite3-dev mdbtools-dev mdbtools
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth imagemagick xdotool
  openbox  # a window manager under Xvfb, to look at the windows as users meet them
  poppler-utils  # pdftotext, pdftoppm: the report's PDF test reads its text back
  fonts-liberation2  # Liberation Sans: the diagrams' "Arial"
  emf2svg  # emf2svg-conv: an independent reader of the graph metafiles in the output tests
  dpkg-dev file  # cpack's Debian package: dpkg-shlibdeps computes the dependencies
  desktop-file-utils  # desktop-file-validate checks the menu entries
  unrtf  # an independent reader of the RTF the report preview writes, in its tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
