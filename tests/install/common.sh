# Shared by the install tests: the tools they need, and the checks of an installed /usr tree.

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps" >&2; exit 1; }
  done
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# check_usr_tree TREE: TREE/usr holds exactly the installed files, and what the install wrote
# names /usr, not the folder it was staged in.
check_usr_tree() {
  local usr="$1/usr"
  diff -u "$(dirname "${BASH_SOURCE[0]}")/installed_files.txt" \
    <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files are not the expected ones"
  grep -Fxq '"MediaPath"="/usr/share/anketa/sounds"' "$usr/share/anketa/machine.reg" ||
    fail "the hive does not name the installed sound folder"
  grep -Fxq 'Path=/usr/share/anketa' "$usr/share/applications/anketa.desktop" ||
    fail "the menu entry does not start in the sample's folder"
}
