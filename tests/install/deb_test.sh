#!/usr/bin/env bash
# The Debian package: cpack -G DEB from the build folder, its dependencies
# declared, its files laid out as an installation under /usr, and the
# program in it answering. As root in CI (CI=true) it is also installed with
# dpkg, run from /usr/bin, and removed again.
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d /tmp/orvalen-deb.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pacote" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/pacote/orvalen_*.deb)
info=$(dpkg-deb -f "$deb" Package Depends)
echo "$info"
grep -q "^Package: orvalen" <<<"$info"
# The libraries it links (found by dpkg-shlibdeps) and the data it needs at run time.
for dep in libqt6widgets6 libespeak-ng1 espeak-ng-data qt6-qpa-plugins libqt6svg6; do
  grep -q "$dep" <<<"$info" || { echo "Depends lacks $dep"; exit 1; }
done
dpkg-deb -x "$deb" "$tmp/raiz"
for f in usr/bin/orvalen usr/bin/orvalen-busca usr/lib/orvalen/orvalen usr/lib/orvalen/biblia.Txt \
         usr/lib/orvalen/instalado.txt usr/share/applications/io.github.orvalen.Orvalen.desktop \
         usr/share/metainfo/io.github.orvalen.Orvalen.metainfo.xml usr/share/icons/hicolor/48x48/apps/orvalen.png; do
  [ -e "$tmp/raiz/$f" ] || { echo "missing in the package: $f"; exit 1; }
done
found=$("$tmp/raiz/usr/bin/orvalen-busca" "no princípio")
grep -q "Res: 1 - Gênesis  1:1 " <<<"$found"

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W orvalen >/dev/null 2>&1; then
  dpkg -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; exit 1; }
  status=0
  found=$(/usr/bin/orvalen-busca "no princípio") || status=1
  grep -q "Res: 1 - Gênesis  1:1 " <<<"$found" || status=1
  home=$(mktemp -d) runtime=$(mktemp -d)
  HOME=$home XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen timeout 8 /usr/bin/orvalen || [ $? -eq 124 ] || status=1
  dpkg -r orvalen >/dev/null
  rm -rf "$home" "$runtime"
  exit $status
fi
echo "ok"
