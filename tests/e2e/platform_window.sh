#!/bin/bash
# The terminal platform in a real terminal (tmux, 80 x 25), driven through the
# demonstration program that stands beside the program in the build folder:
# the window and its controls, the focus walk, a message box and an input
# box opening and closing, the text screen, and the terminal given back.
set -u
demo="$(dirname "$1")/terminal_demo"
sock="sunrise-platform-window-$$"
tm() { tmux -L "$sock" "$@"; }
trap 'tm kill-server 2>/dev/null' EXIT
failures=0
fail() { echo "FAIL: $*"; tm capture-pane -p; failures=$((failures + 1)); }
screen() { tm capture-pane -p; }
# Waits up to 5 seconds for a text on the screen.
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
# Row N (from 1) of the screen.
row() { screen | sed -n "$1p"; }

[ -x "$demo" ] || { echo "no demo program at $demo"; exit 1; }
# TERM as many users set it inside tmux: tmux then sends Home and End in its
# own form, which the xterm entry does not list.
tm new-session -d -x 80 -y 25 "TERM=xterm-256color bash -c '\"$demo\"; echo RESTORED rc=\$?; sleep 20'"

expect "Terminal Demonstration"
row 1 | grep -q "^┌─* Terminal Demonstration ─*┐$" || fail "top frame and caption"
[ "$(row 25)" = "└$(printf '─%.0s' $(seq 78))┘" ] || fail "bottom frame"
expect "│   pick a colour                     ▼"
expect "(•) choice one"
expect "│ MESSAGE  │"

# The focus starts on the first button of the tab order: reverse video there.
tm capture-pane -p -e | sed -n 14p | grep -q $'\e\[7m' || fail "focus not shown on MESSAGE"

# Enter clicks the focused button: a message box with its title, Escape closes it.
tm send-keys Enter
expect "Demo Message"
expect "[  OK  ]"
expect "which is at most seventy-six columns wide."
tm send-keys Escape
expect_gone "Demo Message"
expect "│ MESSAGE  │"

# Tab walks to QUESTION; the OK/Cancel box answers Cancel with Tab + Enter.
tm send-keys Tab Enter
expect "Do you like it?"
expect "[ Cancel ]"
tm send-keys Tab Enter
expect " answer: Cancel"

# Tab to INPUT: the default answer is editable; Enter takes it.
tm send-keys Tab Enter
expect "Start=03  End=10"
tm send-keys End BSpace BSpace 0 9
tm send-keys Enter
expect " input: [Start=03  End=09]"

# Escape in an input box gives the empty answer.
tm send-keys Enter
expect "an input box"
tm send-keys Escape
expect " input: []"

# Shift-Tab walks back: INPUT -> QUESTION -> MESSAGE.
tm send-keys BTab BTab Enter
expect "Demo Message"
tm send-keys Enter
expect_gone "Demo Message"

# The text screen: typed umlauts come back, the window returns.
tm send-keys Tab Tab Tab Enter
expect "The text screen: yellow on blue, umlauts äöüß, controls ☺☻⌂."
# Home and End move the caret, whichever form the terminal sends them in.
tm send-keys -l "üß"
tm send-keys Home
tm send-keys -l "Gr"
tm send-keys End
tm send-keys -l "e"
tm send-keys Enter
expect " You typed: Grüße"
tm send-keys x
expect " typed: Grüße"
expect "Terminal Demonstration"

# A drop-down list: Shift-Tab from SCREEN reaches it past the option group.
tm send-keys BTab BTab BTab BTab BTab BTab Enter
expect "│   blue äöüß"
tm send-keys Down Down Enter
expect "│   blue äöüß                         ▼"

# EXIT: Tab to it and press; the shell gets a normal screen back.
tm send-keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter
expect "RESTORED rc=0"
screen | grep -q "^RESTORED rc=0" || fail "RESTORED not at column 1"
[ "$(tm display -p '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"

# Without a terminal the program says why, once, and ends with a failure.
away="$(mktemp -d)"
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
said="$(cd "$away" && XDG_STATE_HOME="$away" "$program" </dev/null 2>&1 >/dev/null)"
rc=$?
rm -rf "$away"
[ "$said" = "sunrise: standard input and output must be a terminal for the window." ] \
  || { echo "FAIL: without a terminal: [$said]"; failures=$((failures + 1)); }
[ "$rc" -ne 0 ] || { echo "FAIL: without a terminal the exit status is 0"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "platform window: all passed"
exit "$failures"
