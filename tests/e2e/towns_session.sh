#!/usr/bin/env bash
# A new user keeps a town in the town file: types it in small letters with an
# umlaut and saves it, seeks it again by part of its name, and calculates
# its year, which then names the town in capitals. Run in a fresh folder, so
# that Dataorte and printer.prn are made there.
# Usage: towns_session.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

mkdir -p "$work/state" "$work/run"
cd "$work/run" || exit 1
open_session towns 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
     \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"

wait_for "Important hints" || exit 1
keys Enter
wait_for "CALCULATE" || exit 1

# The town boxes: 23 steps from CALCULATE to the town name; Enter moves on.
tabs 23
keys -l "münchen"
keys Enter
keys -l "11.3500"
keys Enter
keys -l "48.0800"
keys Enter
keys -l "1"

# SAVE lies 21 steps back from the time zone box.
tabs 21 BTab
keys Enter
wait_for "saved=  0 +1 town" || exit 1
keys Enter
wait_for " saved      : münchen" || exit 1

# The record on disk: the name in capitals (Ü is 0x9A), blank-filled, 46 bytes.
expected="4d 9a 4e 43 48 45 4e 20 20 20 20 20 20 20 20 20 20 20 20 20 20 31 31 2e 33 35 30 30 20 20 20 34 38 2e 30 38 30 30 20 20 20 31 20 20 20 20"
actual=$(od -An -v -tx1 Dataorte | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
[ "$actual" = "$expected" ] || count_failure "Dataorte holds: $actual"

# SEEK, two steps back from SAVE, with a part of the name.
tabs 2 BTab
keys Enter
wait_for "INPUT SEEKED TOWN" || exit 1
keys -l "nchen"
keys Enter
wait_for " only a part of the letters are corresponding:" || exit 1
wait_for " 1   MÜNCHEN                   11.3500     48.0800     1" || exit 1
keys Enter
wait_for " found      : MÜNCHEN" || exit 1

# The year (18 steps on from SEEK) and the driver (6 more), then CALCULATE.
tabs 18
keys -l "1995"
tabs 6
keys Enter
keys Down Down Down Down
keys Enter
wait_for "other continuous paper"
tabs 3
keys Enter

wait_for " calculated : MÜNCHEN"

# SCREEN (four steps on) writes below what the calculation left on the text
# screen, so the header is still there to read; no race with the computation.
tabs 4
keys Enter
wait_for "Number of the month, you want to see" || exit 1
wait_for " town      = MÜNCHEN"
keys -l "6"
keys Enter
wait_for "16. 6." || exit 1
keys Enter
wait_for " calculated : MÜNCHEN"

# EXIT, six steps on from SCREEN.
tabs 6
keys Enter
wait_for "sunrise ended: 0"

finish "towns session: all checks passed"
