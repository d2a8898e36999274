#!/usr/bin/env bash
# Installs what Quarvel needs to build and test on Debian 12, from Debian's packages only.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev libgtest-dev libbenchmark-dev libeigen3-dev fonts-dejavu-core "$@")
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
