#!/usr/bin/env bash
# Builds the programs alone (no tests, no benchmarks) in build-package/ and makes
# their Debian package, build-package/quinorerp_<version>_amd64.deb, then checks
# it with lintian when lintian is there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --build
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build-package "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINOR_BUILD_TESTS=OFF >/dev/null
cmake --build build-package -j2
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/quinorerp_*.deb)
if command -v lintian >/dev/null 2>&1; then
  lintian --pedantic --fail-on error "$deb"
fi
echo "$deb"
