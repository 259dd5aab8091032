#!/bin/bash
# The terminal platform in a real terminal (tmux, 80 x 25), driven through the
# demonstration program that stands beside the program in the build folder:
# the window and its controls, the focus walk, a message box and an input
# box opening and closing, the text screen, and the terminal given back.
set -u
demo="$(dirname "$1")/terminal_demo"
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

[ -x "$demo" ] || { echo "no demo program at $demo"; exit 1; }
# TERM as many users set it inside tmux: tmux then sends Home and End in its
# own form, which the xterm entry does not list.
open_session demo 80 25 "TERM=xterm-256color bash -c '\"$demo\"; echo RESTORED rc=\$?; sleep 20'"

wait_for "Terminal Demonstration"
row 1 | grep -q "^┌─* Terminal Demonstration ─*┐$" || fail "top frame and caption"
[ "$(row 25)" = "└$(printf '─%.0s' $(seq 78))┘" ] || fail "bottom frame"
wait_for "│   pick a colour                     ▼"
wait_for "(•) choice one"
wait_for "│ MESSAGE  │"

# The focus starts on the first button of the tab order: reverse video there.
screen_attributes | sed -n 14p | grep -q $'\e\[7m' || fail "focus not shown on MESSAGE"

# Enter clicks the focused button: a message box with its title, Escape closes it.
keys Enter
wait_for "Demo Message"
wait_for "[  OK  ]"
wait_for "at most as wide as the screen."
keys Escape
wait_gone "Demo Message"
wait_for "│ MESSAGE  │"

# Tab walks to QUESTION; the OK/Cancel box answers Cancel with Tab + Enter.
keys Tab Enter
wait_for "Do you like it?"
wait_for "[ Cancel ]"
keys Tab Enter
wait_for " answer: Cancel"

# Tab to INPUT: the default answer is editable; Enter takes it.
keys Tab Enter
wait_for "Start=03  End=10"
keys End BSpace BSpace 0 9
keys Enter
wait_for " input: [Start=03  End=09]"

# Escape in an input box gives the empty answer.
keys Enter
wait_for "an input box"
keys Escape
wait_for " input: []"

# Shift-Tab walks back: INPUT -> QUESTION -> MESSAGE.
keys BTab BTab Enter
wait_for "Demo Message"
keys Enter
wait_gone "Demo Message"

# The text screen: typed umlauts come back, the window returns.
keys Tab Tab Tab Enter
wait_for "The text screen: yellow on blue, umlauts äöüß, controls ☺☻⌂."
# Home and End move the caret, whichever form the terminal sends them in.
keys -l "üß"
keys Home
keys -l "Gr"
keys End
keys -l "e"
keys Enter
wait_for " You typed: Grüße"
keys x
wait_for " typed: Grüße"
wait_for "Terminal Demonstration"

# A drop-down list: Shift-Tab from SCREEN reaches it past the option group.
keys BTab BTab BTab BTab BTab BTab Enter
wait_for "│   blue äöüß"
keys Down Down Enter
wait_for "│   blue äöüß                         ▼"

# EXIT: Tab to it and press; the shell gets a normal screen back.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter
wait_for "RESTORED rc=0"
screen | grep -q "^RESTORED rc=0" || fail "RESTORED not at column 1"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"

# Without a terminal the program says why, once, and ends with a failure.
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
said="$(cd "$work" && XDG_STATE_HOME="$work" "$program" </dev/null 2>&1 >/dev/null)"
rc=$?
[ "$said" = "sunrise: standard input and output must be a terminal for the window." ] \
  || count_failure "without a terminal: [$said]"
[ "$rc" -ne 0 ] || count_failure "without a terminal the exit status is 0"

finish "platform window: all passed"
