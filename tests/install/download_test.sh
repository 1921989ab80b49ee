#!/usr/bin/env bash
# Building without ../shared: the pinned Bíblia Livre release is downloaded,
# checked and used. The real address cannot be reached from the test
# machines, so the download is tried with file:// addresses: an archive made
# from ../shared laid out as the translators' repository, the same archive
# with one book changed, and an address that leads nowhere.
# Usage: download_test.sh SOURCE_DIR BIBLIA_SOURCE_DIR
set -euo pipefail
src=$1
biblia=$2
tmp=$(mktemp -d /tmp/orvalen-download.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# The project alone, with nothing beside it.
mkdir -p "$tmp/projeto"
tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tmp/projeto" -xf -
configure() {  # build folder, URL
  cmake -S "$tmp/projeto" -B "$1" -G Ninja -DORVALEN_BIBLIA_URL="$2" -DORVALEN_BUILD_TESTS=OFF \
    -DORVALEN_BUILD_BENCH=OFF >"$1.log" 2>&1
}

# CMake wraps long messages: lines are joined before looking for words.
said() { tr -s ' \n' '  ' <"$1" | grep -q "$2"; }

repo="$tmp/repo/BibliaLivre-a315a15e9f4d01883b62206fe441d57762f126b3/textos/f4"
mkdir -p "$repo"
cp -r "$biblia/tr" "$repo/"
tar -C "$tmp/repo" -czf "$tmp/blivre.tar.gz" .

# The pinned release: downloaded, checked, used.
configure "$tmp/b1" "file://$tmp/blivre.tar.gz" || { cat "$tmp/b1.log"; exit 1; }
found=$(cat "$tmp/b1/biblia-livre/fonte/.conferido")
[ -f "$found/tr/gen.txt" ] || { echo "no tr/gen.txt in $found"; exit 1; }
said "$tmp/b1.log" "Downloading the Bíblia Livre source text"
grep -q "BIBLIA_SOURCE_DIR\|biblia-livre/fonte" "$tmp/b1/CMakeCache.txt" "$tmp/b1/build.ninja"

# Another text under the same address: refused.
echo "mudado" >>"$repo/tr/gen.txt"
tar -C "$tmp/repo" -czf "$tmp/mudado.tar.gz" .
if configure "$tmp/b2" "file://$tmp/mudado.tar.gz"; then echo "a changed text was accepted"; exit 1; fi
said "$tmp/b2.log" "is not the pinned release"
[ ! -d "$tmp/b2/biblia-livre/fonte" ]

# Nothing there (as without a network): a message that says what to do.
if configure "$tmp/b3" "file://$tmp/nada.tar.gz"; then echo "a missing archive was accepted"; exit 1; fi
said "$tmp/b3.log" "downloading it failed"
said "$tmp/b3.log" "Without a network"
echo "ok"
