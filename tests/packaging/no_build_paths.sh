#!/usr/bin/env bash
# No file the build makes for players (programs, libraries, atlases, icons, manual pages) names
# the checkout's folder or the build folder: a build is the same bytes wherever it is made.
# CMake's own bookkeeping (CMakeCache.txt, makefiles, compile_commands.json, the build-tree
# file that lets programs find the checkout) is the build folder's, never shipped, and not looked
# at; nor are the fuzz harnesses (scripts/fuzz, in FOLDER/fuzz): clang 14's sanitizers keep each
# source's full name for their reports whatever the prefix map says, and they are test tools.
#   no_build_paths.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
real=$(cd "$2" && pwd -P)
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# Built files by what they are: programs, objects, static libraries and the data the build
# makes (CMake's probe of the compilers, built before any flag of ours, is not the project's).
find "$build" -type f ! -path '*/CMakeFiles/3.*' ! -path "$build/fuzz/*" ! -name '*.sh' \( -name '*.a' -o -name '*.o' \
     -o -name '*.atlas' -o -name '*.png' -o -name '*.gz' -o -name '*.wasm' -o -perm -u+x \) >"$list"
count=$(wc -l <"$list")
[ "$count" -gt 10 ] || { echo "FAILED: only $count built files found in $build" >&2; exit 1; }
found=$(tr '\n' '\0' <"$list" | xargs -0 grep -laF -e "$source" -e "$real" 2>/dev/null)
if [ -n "$found" ]; then
  echo "FAILED: these built files name $source:" >&2
  echo "$found" | head -20 >&2
  exit 1
fi
echo "$count built files, none names $source"
