#!/usr/bin/env bash
# A new user's whole session in a real terminal: the hints box on the first
# start, the inputs typed and chosen with the keyboard, CALCULATE, a month on
# the screen, back to the window, EXIT, and the terminal handed back intact.
# Usage: app_session.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
work=$(mktemp -d)
socket="sunrise-app-$$"
session=app
failures=0

tmx() { tmux -L "$socket" "$@"; }
cleanup() {
  tmx kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tmx capture-pane -p -t "$session"; }

# Waits (at most about 10 seconds) until the screen shows the text.
wait_for() {
  local text=$1
  for _ in $(seq 1 100); do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: the screen never showed: $text"
  echo "----- screen -----"
  screen
  echo "------------------"
  failures=$((failures + 1))
  return 1
}

keys() { tmx send-keys -t "$session" "$@"; }
tabs() {
  local i
  for ((i = 0; i < $1; i++)); do keys Tab; done
}

mkdir -p "$work/state" "$work/run"
cd "$work/run" || exit 1
tmx -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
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
if [ "$(tmx display-message -p -t "$session" '#{alternate_on}')" != "0" ]; then
  echo "FAIL: the terminal was left in the alternate screen"
  failures=$((failures + 1))
fi
if [ ! -e "$work/state/sunrise/started" ]; then
  echo "FAIL: the first start was not recorded"
  failures=$((failures + 1))
fi

# A second start comes up without the hints; EXIT is ten steps from CALCULATE.
session=again
tmx new-session -d -s "$session" -x 80 -y 25 \
  "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
     \"$program\"; echo \"sunrise ended: \$?\"; sleep 60'"
wait_for "CALCULATE"
if screen | grep -qF "Important hints"; then
  echo "FAIL: the hints came again on the second start"
  failures=$((failures + 1))
fi
tabs 10
keys Enter
wait_for "sunrise ended: 0"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "app session: all checks passed"
