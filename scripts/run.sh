#!/usr/bin/env bash
# Installs what is missing, builds Orvalen and starts it. On a machine
# without a display the program runs inside a virtual one (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela disponível: o Orvalen será aberto numa tela virtual (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1366x768x24" ./build/bin/orvalen
fi
exec ./build/bin/orvalen
