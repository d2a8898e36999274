#!/usr/bin/env bash
# Installs what Quarvel needs on Debian 12, from Debian's packages only: to build and run the program,
# and with --tests also what the tests and the solver benchmark need.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev fonts-dejavu-core)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libbenchmark-dev libeigen3-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
