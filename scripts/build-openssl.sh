#!/usr/bin/env bash
# Builds OpenSSL as static 32-bit mingw libraries from Debian's source package into a cache
# outside the checkout (ZENTA_CACHE, default ~/.cache/zenta). Reused when already built the same way.
set -euo pipefail
CACHE=${ZENTA_CACHE:-$HOME/.cache/zenta}
PREFIX=$CACHE/openssl-mingw32
CONFIGURE=(mingw no-shared no-tests --cross-compile-prefix=i686-w64-mingw32- --libdir=lib)
# OpenSSL compiles in the folders of its configuration file, engines and provider modules, by
# default below the install prefix: a path of this machine that Windows would resolve on the
# current drive, where any user may create it. Tarsio reads none of them, so each is a name that
# no Windows file can carry.
NO_FOLDER='<none>'
FOLDERS=(OPENSSLDIR="$NO_FOLDER" ENGINESDIR="$NO_FOLDER" MODULESDIR="$NO_FOLDER")
# The cache is used only when it was built this way; a cache of another build is built again.
BUILD_KEY="Configure ${CONFIGURE[*]}; make ${FOLDERS[*]}"
KEY_FILE=$PREFIX/build-key
# One build at a time per cache: a setup that waits here finds the cache built by the other.
mkdir -p "$CACHE"
exec 9>"$CACHE/openssl-build.lock"
flock 9
if [ -f "$PREFIX/lib/libssl.a" ] && [ "$(cat "$KEY_FILE" 2>/dev/null)" = "$BUILD_KEY" ]; then
  echo "openssl-mingw32: cached in $PREFIX"; exit 0
fi
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
# Debian source entries mirroring the binary ones, so apt-get source can fetch.
SRC=/etc/apt/sources.list.d/zenta-deb-src.sources
if ! apt-get indextargets 2>/dev/null | grep -q 'Identifier: Sources'; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    [ -f "$f" ] || continue
    if grep -q '^Types:' "$f"; then
      awk '/^Types:/{print "Types: deb-src"; next} {print}' "$f" | grep -E '^(Types|URIs|Suites|Components|Signed-By|)' >> "$tmp"
      echo >> "$tmp"
    else
      grep -E '^deb ' "$f" | grep -E 'debian' | sed 's/^deb /deb-src /' > "${SRC%.sources}.list" || true
    fi
  done
  # Only Debian's own entries (deb.debian.org) are mirrored.
  if [ -s "$tmp" ]; then
    python3 - "$tmp" > "$tmp.2" <<'PY'
import sys
blocks=open(sys.argv[1]).read().split("\n\n")
print("\n\n".join(b for b in blocks if "debian.org" in b and b.strip()))
PY
    $SUDO cp "$tmp.2" "$SRC"
  fi
  rm -f "$tmp" "$tmp.2"
  $SUDO apt-get update -qq
fi
WORK=$CACHE/openssl-src
mkdir -p "$WORK"; cd "$WORK"
orig() { ls openssl_*.orig.tar.gz openssl_*.orig.tar.xz 2>/dev/null | head -n1; }
if [ -z "$(orig)" ]; then
  ok=""
  for v in $(apt-cache showsrc openssl | awk '/^Version:/{print $2}'); do
    if apt-get source --download-only "openssl=$v" >/dev/null 2>&1; then ok=$v; break; fi
    rm -f openssl_*
  done
  [ -n "$ok" ] || { echo "could not download the openssl source package" >&2; exit 1; }
  echo "openssl source $ok"
fi
rm -rf build && mkdir build
tar -xf "$(orig)" -C build --strip-components=1
cd build
./Configure "${CONFIGURE[@]}" --prefix="$PREFIX" >/dev/null
make -j"$(nproc)" build_libs "${FOLDERS[@]}" >/dev/null
rm -rf "$PREFIX"
make install_dev "${FOLDERS[@]}" >/dev/null
printf '%s\n' "$BUILD_KEY" > "$KEY_FILE"
echo "openssl-mingw32: built into $PREFIX"
