#!/usr/bin/env bash
# The program used with the mouse alone, in a real terminal: a click (a
# press and then a release, as a terminal sends them) acts like Enter on
# what it hits, everywhere: the hints box's OK, the boxes, the option
# buttons, the printer-driver list and its items, CALCULATE (whose pause
# must not wait for a key after the release), an OK/Cancel box and an input
# box; also a click whose press and release come in one piece. Once in the
# SGR (1006) encoding that TERM=xterm-256color announces, once in the old
# X10 encoding of TERM=tmux-256color.
# Usage: mouse_clicks.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
export LC_ALL=C.UTF-8  # the screen's columns counted in characters

encoding=sgr
# Set: the press and the release are sent in one piece, as a terminal may
# hand them over when they follow each other closely.
at_once=
# press_release ROW COLUMN (from 1): button 1 pressed and released there.
press_release() {
  local press release
  if [ "$encoding" = sgr ]; then
    press=$'\e'"[<0;$2;$1M"
    release=$'\e'"[<0;$2;$1m"
  else
    # X10: ESC [ M, then button, column and row, each plus 32, as bytes.
    local b c r
    printf -v c '%03o' $((32 + $2))
    printf -v r '%03o' $((32 + $1))
    printf -v b '\\%s\\%s' "$c" "$r"
    press=$'\e'"[M $(printf "$b")"
    release=$'\e'"[M#$(printf "$b")"
  fi
  if [ -n "$at_once" ]; then
    keys -l "$press$release"
  else
    keys -l "$press"
    keys -l "$release"
  fi
}

# click TEXT: a click on the middle of the first place the screen shows TEXT.
click() {
  local line n=0 before
  while IFS= read -r line; do
    n=$((n + 1))
    case "$line" in
    *"$1"*)
      before=${line%%"$1"*}
      press_release "$n" $((${#before} + 1 + ${#1} / 2))
      return 0
      ;;
    esac
  done < <(screen)
  fail "nothing to click: $1"
  return 1
}

for term in xterm-256color tmux-256color; do
  [ "$term" = xterm-256color ] && encoding=sgr || encoding=x10
  echo "== TERM=$term, $encoding mouse reports"
  new_server
  rm -rf "$work/state" "$work/run"
  mkdir -p "$work/state" "$work/run"
  cd "$work/run" || exit 1
  open_session "mouse" 80 25 \
    "env XDG_STATE_HOME='$work/state' TERM=$term bash --norc --noprofile -c '
       \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"

  wait_for "Important hints" || exit 1
  click "[  OK  ]"
  wait_gone "Important hints"

  # The boxes take the caret where they are clicked; the typing goes there.
  click "│                 ││ <<    input year"
  keys -l "1995"
  wait_for "│1995"
  click "( ) summertime yes"
  wait_for "(•) summertime yes"
  click "( ) summertime no"
  wait_for "(•) summertime no"
  # A click whose press and release come in one piece is a click too.
  at_once=1
  click "( ) summertime yes"
  wait_for "(•) summertime yes"
  click "( ) summertime no"
  wait_for "(•) summertime no"
  at_once=
  # The list opens on a click and takes the clicked item.
  click "choose the printer driver"
  wait_for "other manuell sheet feeders"
  click "other continuous paper"
  wait_gone "other manuell sheet feeders"
  row 11 | grep -qF "other continuous paper" || fail "$term: the clicked driver was not taken"
  for box in "<town name:REFERENCE TOWN" "<longitude:8.2359" "< latitude:47.4559" "<time zone:1"; do
    # The text box is the one left of its explaining button.
    line=$(screen | grep -nF -- "${box%%:*}" | head -1 | cut -d: -f1)
    press_release "$line" 10
    keys -l "${box#*:}"
  done
  wait_for "│REFERENCE TOWN"

  # An explaining button opens its OK/Cancel box; Cancel is clicked.
  click "<longitude"
  wait_for "[ Cancel ]"
  click "[ Cancel ]"
  wait_gone "[ Cancel ]"

  # CALCULATE by a click: the pause before the computation goes on by itself.
  click "CALCULATE"
  wait_for " calculated : REFERENCE TOWN" || fail "$term: CALCULATE by a click did not finish"

  # INFORMATION's box and its OK.
  click "INFORMATION"
  wait_for "[  OK  ]"
  click "[  OK  ]"
  wait_gone "[  OK  ]"

  # SEEK's input box: typed, OK clicked, and the seek goes on.
  click "SEEK"
  wait_for "[ Cancel ]"
  keys -l "ZZ"
  click "[  OK  ]"
  wait_gone "[ Cancel ]"

  new_server
done

finish "mouse clicks: all checks passed"
