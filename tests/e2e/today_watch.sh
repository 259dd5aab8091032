#!/usr/bin/env bash
# "sunrise today --watch" in a real terminal, on a clock the test sets
# (SUNRISE_TEST_CLOCK): the line counts down to the sunrise to the second,
# the bell (the BEL byte on the terminal) rings a minute before it with
# --remind=1 and at its moment, the line goes on to the sunset, and q or
# Ctrl-C end it with the terminal's settings as they were. Off a terminal
# --watch is refused.
# Usage: today_watch.sh PATH-TO-SUNRISE
set -u

program=$(realpath "$1")
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib/session.bash
source "$here/lib/session.bash"

# The reference place; on 21 June 2026 its sun rises at 05:34:05 summertime
# (03:34:05 UTC) and sets at 21:22:23.
place="--town=REFERENCE --longitude=8.2359 --latitude=47.4559 --time-zone=1 --summertime=yes"

# shellcheck disable=SC2086
said=$("$program" today $place --watch </dev/null 2>&1)
status=$?
[ "$status" -eq 2 ] || count_failure "--watch off a terminal ended with $status"
case "$said" in
"sunrise: --watch needs a terminal: the standard input and output are no terminal"*) ;;
*) count_failure "--watch off a terminal said: $said" ;;
esac

# watch NAME CLOCK OPTIONS: the countdown in a session of its own, from the
# instant CLOCK, with every byte the terminal gets kept in $work/NAME.bytes
# and the terminal's settings before and after in $work/NAME.before and
# $work/NAME.after (written before "today ended" shows, so that the test
# never reads them half written).
watch() {
  open_session "$1" 80 25 \
    "env SUNRISE_TEST_CLOCK=$2 TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
       stty -g >\"$work/$1.before\"; read -r -n 1 -t 10 || true
       \"$program\" today $place --watch $3; status=\$?
       stty -g >\"$work/$1.after\"; echo \"today ended: \$status\"; sleep 60'"
  tmx pipe-pane -t "$1" "cat >>'$work/$1.bytes'"
  # The shell waits for a key until the pipe is in place.
  sleep 0.3
  keys Enter
}

bells() { tr -cd '\a' <"$work/$1.bytes" | wc -c; }

# wait_bells NAME N: waits up to about 5 seconds for the terminal of NAME to
# have got N bells (what tmux hands to the pipe may come a moment after the
# screen shows it); says how many it got.
wait_bells() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(bells "$1")" -ge "$2" ] && break
    sleep 0.1
  done
  bells "$1"
}

# A minute and three seconds before the rise, with a reminder a minute before.
watch remind 2026-06-21T03:33:02Z --remind=1
wait_for "REFERENCE: sunrise in 0:01:0" || exit 1
[ "$(bells remind)" -eq 0 ] || count_failure "the bell rang before the reminder's minute"
wait_for "REFERENCE: sunrise in 0:00:5" || exit 1
rung=$(wait_bells remind 1)
[ "$rung" -eq 1 ] || count_failure "the reminder rang $rung times"
screen | grep -q "sunrise in 0:00:5[0-9], at 05:34:05" || fail "the countdown is not the rise's"
keys q
wait_for "today ended: 0" || exit 1
cmp -s "$work/remind.before" "$work/remind.after" ||
  count_failure "q left the terminal's settings changed"

# Three seconds before the rise: the bell at its moment, then the sunset.
watch moment 2026-06-21T03:34:02Z ""
wait_for "REFERENCE: sunrise in 0:00:0" || exit 1
wait_for "REFERENCE: sunset in 15:48:1" || exit 1
rung=$(wait_bells moment 1)
[ "$rung" -eq 1 ] || count_failure "the rise rang the bell $rung times"
wait_for "at 21:22:23" || exit 1
keys C-c
wait_for "today ended: 0" || exit 1
cmp -s "$work/moment.before" "$work/moment.after" ||
  count_failure "Ctrl-C left the terminal's settings changed"

# watch_by_pid NAME: the countdown as watch starts it, its process id in
# $work/NAME.pid and its terminal's name in $work/NAME.tty.
watch_by_pid() {
  open_session "$1" 80 25 \
    "env SUNRISE_TEST_CLOCK=2026-06-21T03:33:02Z TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
       stty -g >\"$work/$1.before\"; tty >\"$work/$1.tty\"
       bash -c \"echo \\\$\\\$ >$work/$1.pid; exec $program today $place --watch\"
       status=\$?
       stty -g >\"$work/$1.after\"; echo \"today ended: \$status\"; sleep 60'"
  wait_for "REFERENCE: sunrise in 0:01:0" || return 1
}

# Every signal that ends the program from outside gives the terminal its
# settings back first, and the program then ends by that signal.
for signal in INT QUIT TERM HUP USR1 ALRM; do
  watch_by_pid "signal-$signal" || exit 1
  kill -s "$signal" "$(cat "$work/signal-$signal.pid")"
  number=$(kill -l "$signal")
  wait_for "today ended: $((128 + number))" || { count_failure "SIG$signal did not end it"; continue; }
  cmp -s "$work/signal-$signal.before" "$work/signal-$signal.after" ||
    count_failure "SIG$signal left the terminal's settings changed"
done

# A stop from outside gives the terminal back while the program is stopped;
# the shell, with job control, puts its own settings on the terminal and
# later continues the program with fg: the program sets raw mode again and
# reads a key at once, without Enter.
open_session stopped 80 25 \
  "env SUNRISE_TEST_CLOCK=2026-06-21T03:33:02Z TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -c '
     set -m; stty -g >\"$work/stopped.before\"
     bash -c \"echo \\\$\\\$ >$work/stopped.pid; exec $program today $place --watch\"
     status=\$?
     if [ \$status = 148 ]; then
       stty -g >\"$work/stopped.during\"; stty \"\$(cat $work/stopped.before)\"
       read -r -p \"stopped; Enter continues\"; fg; status=\$?
     fi
     stty -g >\"$work/stopped.after\"; echo \"today ended: \$status\"; sleep 60'"
wait_for "REFERENCE: sunrise in 0:01:0" || exit 1
kill -s TSTP "$(cat "$work/stopped.pid")"
wait_for "stopped; Enter continues" || exit 1
cmp -s "$work/stopped.before" "$work/stopped.during" ||
  count_failure "the stopped countdown kept the terminal raw"
keys Enter
wait_for "REFERENCE: sunrise in 0:0" || exit 1
sleep 0.3
keys q
wait_for "today ended: 0" || count_failure "after fg the countdown read no key"
cmp -s "$work/stopped.before" "$work/stopped.after" ||
  count_failure "the countdown stopped and continued left the terminal's settings changed"

# A narrower window: the line is fitted to it at once, without the town and
# then cut, and never wraps onto a second line.
watch resized 2026-06-21T12:00:00Z ""
wait_for "REFERENCE: sunset in 7:2" || exit 1
tmx resize-window -t resized -x 25 -y 25
wait_for "sunset in 7:22:" || exit 1
narrow=$(screen | grep -c "sunset in")
[ "$narrow" -eq 1 ] || count_failure "the narrow line took $narrow lines: $(screen | head -4)"
screen | grep -q "REFERENCE" && count_failure "the narrow line kept the town"
screen | grep -qx "sunset in 7:22:[0-9][0-9], at 21" ||
  count_failure "the narrow line is not cut to 24 columns: $(screen | head -2)"
keys q
wait_for "today ended: 0" || exit 1

finish "today watch: all checks passed"
