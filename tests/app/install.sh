#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, then the tree moved to a second
# prefix (nothing may lean on the path it was installed to) and started headless from a working
# folder of its own. It must reach the main scene reading the moved tree's assets; with those
# assets taken away it must stop with an error naming where it looked, never reading the source
# tree. Usage: install.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake_command=$1 build=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }
id=org.stackworks.stackworks

"$cmake_command" --install "$build" --prefix "$work/first" >"$work/install.log" || fail "cmake --install failed"

# What goes where; the assets are all of assets/, and nothing of the developer's comes along.
for f in bin/stackworks share/stackworks/tools/report/report.gp share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png; do
  [ -f "$work/first/$f" ] || fail "no $f in the installed tree"
done
diff -r "$source/assets" "$work/first/share/stackworks/assets" >&2 || fail "the installed assets differ from assets/"
programs=$(cd "$work/first" && find . -type f -perm -u+x | sort | tr '\n' ' ')
[ "$programs" = "./bin/stackworks " ] || fail "installed programs: $programs (only bin/stackworks belongs there)"

mv "$work/first" "$work/second"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
run() {
  printf 'wait 6\ndump\n' |
    env -u STACKWORKS_ASSETS_DIR -u STACKWORKS_TOOLS_DIR "$work/second/bin/stackworks" --headless \
      --data-dir "$1" --script - >"$1.out" 2>"$1.err"
}

run "$work/data" || fail "the installed game failed: $(cat "$work/data.err")"
grep -q '"scene":"Main"' "$work/data.out" || fail "no main scene in the dump: $(head -c 300 "$work/data.out")"
grep -qF "assets from $work/second/share/stackworks/assets" "$work/data/stackworks.log" ||
  fail "the log does not name the moved tree's assets: $(grep 'assets from' "$work/data/stackworks.log")"

# The balancing report draws its plot with the installed script (gnuplot permitting).
if command -v gnuplot >/dev/null; then
  printf 'wait 2\n' | env -u STACKWORKS_ASSETS_DIR -u STACKWORKS_TOOLS_DIR "$work/second/bin/stackworks" --headless \
    --data-dir "$work/report-data" --script - --report "$work/report" >/dev/null 2>"$work/report.err" ||
    fail "the installed game's report failed: $(grep -v '^\[' "$work/report.err")"
  [ -s "$work/report/report.png" ] || fail "the installed game drew no report.png"
fi

mv "$work/second/share/stackworks/assets" "$work/hidden-assets"
status=0
run "$work/bare" || status=$?
[ "$status" -eq 1 ] || fail "without its assets the game exited with $status, not 1"
grep -qF "no assets folder" "$work/bare.err" && grep -qF "$work/second/share/stackworks/assets" "$work/bare.err" ||
  fail "the error does not name where the game looked: $(cat "$work/bare.err")"
[ ! -s "$work/bare.out" ] || fail "the game ran without its assets: $(head -c 300 "$work/bare.out")"
echo "install test: installed, moved and started from $work/elsewhere"
