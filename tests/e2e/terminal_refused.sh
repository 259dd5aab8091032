#!/usr/bin/env bash
# Terminals the window cannot be drawn on, refused with a clear message on
# standard error and exit status 1, before anything is drawn, and the
# terminal left as it was: an unknown TERM, TERM=dumb, a printing terminal
# and a screen without cursor addressing (the last two described to curses
# in a private terminfo folder). Run with a
# sanitizer build, a leak report on standard error fails it too.
# Usage: terminal_refused.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

mkdir -p "$work/state" "$work/run" "$work/terminfo"
cat >"$work/terminals.src" <<'TERMINALS'
paper-e2e|a printing terminal,
	am, hc, cols#80, bel=^G, cr=\r, cud1=\n, ind=\n,
novideo-e2e|a screen that moves the cursor only a step at a time,
	am, cols#80, lines#25, bel=^G, clear=\E[H\E[J, cr=\r, cub1=^H, cud1=\n,
	cuf1=\E[C, cuu1=\E[A, home=\E[H, ind=\n,
TERMINALS
tic -x -o "$work/terminfo" "$work/terminals.src" ||
  { echo "tic could not compile the test terminals"; exit 1; }

unknown="sunrise: the terminal type in TERM is not known."
cannot="sunrise: the terminal type in TERM cannot place the cursor for the window."
cases=(
  "no-such-terminal|$unknown"
  "dumb|$cannot"
  "paper-e2e|$cannot"
  "novideo-e2e|$cannot"
)
cd "$work/run" || exit 1
for entry in "${cases[@]}"; do
  term=${entry%%|*}
  said=${entry#*|}
  new_server
  open_session refused 80 25 \
    "env XDG_STATE_HOME='$work/state' TERMINFO='$work/terminfo' TERM=$term \
       bash --norc --noprofile -c '\"$program\" 2>\"$work/said\"; echo \"ended: \$?\";
         stty -a | tr \" \" \"\\n\" | grep -x -e icanon -e echo | tr \"\\n\" \" \"; echo; sleep 60'"
  wait_for "ended: " || continue
  [ "$(cat "$work/said")" = "$said" ] || fail "TERM=$term: said [$(cat "$work/said")]"
  [ "$(row 1)" = "ended: 1" ] || fail "TERM=$term: something came before the end (or not status 1)"
  [ "$(row 2)" = "icanon echo" ] || fail "TERM=$term: the terminal modes were changed"
  [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "TERM=$term: left in the alternate screen"
done
[ -e "$work/state/sunrise/started" ] && count_failure "a refused start was recorded as the first start"

finish "terminal refused: all checks passed"
