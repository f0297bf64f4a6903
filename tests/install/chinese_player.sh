# Sourced by the install and package tests: an installed game played by a player who chose
# Chinese, whose every text of the first screen must find its glyphs in the installed atlases
# (the Chinese ones are baked apart, in fonts-han.atlas).
#   chinese_player PROGRAM SHARE_DIR WORK_DIR   (uses the caller's check function)
# Returns 77 where this machine cannot draw offscreen, and says so.
chinese_player() {
  local program="$1" share="$2" dir="$3"
  mkdir -p "$dir/data-zh"
  printf '%s\n' '{"game_data": "{\"currentLevel\":0,\"localization\":\"Chinese\"}"}' >"$dir/data-zh/SettingsData.json"
  (cd "$dir" && env -u FULCRUM_ASSETS "$program" --headless-render --verbose --data-dir data-zh \
     --size 270x480 --screenshot shot-zh.png) >"$dir/run-zh.out" 2>"$dir/run-zh.err"
  local code=$?
  if [ $code != 0 ] && grep -q "offscreen context:" "$dir/run-zh.err"; then
    echo "no offscreen drawing here: the game in Chinese is not checked" >&2
    return 77
  fi
  check $code "the game runs in Chinese: $(tail -5 "$dir/run-zh.err")"
  grep -q 'localization[^,]*Chinese' "$dir/data-zh/SettingsData.json"; check $? "the game played in Chinese"
  grep -q "glyphs: $share/fonts.atlas" "$dir/run-zh.err"; check $? "glyphs from $share"
  ! grep "stand-in" "$dir/run-zh.err"; check $? "no Chinese text draws as a stand-in"
}
