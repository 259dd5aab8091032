#!/bin/bash
# The terminal platform at other sizes and on the ways out: 80 x 24, a larger
# terminal, one too small (and back), and the terminal given back after
# Ctrl-C, SIGTERM and a crash.
set -u
demo="$(dirname "$1")/terminal_demo"
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

# A new start of the demonstration program, COLUMNS x LINES, on a new tmux
# server.
start() {
  new_server
  open_session demo "$1" "$2" "bash -c '\"$demo\"; echo RESTORED rc=\$?; sleep 20'"
  wait_for "Terminal Demonstration"
}
restored() {
  wait_for "RESTORED rc=$1"
  screen | grep -q "^RESTORED rc=$1" || fail "RESTORED not at column 1"
  [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
}
demo_pid() { pgrep -P "$(pane_format '#{pane_pid}')" -x terminal_demo; }

[ -x "$demo" ] || { echo "no demo program at $demo"; exit 1; }

# 80 x 24: every control shows, only the bottom frame is left out.
start 80 24
wait_for "│   TONE   │"
row 24 | grep -q "^│└──" || fail "lowest controls on the last line"
keys Tab Tab Tab Tab Tab Enter   # SCROLL: 40 lines on the text screen
wait_for " Back to the window with <ENTER>?"
[ "$(row 24)" = " Back to the window with <ENTER>? " ] || [ "$(row 24)" = " Back to the window with <ENTER>?" ] \
  || fail "text screen does not scroll at line 24"
[ "$(row 22)" = "$(printf '=%.0s' $(seq 80))" ] || fail "80 columns then the wait past the edge"
[ "$(row 23)" = "after the edge" ] || fail "no empty line after the edge"
keys Enter
wait_for "│   TONE   │"
# A tall message scrolls inside the screen and keeps its buttons.
keys BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab Enter
wait_for "tall line 1"
wait_for "[ Cancel ]"
keys Down Down
wait_for "tall line 22"
keys Escape

# Too small: a clear message; back to 80 x 25: the window is drawn again.
tmx resize-window -t "$session" -x 70 -y 20
wait_for "Please make the terminal at least 80 columns wide and 24 lines high."
tmx resize-window -t "$session" -x 80 -y 25
wait_for "Terminal Demonstration"
row 25 | grep -q "^└─*┘$" || fail "bottom frame after growing back"

# Larger: the window stays at the top left, 80 x 25.
tmx resize-window -t "$session" -x 100 -y 30
wait_for "Terminal Demonstration"
[ "$(row 25 | sed 's/ *$//')" = "└$(printf '─%.0s' $(seq 78))┘" ] || fail "window at the top left"
[ -z "$(row 27 | tr -d ' ')" ] || fail "nothing below the window"

# A resize while a box is open redraws the box (the focus is still on the
# button of the tall message).
keys Enter
wait_for "tall line 21"
tmx resize-window -t "$session" -x 80 -y 24
wait_for "tall line 20"
wait_for "[ Cancel ]"
wait_gone "tall line 21"  # the box fits 24 lines now
keys Escape

# Ctrl-C ends the program and gives the terminal back.
keys C-c
restored 130

# SIGTERM while a box is open.
start 80 25
keys Enter
wait_for "Demo Message"
kill -TERM "$(demo_pid)"
restored 143

# A crash (the CRASH button dereferences nothing).
start 80 25
keys Tab Tab Tab Tab Tab Tab Tab Tab Enter
restored 139

# A plain terminal: NO_COLOR set and no UTF-8 locale. The frames fall back
# to ASCII, no colour is sent, and the focus still shows (in reverse).
new_server
open_session plain 80 25 "env NO_COLOR=1 LC_ALL=C LANG=C bash -c '\"$demo\"; echo RESTORED rc=\$?; sleep 20'"
wait_for "Terminal Demonstration"
row 1 | grep -q "^+-* Terminal Demonstration -*+$" || fail "ASCII top frame"
if screen_attributes | grep -q $'\e\[[0-9;]*\(3[0-8]\|4[0-8]\|9[0-7]\|10[0-7]\)[;m]'; then
  fail "colours sent although NO_COLOR is set"
fi
screen_attributes | grep -q $'\e\[[0-9;]*7m' || fail "no visible focus without colours"
keys C-c
restored 130

finish "platform sizes: all passed"
