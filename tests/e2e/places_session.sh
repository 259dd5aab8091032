#!/usr/bin/env bash
# A new user saves cities of the locations database into the town file with
# "sunrise places --save" and finds one with the window's SEEK: the records
# on disk hold the names in capitals with their accents, the coordinates as
# typed (west and south negative) and the standard offsets. A town file that
# another running copy holds is left as it was. Run in a fresh folder, on
# the tests' own small locations file.
# Usage: places_session.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
here=$(dirname "${BASH_SOURCE[0]}")
locations=$(realpath "$here/../fixtures/places/locations.xml")
# shellcheck source=lib/session.bash
source "$here/lib/session.bash"

mkdir -p "$work/state" "$work/run"
cd "$work/run" || exit 1

save() { "$program" places --locations="$locations" --year=2026 --save="$1" 2>&1; }
bytes() { od -An -v -tx1 Dataorte | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }

said=$(save reykjavik) || count_failure "saving Reykjavík failed: $said"
case "$said" in
*"town REYKJAVÍK  longitude -21.5700  latitude 64.0900  time zone 0 "*) ;;
*) count_failure "the save said: $said" ;;
esac
said=$(save "buenos aires") || count_failure "saving Buenos Aires failed: $said"

# Two records of 46 bytes: name (21), longitude (10), latitude (10), zone (5).
expected=$(printf '%-21s%-10s%-10s%-5s%-21s%-10s%-10s%-5s' \
  "REYKJAV"$'\xd6'"K" -21.5700 64.0900 0 "BUENOS AIRES" -58.2350 -34.3520 -3 |
  od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
[ "$(bytes)" = "$expected" ] || count_failure "Dataorte holds: $(bytes)"

# Another copy of the program holds the file: the save gives up after its
# wait, says why, and writes nothing.
before=$(bytes)
exec 9>>Dataorte
flock 9
said=$(save Pune)
status=$?
exec 9>&-
[ "$status" -eq 1 ] || count_failure "a save into a held town file ended with $status"
case "$said" in
*"in use by another running copy"*) ;;
*) count_failure "a save into a held town file said: $said" ;;
esac
[ "$(bytes)" = "$before" ] || count_failure "a refused save changed Dataorte: $(bytes)"

# The window's SEEK, three steps on from CALCULATE, finds the saved city by
# a part of its name typed in small letters.
open_session places 80 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
     \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"

wait_for "Important hints" || exit 1
keys Enter
wait_for "CALCULATE" || exit 1
tabs 3
keys Enter
wait_for "INPUT SEEKED TOWN" || exit 1
keys -l "reykjav"
keys Enter
wait_for "REYKJAVÍK" || exit 1
wait_for "-21.5700" || exit 1
keys Enter
wait_for " found      : REYKJAVÍK"

finish "places session: all checks passed"
