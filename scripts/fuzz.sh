#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in build-fuzz/ and runs
# each one in turn.
#   bash scripts/fuzz.sh          each fuzzer for 10 minutes
#   bash scripts/fuzz.sh 3600     each fuzzer for an hour
#   bash scripts/fuzz.sh --ci     each fuzzer for 30 seconds (CI)
# New inputs go to build-fuzz/corpus/<name>; the seeds stay in fuzz/corpus.
# A finding stops the script with the failing input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
if [ "${1:-}" = "--ci" ]; then seconds=30; elif [ -n "${1:-}" ]; then seconds=$1; fi

bash scripts/setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVALEN_FUZZ=ON -DORVALEN_BUILD_TESTS=OFF -DORVALEN_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers --parallel 2

mkdir -p build-fuzz/findings
for f in fuzz_chapter fuzz_search fuzz_dictionary fuzz_marks fuzz_cp1252 fuzz_settings; do
  mkdir -p "build-fuzz/corpus/$f"
  echo "== $f: $seconds s"
  # libFuzzer ends with 0 when its time is up without a finding; anything
  # else (a crash, a leak, a hang, a harness that does not start) is a failure.
  status=0
  ./build-fuzz/fuzz/$f -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$f-" \
    "build-fuzz/corpus/$f" "fuzz/corpus/$f" >"build-fuzz/$f.log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==|SUMMARY|artifact_prefix|Test unit written)" \
    "build-fuzz/$f.log" || true
  if [ "$status" -ne 0 ] || ls build-fuzz/findings/$f-* >/dev/null 2>&1; then
    tail -n 30 "build-fuzz/$f.log" >&2
    echo "$f encontrou um problema (saída $status): $(ls build-fuzz/findings/$f-* 2>/dev/null || echo 'sem arquivo')" >&2
    exit 1
  fi
done
