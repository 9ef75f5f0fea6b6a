#!/usr/bin/env bash
# The Debian package that CPack builds from this build: the installed tree under /usr, the
# libraries the program links as dependencies, no maintainer scripts, and lintian finds no
# error (run as nobody when we are root, as lintian would rather).
#   tests/install/debian_package_test.sh CPACK BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
cpack=$1 build=$2
need dpkg-deb dpkg-shlibdeps lintian

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
(cd "$build" && "$cpack" -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/anketa_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single anketa_*.deb"
deb=${debs[0]}

dpkg-deb -x "$deb" "$work/tree"
check_usr_tree "$work/tree"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libx11-6 libxext6 libfreetype6 libfontconfig1 libjpeg62-turbo; do
  grep -q "\\b$library\\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -q 'fonts-liberation' <<<"$depends" || fail "Depends lacks the fonts: $depends"
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | xargs)
[ "$control" = "control md5sums" ] || fail "control files beyond control and md5sums: $control"

run_as=()
[ "$(id -u)" -ne 0 ] || run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work")
"${run_as[@]}" lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"
echo "package: $(basename "$deb"), depends on $depends"
