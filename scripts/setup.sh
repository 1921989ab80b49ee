#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orvalen
# need, and only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n
  libespeak-ng-dev espeak-ng-data pulseaudio pulseaudio-utils
  xvfb xauth fonts-dejavu-core fonts-liberation2
  # Printing and export are tested for real: a CUPS server with a PDF
  # queue, LibreOffice to open the exported RTF files, readers of RTF and PDF.
  cups cups-bsd printer-driver-cups-pdf libreoffice-writer-nogui unrtf poppler-utils
  # The fuzzers are built with clang and its libFuzzer.
  clang libclang-rt-14-dev
  # The desktop entry and the AppStream file are checked by their own tools.
  desktop-file-utils appstream
  ripgrep  # only for bench/search/busca_vs_rg.sh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Instalando pacotes que faltam: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
