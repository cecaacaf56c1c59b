#!/usr/bin/env bash
# Sets up what the browser build needs and keeps it in build/web-deps, so a second run only checks:
#   - the Debian packages: emscripten, chromium (the browser test), python3-websocket (its client);
#   - OpenSSL's libcrypto built for WebAssembly from Debian's own source package (the save hash's
#     HMAC-MD5 and Base64, the analytics' SHA-256), fetched with apt-get through a source list of
#     our own, so the machine's apt configuration is left alone;
#   - a folder of links to the header-only libraries the host has installed (nlohmann-json, fmt,
#     glm, stb), because the web compiler must not see the host's /usr/include.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
deps="$PWD/build/web-deps"
mkdir -p "$deps"

packages=(emscripten chromium python3-websocket dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "web-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The machine's Node may be newer than Debian's; emscripten's tools need Debian's modules.
export NODE_PATH=/usr/share/nodejs

# Header-only libraries, one link each.
mkdir -p "$deps/include"
for h in nlohmann fmt glm stb; do
  ln -sfn "/usr/include/$h" "$deps/include/$h"
done

openssl="$deps/openssl"
# Only what the game uses (MD5 and HMAC, SHA-256, Base64) is needed: leaving the rest of the
# algorithms and protocols out halves the build.
openssl_options=(linux-generic32 no-asm no-threads no-shared no-dso no-engine no-async no-sock no-afalgeng
  no-ui-console no-tests no-legacy no-deprecated no-des no-rc2 no-rc4 no-rc5 no-idea no-camellia no-seed no-cast
  no-bf no-md4 no-mdc2 no-whirlpool no-rmd160 no-sm2 no-sm3 no-sm4 no-aria no-ec no-ec2m no-dh no-dsa no-cms
  no-ocsp no-ts no-srp no-ct no-cmp no-comp no-ssl3 no-tls1 no-tls1_1 no-dtls no-srtp no-psk no-gost no-scrypt
  no-ocb no-siv no-chacha no-poly1305 no-siphash)
if [ ! -f "$openssl/lib/libcrypto.a" ] || [ "$(cat "$openssl/options" 2>/dev/null)" != "${openssl_options[*]}" ]; then
  apt_dir="$deps/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$deps/src"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
  if ! ls "$deps"/src/openssl_*.orig.tar.gz >/dev/null 2>&1; then
    echo "web-deps: fetching OpenSSL's Debian source"
    apt-get "${apt_opts[@]}" update -qq
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source --download-only -qq openssl)
  fi
  tarball=$(ls "$deps"/src/openssl_*.orig.tar.gz | head -n 1)
  rm -rf "$deps/src/openssl" && mkdir -p "$deps/src/openssl"
  tar -xzf "$tarball" -C "$deps/src/openssl" --strip-components=1
  echo "web-deps: building libcrypto for WebAssembly (a few minutes)"
  (
    cd "$deps/src/openssl"
    CC=emcc AR=emar RANLIB=emranlib ./Configure "${openssl_options[@]}" --prefix="$openssl" --libdir=lib \
      >../openssl-configure.log
    make -j"$(nproc)" build_generated >../openssl-build.log
    make -j"$(nproc)" libcrypto.a >>../openssl-build.log
    rm -rf "$openssl" && mkdir -p "$openssl/lib" "$openssl/include"
    cp -r include/openssl "$openssl/include/"
    echo "${openssl_options[*]}" >"$openssl/options"
    cp libcrypto.a "$openssl/lib/.libcrypto.a.part" && mv "$openssl/lib/.libcrypto.a.part" "$openssl/lib/libcrypto.a"
  )
  rm -rf "$deps/src/openssl"
fi
echo "web-deps: ready in $deps"
