#!/usr/bin/env bash
# Installs what is missing, builds Orvalen and runs every test, offscreen.
#   bash scripts/test.sh             the tests, in build/
#   bash scripts/test.sh --sanitize  the same tests built with the address and
#                                    undefined-behaviour sanitizers, in build-asan/;
#                                    any report fails its test
#   bash scripts/test.sh --ci        what CI runs: both of the above, then each
#                                    fuzzer for a short while (scripts/fuzz.sh)
# Further arguments go to ctest (for example -R tst_marks).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=plain
case "${1:-}" in
  --sanitize) mode=sanitize; shift ;;
  --ci) mode=ci; shift ;;
esac

if [ "$mode" = ci ]; then
  start=$SECONDS
  bash scripts/test.sh "$@"
  echo "== testes: $((SECONDS - start)) s"
  bash scripts/test.sh --sanitize "$@"
  echo "== testes com sanitizadores: $((SECONDS - start)) s"
  bash scripts/fuzz.sh --ci
  echo "== fuzzers: $((SECONDS - start)) s no total"
  exit 0
fi

bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/orvalen-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
# A forgotten modal box fails its test instead of hanging the run.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-60000}"

if [ "$mode" = sanitize ]; then
  # -O1 keeps the build and the runs quick enough; the benchmarks are left out.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DORVALEN_SANITIZE=ON -DORVALEN_BUILD_BENCH=OFF >/dev/null
  # The build runs sanitized tools too (the data files are made by them).
  # intercept_tls_get_addr=0: the leak checker of GCC 12 misreads the thread-local
  # blocks of libraries loaded at run time (Qt's plugins) on Debian 12's glibc and
  # crashes ("Tracer caught signal 11"); without it leaks are still looked for.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan-libs.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  cmake --build build-asan --parallel 2
  cd build-asan
  # The Debian package is made from the plain build only.
  ctest --output-on-failure --timeout 600 -E tst_deb_package "$@"
  exit 0
fi

bash scripts/build.sh
cd build
ctest --output-on-failure --timeout 300 "$@"
