#!/usr/bin/env bash
# Checks, changing nothing, that our C++ sources and the JSON files under assets/, tests/fixtures/
# and bench/fixtures/ are formatted; names every file that is not and exits 1 (see scripts/format.sh).
set -euo pipefail
exec bash "$(dirname "$0")/format.sh" --check
