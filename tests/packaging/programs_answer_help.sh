#!/usr/bin/env bash
# Every program of the build answers --help and --version on standard output with status 0,
# wherever the flag stands, and keeps a bad option's complaint to standard error.
#   programs_answer_help.sh BUILD_DIR
set -uo pipefail
build="$1"
work=$(mktemp -d /tmp/fulcrum-help-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

programs=(fulcrum-sim fulcrum-levels)
for p in fulcrum fulcrum-fontbake fulcrum-iconbake fulcrum-icon; do
  [ -x "$build/app/$p" ] && programs+=("$p")
done
for p in "${programs[@]}"; do
  exe="$build/app/$p"
  # program | arguments | what standard output must hold
  while IFS='|' read -r args pattern; do
    # shellcheck disable=SC2086
    "$exe" $args >"$work/out" 2>"$work/err"
    code=$?
    [ $code = 0 ] || fail "$p $args: exit status $code ($(head -c 300 "$work/err"))"
    grep -Eq "$pattern" "$work/out" || fail "$p $args: standard output lacks /$pattern/: $(head -c 300 "$work/out")"
    [ -s "$work/err" ] && fail "$p $args: wrote to standard error: $(head -c 300 "$work/err")"
  done <<TABLE
--help|usage: $p
-h|usage: $p
--version|^$p [0-9]+\.[0-9]+\.[0-9]+
--data-dir $work/never --help|usage: $p
TABLE
  [ -e "$work/never" ] && fail "$p --data-dir DIR --help made the data folder"
  "$exe" --no-such-option >"$work/out" 2>"$work/err"
  code=$?
  [ $code != 0 ] || fail "$p --no-such-option: exit status 0"
  [ -s "$work/out" ] && fail "$p --no-such-option: wrote to standard output"
  [ -s "$work/err" ] || fail "$p --no-such-option: said nothing on standard error"
done
# The version is the project's, the same for every program.
versions=$(for p in "${programs[@]}"; do "$build/app/$p" --version | awk '{print $2}'; done | sort -u | wc -l)
[ "$versions" = 1 ] || fail "the programs report $versions different versions"

if [ $failures != 0 ]; then exit 1; fi
echo "${#programs[@]} programs answer --help and --version"
