#!/bin/bash
# The bash completion as a user meets it: bash-completion's own functions
# and the installed script complete command lines, typed as readline splits
# them, and the words offered are compared with a table.
# Arguments: the program and the source folder.
set -u
program="$(realpath "$1")"
source="$2"
locations="$source/tests/fixtures/places/locations.xml"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

completions=/usr/share/bash-completion/bash_completion
[ -r "$completions" ] || { echo "FAIL: bash-completion is not installed"; exit 1; }
# shellcheck disable=SC1090
source "$completions"
# shellcheck source=../../completion/sunrise.bash
source "$source/completion/sunrise.bash"
# "sunrise" on the line is the program built.
mkdir "$work/bin" && ln -s "$program" "$work/bin/sunrise"
PATH="$work/bin:$PATH"
mkdir "$work/files" "$work/files/almanac" && : >"$work/files/alpha.png"

# The words of LINE as readline gives them to a completion: split at blanks
# (not at a backslash's), and each run of the word breaks = and : a word.
split_line() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
line, words, word, i = sys.argv[1], [], "", 0
while i < len(line):
    c = line[i]
    if c == "\\" and i + 1 < len(line):
        word += line[i:i + 2]; i += 2; continue
    if c == " ":
        if word: words.append(word)
        word = ""
    elif c in "=:":
        if word and word[-1] not in "=:": words.append(word); word = ""
        word += c
    else:
        if word and word[-1] in "=:": words.append(word); word = ""
        word += c
    i += 1
words.append(word)
print("\n".join(words))
PY
}

# check LINE EXPECTED: completes at the end of LINE; EXPECTED is the words
# offered, sorted, each followed by one blank.
check() {
  local line=$1 expected=$2 got
  mapfile -t COMP_WORDS < <(split_line "$line")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _sunrise sunrise "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  got=""
  [ ${#COMPREPLY[@]} -eq 0 ] || got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')"
  [ "$got" = "${expected:+$expected }" ] || {
    echo "FAIL: '$line' offers '$got', not '$expected'"
    failures=$((failures + 1))
  }
}

check "sunrise " "chart export next places print schedule serve sheet today wait zones"
check "sunrise serve --li" "--listen="
check "sunrise serve --town-file=$work/files/alm" "$work/files/almanac"
check "sunrise pr" "print"
check "sunrise wait --ev" "--event="
check "sunrise wait --event=" "next sunrise sunset"
check "sunrise next --js" "--json"
check "sunrise schedule --format=" "cron systemd"
check "sunrise -" "--help --printer= --version"
check "sunrise --printer=$work/files/al" "$work/files/almanac $work/files/alpha.png"
check "sunrise export --fo" "--format="
check "sunrise export --format=" "csv ics json"
check "sunrise export --format=j" "json"
check "sunrise export -f " "csv ics json"
check "sunrise export --events=" "rise rise,set set"
check "sunrise print --driver=" "1 2 3 4 5 6"
check "sunrise export --model=" "classic precise"
check "sunrise chart --model p" "precise"
check "sunrise sheet --paper=" "a4 letter"
check "sunrise print --summertime=" "no yes"
check "sunrise print --zone=Europe/Zu" "Europe/Zurich"
check "sunrise print --zone new_y" "America/New_York"
check "sunrise today -z kolk" "Asia/Kolkata"
check "sunrise zones new\\ yo" "America/New_York"
check "sunrise print --locations=$locations --place=zü" "Zürich"
check "sunrise export --locations $locations -p REYK" "Reykjavík"
check "sunrise places --locations=$locations bue" "Buenos\\ Aires"
check "sunrise places --locations=$locations st.\\ j" "St.\\ John\\'s"
check "sunrise chart --output=$work/files/alp" "$work/files/alpha.png"
check "sunrise chart -o $work/files/alm" "$work/files/almanac"
check "sunrise today --w" "--watch"
check "sunrise today --da" "--date="
check "sunrise today --h" "--help"
check "sunrise print --chart" "--chart"
check "sunrise print --nothing=" ""
check "sunrise nothing --" ""

# Towns saved in a town file of their own: ZÜRICH, ZUG and OSLO.
record() { printf '%-21s%-10s%-10s%-5s' "$@"; }
{
  record "Z$(printf '\232')RICH" 8.3200 47.2200 1
  record ZUG 8.3100 47.1000 1
  record OSLO 10.4500 59.5500 1
} >"$work/towns"
check "sunrise today --town-file=$work/towns --saved=z" "ZUG ZÜRICH"
check "sunrise export --town-file $work/towns --saved o" "OSLO"
check "sunrise sheet --saved=x" ""
check "sunrise print --town-file=$work/files/alp" "$work/files/alpha.png"
# A name several cities have comes with what chooses each.
check "sunrise print --locations=$locations --place=syd" "Sydney,\\ Australia Sydney,\\ Canada"

# Cities whose names hold what the shell reads as commands, globs,
# expansions and quotes: each word offered reads back as that name alone
# and runs nothing.
hostile=("a;touch X" 'b|touch X' 'c$(touch X)' 'd`touch X`' 'e&&touch X' '~f*?[g]' 'h>X' "i'j\"k" 'l{m,n}!#')
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<gweather format="1.0"><region><_name>R</_name><country><_name>C</_name>'
  echo '<iso-code>CC</iso-code><tz-hint>UTC</tz-hint>'
  for name in "${hostile[@]}"; do
    name=${name//'&'/'&amp;'}
    name=${name//'<'/'&lt;'}
    name=${name//'>'/'&gt;'}
    echo "<city><_name>$name</_name><coordinates>1.0 2.0</coordinates></city>"
  done
  echo '</country></region></gweather>'
} >"$work/hostile.xml"
mkdir "$work/run"
for name in "${hostile[@]}"; do
  prefix=${name:0:1}
  line="sunrise places --locations=$work/hostile.xml $prefix"
  mapfile -t COMP_WORDS < <(split_line "$line")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _sunrise sunrise "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  if [ ${#COMPREPLY[@]} -ne 1 ]; then
    echo "FAIL: '$line' offers ${#COMPREPLY[@]} words, not the one '$name'"
    failures=$((failures + 1))
    continue
  fi
  read_back=$(cd "$work/run" && eval "printf '%s\n' ${COMPREPLY[0]} | wc -l; printf '%s' ${COMPREPLY[0]}")
  if [ "$read_back" != "1"$'\n'"$name" ] || [ -n "$(ls -A "$work/run")" ]; then
    echo "FAIL: '$name' is offered as '${COMPREPLY[0]}', which the shell reads as '$read_back'"
    failures=$((failures + 1))
    rm -rf "${work:?}/run" && mkdir "$work/run"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "completion: all checks passed"
