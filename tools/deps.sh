#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are
# missing, so that a second run starts at once:
#   bash tools/deps.sh            the build and the tests
#   bash tools/deps.sh --package  and the packaging checks (./package: lintian)
# Installing needs root: run as root, or as a user with sudo. A user without
# either is told which packages are missing and that root runs
# `bash tools/deps.sh` (or `bash tools/deps.sh --package`) once.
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
  appstream  # appstreamcli validates the programs' AppStream entries
  shared-mime-info  # update-mime-database reads the type of ".vlr" in the install test
  unrtf  # an independent reader of the RTF the report preview writes, in its tests
)

if [ "${1:-}" = "--package" ]; then
  packages+=(lintian)  # ./package checks the package with it
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "tools/deps.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "tools/deps.sh: installing them needs root; as root, run once: bash tools/deps.sh${1:+ $1}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
