#!/usr/bin/env bash
# A new user's whole session in a real terminal: the hints box on the first
# start, the inputs typed and chosen with the keyboard, CALCULATE, a month on
# the screen, back to the window, EXIT, and the terminal handed back intact.
# Usage: app_session.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

mkdir -p "$work/state" "$work/run"
cd "$work/run" || exit 1
open_session app 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
     \"$program\"; echo \"sunrise ended: \$?\"; stty -a | tr \" \" \"\\n\" | grep -x -e icanon -e echo | tr \"\\n\" \" \"; echo; sleep 60'"

# First start: the hints box, closed with Enter.
wait_for "Important hints" || exit 1
keys Enter
wait_for "CALCULATE" || exit 1

# The focus starts on CALCULATE; 21 steps lead to the year box, and Enter
# in a text box moves on to the next box in the focus order.
tabs 21
keys -l "1995"
keys Enter Enter  # past the altitude box, which keeps 0.002444
keys -l "REFERENCE TOWN"
keys Enter
keys -l "8.2359"
keys Enter
keys -l "47.4559"
keys Enter
keys -l "1"
keys Enter
# The driver list: open it, go down to "other continuous paper", take it.
keys Enter
keys Down Down Down Down
keys Enter
wait_for "other continuous paper"

# Back round to CALCULATE and run it.
tabs 3
keys Enter
wait_for " calculated : REFERENCE TOWN" || exit 1

# SCREEN (four steps on), June, then back to the window.
tabs 4
keys Enter
wait_for "Number of the month, you want to see" || exit 1
keys -l "6"
keys Enter
wait_for "continue by button <ENTER>" || exit 1
wait_for "16. 6." 
keys Enter
wait_for " calculated : REFERENCE TOWN"

# EXIT (six steps on from SCREEN).
tabs 6
keys Enter
wait_for "sunrise ended: 0"
wait_for "icanon echo"
[ "$(pane_format '#{alternate_on}')" = "0" ] ||
  fail "the terminal was left in the alternate screen"
[ -e "$work/state/sunrise/started" ] ||
  count_failure "the first start was not recorded"

# A second start comes up without the hints; EXIT is ten steps from CALCULATE.
open_session again 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
     \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "CALCULATE"
if screen | grep -qF "Important hints"; then
  fail "the hints came again on the second start"
fi
tabs 10
keys Enter
wait_for "sunrise ended: 0"

finish "app session: all checks passed"
