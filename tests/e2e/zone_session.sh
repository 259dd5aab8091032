#!/usr/bin/env bash
# A user in New York types the zone's name into the time-zone box: CALC+PRINT
# gives the bytes `sunrise print --zone=America/New_York` writes for the same
# place and driver, and SCREEN of March shows the clocks going forward on
# 8 March. SAVE keeps the town as a 46-byte record and its zone beside it;
# after a new start SEEK puts the zone back into the box and CALC+PRINT
# gives the same stream again.
# Usage: zone_session.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

mkdir -p "$work/state/sunrise" "$work/run"
touch "$work/state/sunrise/started"  # no hints box
cd "$work/run" || exit 1

"$program" print --year=2026 --town="NEW YORK" --longitude=-74.0023 --latitude=40.4251 \
  --zone=America/New_York --driver=5 --output=expected.prn ||
  { echo "sunrise print failed"; exit 1; }

open_session zone 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
     \"$program\" --printer=first.prn; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "CALCULATE" || exit 1

# The year, the town and a part of the zone's name; then the driver list.
tabs 21
keys -l "2026"
keys Enter Enter
keys -l "NEW YORK"
keys Enter
keys -l -- "-74.0023"
keys Enter
keys -l "40.4251"
keys Enter
keys -l "new york"
keys Enter
keys Enter
tabs 4 Down
keys Enter
wait_for "other continuous paper" || exit 1

# CALC+PRINT is five steps on from the list.
tabs 5
keys Enter
wait_for " printed    : NEW YORK" || exit 1
sleep 0.5
cmp -s first.prn expected.prn ||
  count_failure "CALC+PRINT with the zone differs from sunrise print --zone"

# SCREEN (two steps on) of March: standard time on 7 March, summertime on the 8th.
tabs 2
keys Enter
wait_for "Number of the month, you want to see" || exit 1
keys -l "3"
keys Enter
wait_for "continue by button <ENTER>" || exit 1
screen | grep -qE ' 7\. 3\. +62454 +54940' || fail "7 March is not in standard time"
screen | grep -qE ' 8\. 3\. +72319 +65047' || fail "8 March is not in summertime"
keys Enter
wait_for " printed    : NEW YORK"

# SAVE, one step on from SCREEN.
tabs 1
keys Enter
wait_for "saved=  0 +1 town" || exit 1
keys Enter
wait_for " saved      : NEW YORK" || exit 1

# The record is what every reader of the town file reads: 46 bytes, the
# zone's standard time in its time zone field; the zone is beside it.
expected_record="NEW YORK             -74.0023  40.4251   -5   "
[ "$(cat Dataorte)" = "$expected_record" ] || count_failure "Dataorte holds: $(cat Dataorte)"
[ "$(stat -c %s Dataorte)" = 46 ] || count_failure "Dataorte is not one 46-byte record"
printf '1\t%s\tAmerica/New_York\n' "$expected_record" >expected.zones
cmp -s Dataorte.zones expected.zones || count_failure "Dataorte.zones holds: $(cat Dataorte.zones)"

# EXIT, five steps on from SAVE.
tabs 5
keys Enter
wait_for "sunrise ended: 0" || exit 1

# A new start: SEEK (three steps from CALCULATE) finds the town.
open_session again 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
     \"$program\" --printer=second.prn; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "CALCULATE" || exit 1
tabs 3
keys Enter
wait_for "INPUT SEEKED TOWN" || exit 1
keys -l "new york"
keys Enter
wait_for "continue by button <ENTER>" || exit 1
keys Enter
wait_for " found      : NEW YORK" || exit 1
wait_for "America/New_York" || exit 1

# The year (18 steps on from SEEK), the driver (6 more), CALC+PRINT.
tabs 18
keys -l "2026"
tabs 6
keys Enter
tabs 4 Down
keys Enter
wait_for "other continuous paper" || exit 1
tabs 5
keys Enter
wait_for " printed    : NEW YORK" || exit 1
sleep 0.5
cmp -s second.prn expected.prn ||
  count_failure "CALC+PRINT of the sought town differs from sunrise print --zone"

# EXIT, eight steps on from CALC+PRINT.
tabs 8
keys Enter
wait_for "sunrise ended: 0"

finish "zone session: all checks passed"
