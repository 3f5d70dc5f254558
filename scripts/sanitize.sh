#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (Debug, in build-asan/) and runs the whole suite: any report fails the run, leaks
# included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DQUINOR_SANITIZE=ON \
    -DQUINOR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build-asan -j2
export ASAN_OPTIONS=detect_leaks=1:suppressions=$(pwd)/scripts/asan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Leaks inside system libraries the program only calls (font and X caches kept for
# the life of the process) are not the program's.
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0
cd build-asan
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
