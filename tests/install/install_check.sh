#!/bin/bash
# The installation: `cmake --install` puts the program and its manual page
# under the prefix; the manual page formats without a warning and describes
# every command and every option that `sunrise --help` lists.
# Arguments: the build folder and the source folder.
set -u
build="$1"
source="$2"
page="$source/doc/sunrise.1"
fail() {
  echo "FAIL: $*"
  exit 1
}

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
[ -x "$prefix/bin/sunrise" ] || fail "no program at $prefix/bin/sunrise"
cmp -s "$page" "$prefix/share/man/man1/sunrise.1" || fail "no manual page at share/man/man1"
"$prefix/bin/sunrise" --help >/dev/null || fail "the installed program does not run"

warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
[ -z "$warnings" ] || fail "the manual page formats with warnings: $warnings"

# The page with the roff minus signs as the user reads them; an option is
# described where a line of the page starts with it in bold.
text="$(sed 's/\\-/-/g; s/\\c$//' "$page")"
help="$("$prefix/bin/sunrise" --help)"
for command in $(printf '%s\n' "$help" | sed -n 's/^  sunrise \([a-z][a-z-]*\) .*/\1/p'); do
  printf '%s\n' "$text" | grep -q "^\.SS sunrise $command\b" ||
    fail "the command '$command' of sunrise --help has no section in doc/sunrise.1"
  help="$help
$("$prefix/bin/sunrise" "$command" --help)"
done
for option in $(printf '%s\n' "$help" | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  printf '%s\n' "$text" | grep -qE -- "^\.B[IR]? $option([= ]|\$)" ||
    fail "the option $option of sunrise --help is not described in doc/sunrise.1"
done
echo "installed and described"
