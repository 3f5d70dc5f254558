#!/usr/bin/env bash
# Builds the program and makes its Debian package, build/quinorerp_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j2 --target QuinorERP quinor-sql
(cd build && cpack -G DEB)
ls build/quinorerp_*.deb
