#!/usr/bin/env bash
# Bytes that are no key, typed or pasted into the window's boxes in a real
# terminal: an invalid UTF-8 byte, a character the locale cannot read (ü
# with LC_ALL=C), a cut-off character, and escape sequences the program does
# not know (ESC [ ? 1049 l, an SGR mouse report that TERM does not announce,
# a colour answer). Each is dropped alone, and every key after it is kept,
# Enter included.
# Usage: typed_bytes.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
export LC_ALL=C.UTF-8

# start LOCALE TERM: the program with the hints box closed and the focus on
# the year box.
start() {
  new_server
  rm -rf "$work/state" "$work/run"
  mkdir -p "$work/state" "$work/run"
  cd "$work/run" || exit 1
  open_session typed 80 25 \
    "env XDG_STATE_HOME='$work/state' LC_ALL=$1 TERM=$2 bash --norc --noprofile -c '
       \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"
  wait_for "Important hints" || exit 1
  keys Enter
  wait_for "CALCULATE" || exit 1
  tabs 21
}

# The text of the box on screen line N, up to its frame.
box_text() { row "$1" | sed 's/^[│|][│|]//; s/ *[│|].*//'; }

for setting in "C.UTF-8 xterm-256color" "C tmux-256color"; do
  read -r locale term <<<"$setting"
  start "$locale" "$term"
  # The year, with an invalid byte inside; Enter goes on to the altitude box.
  keys -l "19"
  keys -H ff
  keys -l "95"
  keys Enter
  keys -l "7"
  # The town, with a screen-switching sequence, a mouse report on the frame
  # (a click on nothing), a colour answer and a cut-off character.
  keys Tab
  keys -l "M"
  keys -l $'\e[?1049l'
  keys -l "U"
  keys -l $'\e[<0;79;25M'
  keys -l $'\e[<0;79;25m'
  keys -l "N"
  keys -l $'\e]11;rgb:0000/0000/0000\a'
  keys -l "S"
  keys -H c3
  keys -l "TER"
  # A ü: a character in a UTF-8 locale, two bytes that are none in C.
  keys -H c3 bc
  keys -l "!"
  sleep 0.5
  [ "$(box_text 3)" = "1995" ] || fail "$setting: the year box holds '$(box_text 3)'"
  [ "$(box_text 6)" = "0.0024447" ] || fail "$setting: the altitude box holds '$(box_text 6)'"
  if [ "$locale" = C ]; then
    town="MUNSTER!"
  else
    town="MUNSTERü!"
  fi
  [ "$(box_text 14)" = "$town" ] || fail "$setting: the town box holds '$(box_text 14)'"
done

finish "typed bytes: all checks passed"
