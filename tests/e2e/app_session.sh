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

# The reference town typed in as a user does it, with "other continuous paper".
type_place "REFERENCE TOWN" 5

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
