#!/usr/bin/env bash
# Installs the Debian packages that one of two jobs needs, only those that
# are missing, so it is quick to run again:
#   setup.sh build   what building the three programs needs (cmake, g++, make)
#   setup.sh test    that, and what every test and the fuzzing need
# It says what it will install, and that apt-get needs the network (and sudo
# when not run as root), before it starts.
set -euo pipefail

build_packages=(cmake g++ make)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev time
               libxml2-utils librsvg2-bin mandoc groff-base lintian dpkg-dev python3)

case "${1:-test}" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
((${#missing[@]})) || exit 0

if [ "$(id -u)" -ne 0 ]; then sudo=sudo; how="apt-get through sudo"; else sudo=; how="apt-get"; fi
echo "Installing ${missing[*]} with $how; this needs the network."
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null
