#!/usr/bin/env bash
# Configures and builds in build/: everything (the program, its tests and
# benchmarks), or only the targets named.
#   scripts/build.sh                       everything
#   scripts/build.sh QuinorERP quinor-sql  those targets only
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build -j2 "${targets[@]}"
