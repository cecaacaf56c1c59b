#!/usr/bin/env bash
# Builds the browser version and serves it on this machine: installs what is missing (Debian's
# emscripten and chromium, libcrypto built from Debian's OpenSSL source, cached in
# build/web-deps), builds build/web/app/stackworks.html and serves that folder on 127.0.0.1.
# PORT picks the port (default 8080); `--build-only` stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target stackworks_web
page=build/web/app
if [ "${1:-}" = "--build-only" ]; then
  echo "web: built $page/stackworks.html"
  exit 0
fi
port="${PORT:-8080}"
echo "web: Stackworks is at http://127.0.0.1:$port/stackworks.html (Ctrl+C stops the server)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
