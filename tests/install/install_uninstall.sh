#!/usr/bin/env bash
# make install / make uninstall into a temporary prefix that already holds files of its own:
# the installed game runs from another folder with its own assets, and uninstalling leaves
# the prefix exactly as it was.
#   install_uninstall.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
source="$2"
work=$(mktemp -d /tmp/fulcrum-install-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0
unset FULCRUM_ASSETS FULCRUM_DATA_DIR
failures=0
. "$source/tests/install/chinese_player.sh"
check() {  # check CONDITION-EXIT-CODE MESSAGE
  if [ "$1" != 0 ]; then echo "FAILED: $2" >&2; failures=$((failures + 1)); fi
}

# A prefix with the signs a shell or a menu entry would trip on.
odd='pre fix "q" it'"'"'s $HOME %d `x`'
prefix="$work/$odd"
mkdir -p "$prefix/bin" "$prefix/share/fulcrum" "$prefix/share/applications"
echo mine >"$prefix/bin/other-program"
echo '{}' >"$prefix/share/fulcrum/SettingsData.json"  # a player's progress lives here
(cd "$prefix" && find . | sort) >"$work/before.txt"

"$source/scripts/install-game" --prefix "$prefix" "$build" >"$work/install.log" 2>&1
check $? "install-game: $(cat "$work/install.log")"
for f in bin/fulcrum bin/fulcrum-sim share/games/fulcrum/assets/levels.json share/games/fulcrum/fonts.atlas \
         share/games/fulcrum/fonts-han.atlas share/games/fulcrum/fonts-cyr.atlas \
         share/applications/net.fulcrumgame.fulcrum.desktop share/icons/hicolor/256x256/apps/fulcrum.png \
         share/icons/hicolor/48x48/apps/fulcrum.png; do
  [ -f "$prefix/$f" ]; check $? "installed $f"
done
head -c 8 "$prefix/share/icons/hicolor/256x256/apps/fulcrum.png" | od -An -tx1 | grep -q "89 50 4e 47"
check $? "the icon is a PNG"
# Exec is read as a string (\\ is one backslash), then as a command line quoted in "..."
# (\" \$ \` \\ escaped), and % is doubled.
grep -qxF "Exec=\"$work/pre fix \\\\\"q\\\\\" it's \\\\\$HOME %%d \\\\\`x\\\\\`/bin/fulcrum\"" "$prefix/share/applications/net.fulcrumgame.fulcrum.desktop"
check $? "the menu entry runs the installed program: $(grep ^Exec= "$prefix/share/applications/net.fulcrumgame.fulcrum.desktop")"
grep -qx "Icon=fulcrum" "$prefix/share/applications/net.fulcrumgame.fulcrum.desktop"; check $? "the menu entry names the icon"
desktop-file-validate "$prefix/share/applications/net.fulcrumgame.fulcrum.desktop"; check $? "the menu entry is valid"

"$prefix/bin/fulcrum" --version | grep -qx "fulcrum [0-9]*\.[0-9]*\.[0-9]*"; check $? "--version"
"$prefix/bin/fulcrum" --help | grep -q -- "--data-dir DIR"; check $? "--help lists the options"

# From another folder, with the build's own files out of reach: the installed copy's are used.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
(cd "$elsewhere" && env -u ALSOFT_DRIVERS "$prefix/bin/fulcrum" --headless-render --verbose --data-dir data \
   --size 270x480 --screenshot shot.png) >"$work/run.out" 2>"$work/run.err"
code=$?
if [ $code != 0 ] && grep -q "offscreen context:" "$work/run.err"; then
  echo "no offscreen drawing here: the installed game's run is not checked" >&2
else
  check $code "the installed game runs offscreen: $(cat "$work/run.err")"
  [ -s "$elsewhere/shot.png" ]; check $? "the installed game wrote its screenshot"
  grep -q "assets: $prefix/share/games/fulcrum/assets" "$work/run.err"; check $? "assets from the installed copy"
  grep -q "glyphs: $prefix/share/games/fulcrum/fonts.atlas" "$work/run.err"; check $? "glyphs from the installed copy"
  chinese_player "$prefix/bin/fulcrum" "$prefix/share/games/fulcrum" "$elsewhere"
  if grep -q "no sound device" "$work/run.err"; then
    ! grep -q "^ALSA lib\|^AL lib\|^\[ALSOFT\]" "$work/run.err"; check $? "only the game's own line about the silence"
  fi
fi
echo state | (cd "$elsewhere" && "$prefix/bin/fulcrum-sim" --data-dir sim) | grep -q '"level"'
check $? "the installed driver plays"

"$source/scripts/uninstall-game" --prefix "$prefix" >"$work/uninstall.log" 2>&1
check $? "uninstall-game: $(cat "$work/uninstall.log")"
(cd "$prefix" && find . | sort) >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt"; check $? "uninstall leaves the prefix as it was"

# A prefix cmake's install cannot take is refused with a line, before anything is installed.
"$source/scripts/install-game" --prefix "$work/semi;colon" "$build" >/dev/null 2>"$work/semi.err"
[ $? = 2 ] && grep -q "cannot hold" "$work/semi.err" && [ ! -e "$work/semi;colon" ]; check $? "a prefix with ';' is refused"

# make passes PREFIX to the scripts as it stands, never as shell text.
hostile="$work/x\"; touch $work/ran; echo \""
make -s -C "$source" uninstall PREFIX="$hostile" >/dev/null 2>"$work/make.err"
[ ! -e "$work/ran" ]; check $? "a prefix never runs as a command"
grep -qF "no $hostile/share/games" "$work/make.err"; check $? "the scripts get the prefix whole: $(cat "$work/make.err")"

# An install over an earlier version's removes what that one made and this one does not (its
# menu entry under the old name), unless the player changed it.
"$source/scripts/install-game" --prefix "$work/up" "$build" >/dev/null 2>&1
mkdir -p "$work/up/share/applications"
echo "[Desktop Entry]" >"$work/up/share/applications/fulcrum.desktop"
echo "mine" >"$work/up/share/applications/edited.desktop"
for old in fulcrum.desktop edited.desktop; do
  sum=$(sha256sum -b <"$work/up/share/applications/$old"); sum=${sum%% *}
  echo "sha256:$sum $work/up/share/applications/$old" >>"$work/up/share/games/fulcrum/install-manifest.txt"
done
echo "changed by the player" >>"$work/up/share/applications/edited.desktop"
"$source/scripts/install-game" --prefix "$work/up" "$build" >"$work/up.log" 2>&1
check $? "install-game over an earlier install: $(cat "$work/up.log")"
[ ! -e "$work/up/share/applications/fulcrum.desktop" ]; check $? "the earlier version's menu entry goes"
[ -f "$work/up/share/applications/edited.desktop" ]; check $? "an earlier file the player changed stays"
[ -f "$work/up/share/applications/net.fulcrumgame.fulcrum.desktop" ]; check $? "the menu entry is there"
"$source/scripts/uninstall-game" --prefix "$work/up" >/dev/null 2>&1
[ ! -e "$work/up/bin/fulcrum" ]; check $? "and the upgraded install uninstalls"

# A fresh prefix goes entirely.
"$source/scripts/install-game" --prefix "$work/fresh" "$build" >/dev/null 2>&1
"$source/scripts/uninstall-game" --prefix "$work/fresh" >/dev/null 2>&1
[ ! -e "$work/fresh" ]; check $? "a fresh prefix is gone after uninstall"

# A manifest naming paths outside the prefix is not followed.
"$source/scripts/install-game" --prefix "$work/p2" "$build" >/dev/null 2>&1
echo keep >"$work/outside.txt"
echo "$work/outside.txt" >>"$work/p2/share/games/fulcrum/install-manifest.txt"
echo "$work/p2/../outside.txt" >>"$work/p2/share/games/fulcrum/install-manifest.txt"
"$source/scripts/uninstall-game" --prefix "$work/p2" >/dev/null 2>&1
[ -f "$work/outside.txt" ]; check $? "a file outside the prefix is left alone"

# A folder of the prefix that became a link to elsewhere is not followed, even to a file that
# looks installed; an installed file the player edited is kept, with a line.
"$source/scripts/install-game" --prefix "$work/p3" "$build" >/dev/null 2>&1
assets="$work/p3/share/games/fulcrum/assets"
mv "$assets" "$work/elsewhere-assets"
ln -s "$work/elsewhere-assets" "$assets"
echo '# mine' >>"$work/p3/share/applications/net.fulcrumgame.fulcrum.desktop"
"$source/scripts/uninstall-game" --prefix "$work/p3" >"$work/p3.log" 2>&1
check $? "uninstall-game with a link and an edit: $(cat "$work/p3.log")"
[ -f "$work/elsewhere-assets/levels.json" ]; check $? "nothing is removed through a linked folder"
grep -qF "kept (outside $work/p3 or reached through a link): $assets/levels.json" "$work/p3.log"
check $? "the file behind the link is named: $(cat "$work/p3.log")"
grep -q "^# mine" "$work/p3/share/applications/net.fulcrumgame.fulcrum.desktop"; check $? "an edited installed file is kept"
grep -qF "kept (changed since it was installed): $work/p3/share/applications/net.fulcrumgame.fulcrum.desktop" "$work/p3.log"
check $? "the edited file is named"
[ ! -e "$work/p3/bin/fulcrum" ]; check $? "the unchanged files go"

if [ $failures != 0 ]; then exit 1; fi
echo "install and uninstall: passed"
