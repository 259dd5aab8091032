#!/usr/bin/env bash
# The printer-driver list is drawn like the other boxes in a real terminal:
# reverse video, the focus mark, only while it has the focus, so that one
# control at a time looks focused; in colour and with NO_COLOR.
# Usage: driver_list.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
export LC_ALL=C.UTF-8  # the screen's columns counted in characters

list_row=11     # "   choose the printer driver         ▼"
button_row=14   # CALCULATE, where the focus starts
# reversed ROW FROM TO: whether any cell in columns FROM..TO (from 1) of
# screen line ROW is in reverse video.
reversed() { reverse_cells "$1" | cut -c "$2-$3" | grep -q R; }

for colours in colour NO_COLOR; do
  no_colour=
  [ "$colours" = NO_COLOR ] && no_colour=1
  new_server
  rm -rf "$work/state" "$work/run"
  mkdir -p "$work/state" "$work/run"
  cd "$work/run" || exit 1
  open_session list 80 25 \
    "env XDG_STATE_HOME='$work/state' TERM=xterm-256color NO_COLOR=$no_colour \
       bash --norc --noprofile -c '\"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"
  wait_for "Important hints" || exit 1
  keys Enter
  wait_for "choose the printer driver" || exit 1
  sleep 0.3

  # The focus on CALCULATE: the list shows no mark.
  reversed "$list_row" 2 38 && fail "$colours: the list is reversed without the focus"
  reversed "$button_row" 43 52 || fail "$colours: CALCULATE does not show the focus"

  # Clicked open and closed with Escape, the list keeps the focus and the mark.
  keys -l $'\e[<0;10;11M'
  keys -l $'\e[<0;10;11m'
  wait_for "other manuell sheet feeders"
  keys Escape
  wait_gone "other manuell sheet feeders"
  sleep 0.3
  [ "$(reverse_cells "$list_row" | cut -c 2-38)" = "$(printf 'R%.0s' $(seq 37))" ] ||
    fail "$colours: the focused list is not wholly in reverse video"
  reversed "$button_row" 43 52 && fail "$colours: CALCULATE still shows the focus"

  # Tab takes the focus on, and the mark with it.
  keys Tab
  sleep 0.3
  reversed "$list_row" 2 38 && fail "$colours: the list keeps its mark after Tab"
done

finish "driver list: all checks passed"
