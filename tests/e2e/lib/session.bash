# Shared tmux helpers for the end-to-end scripts in tests/e2e/*.sh: a private
# tmux server per run, a scratch folder, waiting for texts on the screen,
# sending keys, counting failures and the final report. Sourced, not run:
# the name does not end in .sh, so CMake does not make a test of it.
#
# Sourcing it makes $work (an empty scratch folder), starts counting
# $failures, picks the first tmux socket and sets a trap that stops every
# tmux server the run used and removes $work on the way out.

e2e_name=$(basename "$0" .sh)
# tmux may hand a mouse report or a key's escape sequence to the program in
# pieces, and on a busy machine (the tests run side by side) the pieces can
# lie further apart than the program's quick 25 ms: the program then reads
# the ESC as the Escape key and the click is lost. The programs started here
# wait half a second for the rest of a sequence, as a user on a slow line
# would ask with ESCDELAY.
export ESCDELAY=500
failures=0
session=main
socket=
sockets=()
work=$(mktemp -d "${TMPDIR:-/tmp}/sunrise-$e2e_name.XXXXXX") ||
  { echo "cannot make a scratch folder"; exit 1; }

# The tmux client on this run's server. No configuration is read, so a
# user's tmux.conf cannot change what the scripts see.
tmx() { tmux -f /dev/null -L "$socket" "$@"; }

# Stops the current tmux server (if any) and moves to a fresh one, so that
# a server still closing never gets in the way of the next start. The PID
# and a counter keep the socket unique to this run.
new_server() {
  [ -n "$socket" ] && tmx kill-server 2>/dev/null
  socket="sunrise-$e2e_name-$$-${#sockets[@]}"
  sockets+=("$socket")
}

# tmux leaves its socket file behind when the server is killed.
end_run() {
  local s dir
  dir="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"
  for s in "${sockets[@]}"; do
    tmux -L "$s" kill-server 2>/dev/null
    [ -S "$dir/$s" ] && rm -f "$dir/$s"
  done
  rm -rf "$work"
}
trap end_run EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

new_server

# open_session NAME COLUMNS LINES COMMAND: a detached session running
# COMMAND, which becomes the target of the helpers below.
open_session() {
  session=$1
  tmx new-session -d -s "$session" -x "$2" -y "$3" "$4"
}

# The visible screen as text, and with its colour and attribute escapes.
screen() { tmx capture-pane -p -t "$session"; }
screen_attributes() { tmx capture-pane -p -e -t "$session"; }

# The cells of line N (from 1) in reverse video: one character a cell, R
# where the cell is shown reversed, . where not.
reverse_cells() {
  tmx capture-pane -p -e -t "$session" -S $(($1 - 1)) -E $(($1 - 1)) |
    /usr/bin/python3 -c '
import re, sys
text = sys.stdin.read().rstrip("\n")
reverse, marks = False, []
for part in re.split(r"(\x1b\[[0-9;]*m)", text):
    if part.startswith("\x1b["):
        codes = [int(c) if c else 0 for c in part[2:-1].split(";")]
        i = 0
        while i < len(codes):
            if codes[i] in (38, 48):
                i += 3 if codes[i + 1 : i + 2] == [5] else 5
                continue
            if codes[i] == 0: reverse = False
            if codes[i] == 7: reverse = True
            if codes[i] == 27: reverse = False
            i += 1
    else:
        marks.append(("R" if reverse else ".") * len(part))
print("".join(marks))'
}

# Line N (from 1) of the screen.
row() { screen | sed -n "$1p"; }

# A tmux format of the pane, e.g. '#{alternate_on}'.
pane_format() { tmx display-message -p -t "$session" "$1"; }

# Counts a failed check that has nothing to do with the screen.
count_failure() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Counts a failed check and shows the screen it was made on.
fail() {
  count_failure "$@"
  echo "----- screen -----"
  screen 2>/dev/null || echo "(no screen: the tmux server has gone)"
  echo "------------------"
}

# Polls for about 10 seconds (at least) until the screen shows the text.
wait_for() {
  local i
  for ((i = 0; i < 100; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
  return 1
}

# Polls for about 10 seconds (at least) until the text has left the screen.
wait_gone() {
  local i
  for ((i = 0; i < 100; i++)); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "the screen still shows: $1"
  return 1
}

keys() { tmx send-keys -t "$session" "$@"; }

# The printer drivers in the order of the window's list.
drivers=("NEC P6 continuous paper" "HP Deskjet single sheet" "other single sheet feeders"
  "other manuell sheet feeders" "other continuous paper" "other continuous or single")

# type_place TOWN DRIVER: with the focus on CALCULATE, as the window starts,
# types the year 1995 and TOWN at the reference place (8.2359, 47.4559,
# time zone 1; the altitude box keeps 0.002444) and chooses printer driver
# DRIVER (1 to 6) from the list; fails when the list does not show it then.
# The focus is left on the list.
type_place() {
  local i
  # 21 steps lead to the year box; Enter in a text box moves to the next one.
  tabs 21
  keys -l "1995"
  keys Enter Enter
  keys -l "$1"
  keys Enter
  keys -l "8.2359"
  keys Enter
  keys -l "47.4559"
  keys Enter
  keys -l "1"
  keys Enter
  # The list opens on Enter, starts on its first item and takes Enter.
  keys Enter
  for ((i = 1; i < $2; i++)); do keys Down; done
  keys Enter
  wait_for "${drivers[$(($2 - 1))]}"
}

# tabs N [KEY]: presses KEY (Tab unless given) N times.
tabs() {
  local i
  for ((i = 0; i < $1; i++)); do keys "${2:-Tab}"; done
}

# finish TEXT: ends the script, with TEXT and status 0 when every check
# passed, or with the number of failed checks and status 1.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1"
  exit 0
}
