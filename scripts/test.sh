#!/usr/bin/env bash
# Installs what is missing, builds Orvalen and runs every test, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/orvalen-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
# A forgotten modal box fails its test instead of hanging the run.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-60000}"
cd build
ctest --output-on-failure --timeout 300 "$@"
