#!/usr/bin/env bash
# Printer destinations that fail, from the window: a named pipe that nothing
# reads from is a fault box at once and the next print goes through once
# something reads; a reader that goes away is a fault box, not the end of
# the program; Ctrl-C ends the program while the printer waits for a reader
# that takes nothing; and the signals that end the program give the
# terminal back.
# Usage: printer_faults.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
# shellcheck source=lib/session.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"

mkdir -p "$work/state/sunrise" "$work/run"
touch "$work/state/sunrise/started"  # no hints box
cd "$work/run" || exit 1
mkfifo pipe

# start: the program printing to the named pipe, with a town typed in and
# the continuous-paper driver chosen; the focus is on CALCULATE.
start() {
  new_server
  open_session printer 80 25 \
    "env XDG_STATE_HOME='$work/state' TERM=xterm-256color bash --norc --noprofile -c '
       \"$program\" --printer=pipe; echo \"sunrise ended: \$?\"; sleep 60'"
  wait_for "CALCULATE" || exit 1
  type_place "PIPETOWN" 5 || exit 1
  tabs 3
}
program_pid() { pgrep -P "$(pane_format '#{pane_pid}')" -x sunrise; }

# The terminal as the program found it: off the alternate screen, the
# cursor shown, no mouse reports.
restored() {
  wait_for "sunrise ended: $1" || return
  [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "$2: still on the alternate screen"
  [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "$2: the cursor is still hidden"
  [ "$(pane_format '#{mouse_any_flag}')" = 0 ] || fail "$2: mouse reporting is still on"
}

# pipe_reader BYTES: reads the named pipe with room for 4096 bytes in it,
# takes BYTES bytes and goes away; with 0 it takes nothing and stays.
pipe_reader() {
  /usr/bin/python3 - "$1" <<'EOF' &
import fcntl, os, select, sys, time
fd = os.open("pipe", os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ
want = int(sys.argv[1])
if want == 0:
    time.sleep(30)
got = 0
while got < want:
    select.select([fd], [], [], 10)
    chunk = os.read(fd, want - got)
    got += len(chunk)
os.close(fd)
EOF
  sleep 0.3  # the pipe is open for reading before the print starts
}

start
# CALC+PRINT (two steps on) with nothing reading: a fault box at once.
tabs 2
keys Enter
wait_for 'Nothing is reading from "pipe".' || exit 1
keys Enter
wait_gone 'Nothing is reading from'

# A reader now: PRINT (one step back) starts clean and goes through.
(exec 3<>pipe && timeout 4 cat <&3 >got.prn) &
sleep 0.3
keys BTab
keys Enter
wait_for " printed    : PIPETOWN"
sleep 4
grep -q "PIPETOWN" got.prn || count_failure "the table did not reach the reader"

# A reader that goes away after 100 bytes: a fault box, the program goes on.
pipe_reader 100
keys Enter
wait_for "Broken pipe" || exit 1
keys Enter
wait_gone "Broken pipe"
wait_for "PRINT"
[ -n "$(program_pid)" ] || fail "the program ended when the reader went away"

# A reader that takes nothing: the printer waits, and Ctrl-C still ends
# the program.
pipe_reader 0
keys Enter
sleep 1
keys C-c
restored 130 "Ctrl-C while the printer waits"

# The signals that end the program give the terminal back.
for signal in USR1 ALRM; do
  start
  kill -"$signal" "$(program_pid)"
  restored $((128 + $(kill -l "$signal"))) "SIG$signal"
done

kill $(jobs -p) 2>/dev/null  # a reader still waiting
finish "printer faults: all checks passed"
