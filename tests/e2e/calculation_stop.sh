#!/usr/bin/env bash
# ESC in a real terminal: pressed during CALCULATE it stops the computation,
# and the status box says so and how far the table goes, instead of
# "calculated"; the month view then shows the table as far as it was
# computed. ESC at the month view's repeat prompt leads back to the window
# as an empty ENTER does.
# Usage: calculation_stop.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
export LC_ALL=C.UTF-8

mkdir -p "$work/state" "$work/run"
cd "$work/run" || exit 1
open_session stop 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
     \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "Important hints" || exit 1
keys Enter
wait_for "CALCULATE" || exit 1

# The reference town typed in, as a user does it.
type_place "REFERENCE TOWN" 5
tabs 3

# CALCULATE, and ESC while it gives the announcement a second to be read:
# stopped before the first day.
keys Enter
wait_for "push <ESC> for to break!" || exit 1
keys Escape
wait_for " stopped    : REFERENCE TOWN" || exit 1
wait_for " computed to: no day"
screen | grep -qF "calculated :" && fail "a stopped computation is reported as calculated"

# SCREEN, January: the dates without times; ESC at the repeat prompt.
tabs 4
keys Enter
wait_for "Number of the month, you want to see" || exit 1
keys -l "1"
keys Enter
wait_for "continue by button <ENTER>" || exit 1
screen | grep -qE '^ 1\. 1\. +16\. 1\. *$' || fail "January shows times after a stop before the first day"
keys Escape
wait_for " computed to: no day" || exit 1
wait_for "CALCULATE"

# CALCULATE to the end, then ESC at the repeat prompt after a second month.
tabs 4 BTab
keys Enter
wait_for " calculated : REFERENCE TOWN" || exit 1
screen | grep -qF "stopped" && fail "the stop is still reported after a whole year"
tabs 4
keys Enter
wait_for "Number of the month, you want to see" || exit 1
keys -l "6"
keys Enter
wait_for "16. 6." || exit 1
keys -l "7"
keys Enter
wait_for "16. 7." || exit 1
keys Escape
wait_for " calculated : REFERENCE TOWN" || fail "ESC at the repeat prompt did not lead back"

# EXIT: six steps on from SCREEN.
tabs 6
keys Enter
wait_for "sunrise ended: 0"

finish "calculation stop: all checks passed"
