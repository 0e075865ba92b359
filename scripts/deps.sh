#!/bin/sh
# Installs the Debian packages Bars needs, only those that are missing.
set -e
PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
nlohmann-json3-dev libpcre2-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev"
# clang and its runtimes build the fuzz targets (libFuzzer, the sanitizers); jq reads the
# benchmarks' results in bench/measure-all.sh.
if [ "$1" = "--test" ]; then
  PACKAGES="$PACKAGES xvfb xauth clang-format desktop-file-utils appstream dpkg-dev clang libclang-rt-14-dev jq"
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
