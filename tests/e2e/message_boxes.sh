#!/usr/bin/env bash
# Message boxes as wide as their longest line, up to the screen, in a real
# terminal: the first-start hints and the altitude explanation, whose lines
# all stand whole (the explanation's "altitude" column lined up, its last
# line shown without scrolling); only the paragraph is broken. On 25 and
# on 24 lines.
# Usage: message_boxes.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
export LC_ALL=C.UTF-8  # the screen's columns counted in characters

hints=(
  " Important hints for the following procedure:"
  " Everything will be explained automatically by clicking certain textboxes!"
  " Go by the cursor to the corresponding inputbox and ..."
  " 1. input the year #### into the empty box on left side"
  " 2. click at right edge of the printer driver box, switch on your driver"
  " 4. get the geogr.koordinates out of a map or from local survey-office"
  " 9. now click at CALCULATE and PRINT"
  "    everything learned?"
)
altitudes=(
  "(geocentr.altit.= 0 degree visible altit.+HP-R-s= 0+8.8''+34'+16'= ca.-50')"
  "norm.definition,upper limb at topocentr.horizon +refraction,altitude=-50'"
  "sun centre at geocentr.(true) horizon, without refraction,  altitude= 0 deg"
  "for AGNIHOTRA,sun centre at topocentr.h.,without refraktion,altitude=+8.8''"
  "civil twilight,sun centre,without refraction,               altitude=-6 deg"
  "nautical twilight,sun centre,without refraction,            altitude=-12deg"
  "astronomical twilight,sun centre,without refraction,        altitude=-18deg"
  "input degrees: -0.833333/0/0.002444/-6/-12/-18"
)

# whole WHAT LINE...: each LINE stands whole on one screen line, inside the
# box's frame, and no "more" marker says that something is hidden.
whole() {
  local what=$1 line
  shift
  for line in "$@"; do
    screen | grep -qF -- "│ $line" || fail "$what: not whole on one line: [$line]"
  done
  screen | grep -qF "more" && fail "$what: part of the box is hidden"
}

for lines in 25 24; do
  new_server
  rm -rf "$work/state" "$work/run"
  mkdir -p "$work/state" "$work/run"
  cd "$work/run" || exit 1
  open_session boxes 80 "$lines" \
    "env XDG_STATE_HOME='$work/state' TERM=xterm-256color \
       bash --norc --noprofile -c '\"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"
  wait_for "Important hints" || exit 1
  whole "$lines lines, hints" "${hints[@]}"
  keys Enter
  wait_for "<<input altitude" || exit 1

  # The altitude button, clicked: its explanation, then the input hint.
  line=$(screen | grep -nF "<<input altitude" | cut -d: -f1)
  keys -l $'\e'"[<0;30;${line}M"
  keys -l $'\e'"[<0;30;${line}m"
  wait_for "Visible position and calculated position of the sun:" || exit 1
  whole "$lines lines, altitude" "${altitudes[@]}"
  # The paragraph is broken at the box's width, with a blank beside the text.
  screen | grep -qxF "│ celestial bodies. The centre of the sun then appears at the geocentric       │" ||
    fail "$lines lines: the paragraph is not broken at 76 columns"
  keys Enter
  wait_for "input the angle of suns altitude" || exit 1
  keys Enter
  wait_gone "input the angle of suns altitude"
done

finish "message boxes: all checks passed"
