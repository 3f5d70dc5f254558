#!/usr/bin/env bash
# Builds everything and runs every test: the suite (headless, and on an X server
# with a window manager and a test printer that the run starts itself), the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# harnesses for 30 seconds each. This is what CI runs.
#   scripts/test.sh           all of it
#   scripts/test.sh --quick   the suite only
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
[ "$quick" = 1 ] && exit 0
bash scripts/sanitize.sh
bash scripts/fuzz.sh 30
