#!/usr/bin/env bash
# An install with DESTDIR lays out every file in its place, names the real prefix in what it
# writes, and passes the desktop's own validators without a warning.
#   tests/install/installed_tree_test.sh CMAKE BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake=$1 build=$2
need desktop-file-validate appstreamcli update-mime-database man

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }
check_usr_tree "$work/stage"
share="$work/stage/usr/share"

out=$(desktop-file-validate "$share/applications/anketa.desktop" 2>&1) ||
  fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

appstreamcli validate --no-net "$share/metainfo/io.github.anketa.Anketa.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }

# The file type, compiled as the desktop's database would be.
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/anketa.xml" "$work/mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log"; fail "update-mime-database"; }
[ ! -s "$work/mime.log" ] || { cat "$work/mime.log"; fail "update-mime-database complained"; }
grep -Fxq '50:application/x-anketa-questionnaire:*.opr' "$work/mime/globs2" ||
  fail "*.opr is not a questionnaire"
grep -q 'application/x-anketa-questionnaire' "$work/mime/magic" || fail "no magic for questionnaires"

# The manual pages render without a warning; anketa's names the installed places.
for program in anketa ansiview; do
  page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$program.1.gz" 2>"$work/man.log") ||
    fail "man $program"
  [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page of $program has warnings"; }
  [ "$program" != anketa ] || grep -q '/usr/share/anketa/machine.reg' <<<"$page" ||
    fail "the manual page names the wrong hive"
done
echo "installed tree: complete, and valid for desktop-file-validate, appstreamcli, update-mime-database and man"
