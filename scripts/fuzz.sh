#!/usr/bin/env bash
# Builds the fuzz harnesses of the parsers with clang and libFuzzer (build-fuzz/) and
# runs each for a while from its seed corpus and dictionary.
#   scripts/fuzz.sh          30 seconds each (CI's smoke run)
#   scripts/fuzz.sh 600      ten minutes each
# Inputs found to break a harness are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DQUINOR_FUZZ=ON >/dev/null
fi
cmake --build build-fuzz -j2
mkdir -p build-fuzz/findings
status=0
for name in ini translator like counterparty pathmapper; do
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  log=build-fuzz/fuzz_$name.log
  if build-fuzz/tests/fuzz/fuzz_$name "$work" "tests/fuzz/corpus/$name" -dict="tests/fuzz/$name.dict" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/findings/$name- \
      -print_final_stats=1 > "$log" 2>&1; then
    echo "fuzz_$name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') executions, no finding"
  else
    echo "fuzz_$name: FAILED (see $log)"
    tail -n 30 "$log"
    status=1
  fi
done
exit $status
