#!/usr/bin/env bash
# Whole-process search times, side by side in one run: orvalen-busca against
# ripgrep and GNU grep scanning the same biblia.Txt for the same word (whole
# words, case ignored). Each command runs many times; the median is shown.
#
#   bash bench/search/busca_vs_rg.sh [BUILD_DIR] [RUNS]
#
# BUSCA_BEFORE=/path/to/an/older/orvalen-busca adds that binary to the table,
# for a before/after comparison in the same run. ripgrep is installed when it
# is missing and this runs as root; otherwise its lines are skipped. At the
# end the same search runs on a generated scripture eight times the size
# (written by bench_engine), to show the cost growing with the text.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
runs="${2:-41}"
busca="$build/bin/orvalen-busca"
bible="$build/bin/biblia.Txt"
if [ ! -x "$busca" ] || [ ! -f "$bible" ]; then
  echo "orvalen-busca or biblia.Txt missing in $build/bin: build first (bash scripts/build.sh)" >&2
  exit 1
fi

if ! command -v rg >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing ripgrep..." >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ripgrep >/dev/null 2>&1 ||
    { apt-get update -qq >/dev/null 2>&1 &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ripgrep >/dev/null 2>&1; } || true
fi

# Output goes to a scratch file, not /dev/null: GNU grep notices /dev/null
# and stops at the first match.
out=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -f "$out"; rm -rf "$scratch"' EXIT

# Median wall time of a command, in milliseconds.
median_ms() {
  local times=() i start end
  "$@" >"$out" 2>&1 || true  # warm the page cache and the loader
  for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "$@" >"$out" 2>&1 || true
    end=$EPOCHREALTIME
    times+=("$(((${end/./} - ${start/./})))")  # microseconds
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

row() {  # label, command...
  local label=$1
  shift
  printf '  %-58s %8s ms\n' "$label" "$(median_ms "$@")"
}

export LC_ALL=C  # the file is Windows-1252: bytes, not UTF-8
echo "whole process, median of $runs runs, $(wc -c <"$bible") bytes of scripture"
for word in Senhor Zorobabel; do
  lower=$(printf '%s' "$word" | tr 'A-Z' 'a-z')
  echo "\"$word\":"
  row "orvalen-busca $word" "$busca" -b "$bible" "$word"
  if [ -n "${BUSCA_BEFORE:-}" ] && [ -x "$BUSCA_BEFORE" ]; then
    row "orvalen-busca $word (BUSCA_BEFORE)" "$BUSCA_BEFORE" -b "$bible" "$word"
  fi
  if command -v rg >/dev/null 2>&1; then
    row "rg -c -i '(?-u)\\b$lower\\b'" rg -c -i "(?-u)\\b$lower\\b" "$bible"
    row "rg -i '(?-u)\\b$lower\\b' (lines printed)" rg -i "(?-u)\\b$lower\\b" "$bible"
  else
    echo "  rg: skipped, ripgrep is not installed (apt-get install ripgrep)"
  fi
  if command -v grep >/dev/null 2>&1; then
    row "grep -c -i -w $lower" grep -c -i -w "$lower" "$bible"
  else
    echo "  grep: skipped, GNU grep is not installed"
  fi
done

x8="$scratch/biblia-x8.Txt"
if [ -x "$build/bench/bench_engine" ] && "$build/bench/bench_engine" --write-x8 "$x8"; then
  echo "\"Senhor\" on a generated scripture of $(wc -c <"$x8") bytes (x8):"
  row "orvalen-busca Senhor, x8" "$busca" -b "$x8" Senhor
  if [ -n "${BUSCA_BEFORE:-}" ] && [ -x "$BUSCA_BEFORE" ]; then
    row "orvalen-busca Senhor, x8 (BUSCA_BEFORE)" "$BUSCA_BEFORE" -b "$x8" Senhor
  fi
  if command -v rg >/dev/null 2>&1; then
    row "rg -c -i '(?-u)\\bsenhor\\b', x8" rg -c -i '(?-u)\bsenhor\b' "$x8"
  fi
else
  echo "x8 case: skipped, build bench_engine first (cmake --build build --target bench_engine)"
fi
