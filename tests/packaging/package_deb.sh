#!/usr/bin/env bash
# `make package`'s Debian package, made from a build folder by CPack, checked the way a
# distribution would: the fields, the files and their stripping, the menu and software-centre
# entries by their own validators, no build path inside, and lintian without errors.
#   package_deb.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/fulcrum-package-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
. "$source/tests/install/chinese_player.sh"
check() {  # check CONDITION-EXIT-CODE MESSAGE
  if [ "$1" != 0 ]; then echo "FAILED: $2" >&2; failures=$((failures + 1)); fi
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1
check $? "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then echo "FAILED: no package made: $(tail -20 "$work/cpack.log")" >&2; exit 1; fi
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Section)" = games ]; check $? "section games (it is $(dpkg-deb -f "$deb" Section))"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libglfw3 libgles2 libegl1 libopenal1; do
  grep -q "\b$lib\b" <<<"$depends"; check $? "depends on $lib"
done

dpkg-deb -x "$deb" "$work/root"
root="$work/root"
for f in usr/games/fulcrum usr/games/fulcrum-sim usr/share/games/fulcrum/fonts.atlas \
         usr/share/games/fulcrum/fonts-han.atlas usr/share/games/fulcrum/fonts-cyr.atlas \
         usr/share/games/fulcrum/assets/levels.json \
         usr/share/man/man6/fulcrum.6.gz usr/share/man/man6/fulcrum-sim.6.gz \
         usr/share/doc/fulcrum/copyright usr/share/doc/fulcrum/changelog.gz \
         usr/share/icons/hicolor/256x256/apps/fulcrum.png; do
  [ -f "$root/$f" ]; check $? "the package holds $f"
done
for exe in "$root"/usr/games/*; do
  file "$exe" | grep -q ", stripped"; check $? "$(basename "$exe") is stripped: $(file -b "$exe")"
done
# The manual pages are the programs' own help.
zcat "$root/usr/share/man/man6/fulcrum.6.gz" | grep -q -- "data\\\\-dir"; check $? "fulcrum(6) lists the options"
zcat "$root/usr/share/man/man6/fulcrum-sim.6.gz" | grep -q "state"; check $? "fulcrum-sim(6) lists the commands"
grep -q "MIT License" "$root/usr/share/doc/fulcrum/copyright"; check $? "the copyright file holds the game's licence"

entries=("$root"/usr/share/applications/*.desktop)
[ -f "${entries[0]}" ]; check $? "the package holds a menu entry"
for entry in "${entries[@]}"; do
  desktop-file-validate "$entry"; check $? "desktop-file-validate $(basename "$entry")"
  grep -qx "Exec=\"/usr/games/fulcrum\"" "$entry"; check $? "the menu entry runs /usr/games/fulcrum: $(grep ^Exec "$entry")"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --pedantic "${metainfo[@]}"; check $? "appstreamcli validate"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${metainfo[0]}")
[ -f "$root/usr/share/applications/$id.desktop" ]; check $? "the menu entry is named for the id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}"; check $? "the entry launches $id.desktop"
for lang in ru fr de zh_CN; do
  grep -q "^Comment\[$lang\]=" "$root/usr/share/applications/$id.desktop"; check $? "the menu entry's comment in $lang"
  grep -q "<summary xml:lang=\"$lang\">" "${metainfo[0]}"; check $? "the summary in $lang"
done

# The packaged game, unpacked anywhere, runs from its own files.
chinese_player "$root/usr/games/fulcrum" "$root/usr/share/games/fulcrum" "$work"

found=$(grep -rlaF "$source" "$root")
[ -z "$found" ]; check $? "no packaged file names $source: $found"

lintian --fail-on error --tag-display-limit 0 --display-info "$deb" >"$work/lintian.log" 2>&1
code=$?
cat "$work/lintian.log"
check $code "lintian reports errors"

if [ $failures != 0 ]; then exit 1; fi
echo "the package passes"
