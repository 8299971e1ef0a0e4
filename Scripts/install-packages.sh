#!/usr/bin/env bash
# Installs whichever of the project's Debian packages, and of those given as arguments, are missing.
set -euo pipefail

packages=(g++ cmake ninja-build ccache lld
          libfmt-dev libpugixml-dev libsqlite3-dev libsqlitecpp-dev zlib1g-dev
          qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-wqy-microhei
          libgtest-dev libgmock-dev libbenchmark-dev "$@")

missing=()
for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
