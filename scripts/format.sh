#!/usr/bin/env bash
# Formats our C++ sources with clang-format (.clang-format) and every JSON file under assets/,
# tests/fixtures/ and bench/fixtures/ with stackworks-json-format (tools/json-format), in place.
#   scripts/format.sh           rewrite what is not formatted
#   scripts/format.sh --check   change nothing; name every file that is not formatted and exit 1
# scripts/check-format.sh is the second form. clang-format 14 (Debian 12's `clang-format`) is the
# reference: another version may lay out some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."

MODE="${1:---write}"
case "$MODE" in
  --write|--check) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

CPP_FOLDERS=(engine framework analytics game app tests bench fuzz tools)
JSON_FOLDERS=(assets tests/fixtures bench/fixtures)
# Fixtures that are not valid JSON by design (tests feed them to the loader to see the refusal);
# the formatter would refuse them. Every other *.json file is formatted and checked.
NOT_JSON_BY_DESIGN=(
  tests/fixtures/engine/broken/InvalidJson.json
  tests/fixtures/refused/secret.json
)

CLANG_FORMAT="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$CLANG_FORMAT" ]; then
  echo "format: clang-format is missing; scripts/install-deps.sh installs it" >&2
  exit 2
fi
"$CLANG_FORMAT" --version | grep -q "version 14\." \
  || echo "format: warning: $("$CLANG_FORMAT" --version) is not clang-format 14; some lines may differ" >&2
# A broken .clang-format would make every file look misformatted: stop on it first.
"$CLANG_FORMAT" --dump-config >/dev/null

cmake --preset release >/dev/null
if ! build_log="$(cmake --build --preset release -j"$(nproc)" --target stackworks-json-format 2>&1)"; then
  echo "$build_log" >&2
  echo "format: the JSON formatter did not build" >&2
  exit 2
fi
JSON_FORMAT=build/release/tools/json-format/stackworks-json-format

mapfile -d '' cpp_files < <(find "${CPP_FOLDERS[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
mapfile -d '' json_files < <(find "${JSON_FOLDERS[@]}" -type f -name '*.json' -print0 | sort -z)
for skip in "${NOT_JSON_BY_DESIGN[@]}"; do
  [ -f "$skip" ] || { echo "format: $skip is listed as not JSON by design but does not exist" >&2; exit 2; }
  for i in "${!json_files[@]}"; do [ "${json_files[$i]}" = "$skip" ] && unset "json_files[$i]"; done
done

if [ "$MODE" = --write ]; then
  printf '%s\0' "${cpp_files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$CLANG_FORMAT" -i
  "$JSON_FORMAT" --write "${json_files[@]}"
  echo "format: ${#cpp_files[@]} C++ and ${#json_files[@]} JSON files formatted"
  exit 0
fi

status=0
# One line per misformatted C++ file, named the way the JSON formatter names its files.
misformatted="$(printf '%s\0' "${cpp_files[@]}" | xargs -0 -P "$(nproc)" -n 1 sh -c \
  '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1: not formatted by clang-format; run scripts/format.sh"' \
  "$CLANG_FORMAT")"
if [ -n "$misformatted" ]; then
  echo "$misformatted" | sort
  status=1
fi
"$JSON_FORMAT" --check "${json_files[@]}" || status=1
if [ "$status" -ne 0 ]; then
  echo "format: some files are not formatted (listed above); scripts/format.sh formats them" >&2
  exit 1
fi
echo "format: ${#cpp_files[@]} C++ and ${#json_files[@]} JSON files are formatted"
