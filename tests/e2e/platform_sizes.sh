#!/bin/bash
# The terminal platform at other sizes and on the ways out: 80 x 24, a larger
# terminal, one too small (and back), and the terminal given back after
# Ctrl-C, SIGTERM and a crash.
set -u
demo="$(dirname "$1")/terminal_demo"
# One tmux server per start, so a server still closing never gets in the way.
runs=0
sock="sunrise-platform-sizes-$$-0"
tm() { tmux -L "$sock" "$@"; }
trap 'for i in $(seq 0 $runs); do tmux -L "sunrise-platform-sizes-$$-$i" kill-server 2>/dev/null; done' EXIT
failures=0
fail() { echo "FAIL: $*"; tm capture-pane -p; failures=$((failures + 1)); }
screen() { tm capture-pane -p; }
expect() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "not shown: $1"
  return 1
}
expect_gone() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "still shown: $1"
}
row() { screen | sed -n "$1p"; }
start() {
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="sunrise-platform-sizes-$$-$runs"
  tm new-session -d -x "$1" -y "$2" "bash -c '\"$demo\"; echo RESTORED rc=\$?; sleep 20'"
  expect "Terminal Demonstration"
}
restored() {
  expect "RESTORED rc=$1"
  screen | grep -q "^RESTORED rc=$1" || fail "RESTORED not at column 1"
  [ "$(tm display -p '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
}
demo_pid() { pgrep -P "$(tm list-panes -F '#{pane_pid}')" -x terminal_demo; }

[ -x "$demo" ] || { echo "no demo program at $demo"; exit 1; }

# 80 x 24: every control shows, only the bottom frame is left out.
start 80 24
expect "│   TONE   │"
row 24 | grep -q "^│└──" || fail "lowest controls on the last line"
tm send-keys Tab Tab Tab Tab Tab Enter   # SCROLL: 40 lines on the text screen
expect " Back to the window with <ENTER>?"
[ "$(row 24)" = " Back to the window with <ENTER>? " ] || [ "$(row 24)" = " Back to the window with <ENTER>?" ] \
  || fail "text screen does not scroll at line 24"
[ "$(row 22)" = "$(printf '=%.0s' $(seq 80))" ] || fail "80 columns then the wait past the edge"
[ "$(row 23)" = "after the edge" ] || fail "no empty line after the edge"
tm send-keys Enter
expect "│   TONE   │"
# A tall message scrolls inside the screen and keeps its buttons.
tm send-keys BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab Enter
expect "tall line 1"
expect "[ Cancel ]"
tm send-keys Down Down
expect "tall line 22"
tm send-keys Escape

# Too small: a clear message; back to 80 x 25: the window is drawn again.
tm resize-window -x 70 -y 20
expect "Please make the terminal at least 80 columns wide and 24 lines high."
tm resize-window -x 80 -y 25
expect "Terminal Demonstration"
row 25 | grep -q "^└─*┘$" || fail "bottom frame after growing back"

# Larger: the window stays at the top left, 80 x 25.
tm resize-window -x 100 -y 30
expect "Terminal Demonstration"
[ "$(row 25 | sed 's/ *$//')" = "└$(printf '─%.0s' $(seq 78))┘" ] || fail "window at the top left"
[ -z "$(row 27 | tr -d ' ')" ] || fail "nothing below the window"

# A resize while a box is open redraws the box (the focus is still on the
# button of the tall message).
tm send-keys Enter
expect "tall line 21"
tm resize-window -x 80 -y 24
expect "tall line 20"
expect "[ Cancel ]"
expect_gone "tall line 21"  # the box fits 24 lines now
tm send-keys Escape

# Ctrl-C ends the program and gives the terminal back.
tm send-keys C-c
restored 130

# SIGTERM while a box is open.
start 80 25
tm send-keys Enter
expect "Demo Message"
kill -TERM "$(demo_pid)"
restored 143

# A crash (the CRASH button dereferences nothing).
start 80 25
tm send-keys Tab Tab Tab Tab Tab Tab Tab Tab Enter
restored 139

[ "$failures" -eq 0 ] && echo "platform sizes: all passed"
exit "$failures"
