#!/usr/bin/env bash
# The Debian package as CPack makes it: lintian finds no error and no warning, the dependencies come
# from the linked libraries plus the fonts, and it holds the programs, data and menu entry.
# Usage: package.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.txt" 2>&1 || { cat "$out/cpack.txt"; fail "cpack"; }
deb=$(ls "$out"/kvizarij_*_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for need in fonts-liberation libqt6widgets6 libsdl2-mixer-2.0-0 libjpeg62-turbo libc6; do
  grep -q "\b$need\b" <<<"$depends" || fail "Depends lacks $need: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/files.txt"
for path in ./usr/games/kvizarij ./usr/games/kvizarij-bank ./usr/share/games/kvizarij/bank.txt \
            ./usr/share/games/kvizarij/forhim2.wav ./usr/share/games/kvizarij/images/start.jpg \
            ./usr/share/doc/kvizarij/copyright ./usr/share/man/man6/kvizarij.6.gz; do
  grep -qx "$path" "$out/files.txt" || fail "the package lacks $path"
done
grep -q '^./usr/share/applications/.*\.desktop$' "$out/files.txt" || fail "no menu entry"
lintian --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt"; fail "lintian"; }
echo "$(basename "$deb"): lintian passes; Depends: $depends"
