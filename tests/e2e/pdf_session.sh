#!/usr/bin/env bash
# Printing to a PDF document from the window: CALC+PRINT and PRINT with the
# manual-feed driver go to --printer=table.pdf without asking for a sheet,
# the second print adds its pages to the same document, and the document
# read back gives the table's lines. The next run keeps that document and
# writes its own beside it. A document that cannot be written
# gives the printer's fault message and leaves no file.
# Usage: pdf_session.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

mkdir -p "$work/state/sunrise" "$work/run"
touch "$work/state/sunrise/started"  # no hints box
cd "$work/run" || exit 1
open_session pdf 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
     \"$program\" --printer=table.pdf; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "CALCULATE" || exit 1

# Driver 4, "other manuell sheet feeders", asks for each new sheet on paper
# and must not with a document.
type_place "ZÜRICH" 4 || exit 1

# CALCULATE is three steps on, CALC+PRINT two more, then back to PRINT.
tabs 5
keys Enter
wait_for " printed    : ZÜRICH" || exit 1
[ -s table.pdf ] || fail "no document after CALC+PRINT"
pages=$(pdfinfo table.pdf | awk '/^Pages:/ { print $2 }')
[ "$pages" = 2 ] || count_failure "CALC+PRINT made $pages pages, not 2"
keys BTab
keys Enter
sleep 1
if screen | grep -qF "Bitte neues Blatt"; then
  fail "the document asked for a new sheet"
fi
wait_for " printed    : ZÜRICH" || exit 1
sleep 0.5
pages=$(pdfinfo table.pdf | awk '/^Pages:/ { print $2 }')
[ "$pages" = 4 ] || count_failure "two prints made $pages pages, not 4"

pdftotext -layout table.pdf text.txt || fail "pdftotext cannot read the document"
grep -q "town = ZÜRICH" text.txt || count_failure "the town does not read back as ZÜRICH"
grep -q "SUNRISE AND SUNSET TIMINGS" text.txt || count_failure "the title line is missing"
[ "$(grep -c "^ *July" text.txt)" -ge 2 ] || count_failure "the second sheets are missing"
ls -a | grep -q '^\.table' && count_failure "a file beside the document was left behind"

# EXIT: nine steps on from PRINT.
tabs 9
keys Enter
wait_for "sunrise ended: 0"

# The next run keeps the document of this one: its print goes beside it,
# under a numbered name, and the user is told so when the window ends.
new_server
open_session again 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
     \"$program\" --printer=table.pdf; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "CALCULATE" || exit 1
type_place "ZÜRICH" 6 || exit 1
tabs 5
keys Enter
wait_for " printed    : ZÜRICH" || exit 1
sleep 0.5
pages=$(pdfinfo table.pdf | awk '/^Pages:/ { print $2 }')
[ "$pages" = 4 ] || count_failure "the next run left $pages pages of the earlier run's 4"
pages=$(pdfinfo table-2.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
[ "$pages" = 2 ] || count_failure "the next run's document table-2.pdf has ${pages:-no} pages, not 2"
tabs 8
keys Enter
wait_for "sunrise ended: 0"
screen | tr -d '\n' | grep -qF '"table.pdf" holds those of an earlier run, and is kept.' ||
  count_failure "the user is not told where the pages went"

# A document in a folder that is not there, and one under a plain file:
# the printer's fault message, and no file anywhere.
mkdir -p "$work/fault"
cd "$work/fault" || exit 1
echo "a file, not a folder" >plain
for destination in missing/table.pdf plain/table.pdf; do
  new_server
  open_session fault 80 25 \
    "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
       \"$program\" --printer=$destination; echo \"sunrise ended: \$?\"; sleep 60'"
  wait_for "CALCULATE" || exit 1
  type_place "ZÜRICH" 6 || exit 1
  tabs 5
  keys Enter
  wait_for "The table could not be printed" || exit 1
  screen | grep -qF "$destination" || fail "the message does not name $destination"
  left=$(ls -A)
  [ "$left" = plain ] || count_failure "$destination left files behind: $left"
done

finish "pdf session: all checks passed"
