# "sunrise wait" on the system's real clock: the next event from "sunrise
# next --json", an offset that puts its moment three seconds ahead, and the
# command, started directly, must begin within 50 ms after that second with
# the event, its time and the place in its environment.
# Usage: wait_real_clock.py PATH-TO-SUNRISE
import datetime
import json
import subprocess
import sys
import time

program = sys.argv[1]
place = ["--town=ZURICH", "--longitude=8.3300", "--latitude=47.2200", "--zone=Europe/Zurich"]
failures = []

found = json.loads(subprocess.check_output([program, "next", "--count=1", "--json"] + place))
event = found["events"][0]
instant = int(datetime.datetime.fromisoformat(event["time"]).timestamp())
target = int(time.time()) + 3
shift = target - instant
sign = "-" if shift < 0 else "+"
left = abs(shift)
offset = f"{sign}{left // 3600}h{left % 3600 // 60}m{left % 60}s"

ran = subprocess.run(
    [program, "wait", "--event=" + event["event"], "--offset=" + offset] + place +
    ["--", "/bin/sh", "-c", 'date +%s.%N; printf "%s|%s|%s\\n" "$SUNRISE_EVENT" '
     '"$SUNRISE_TIME" "$SUNRISE_PLACE"'],
    capture_output=True, text=True, timeout=30)
if ran.returncode != 0:
    failures.append(f"wait ended with {ran.returncode}: {ran.stderr}")
else:
    started, environment = ran.stdout.split("\n")[:2]
    late = float(started) - target
    if not 0 <= late < 0.050:
        failures.append(f"the command started {late * 1000:.1f} ms after the second")
    expected = f"{event['event']}|{event['time']}|ZURICH"
    if environment != expected:
        failures.append(f"the environment said {environment!r}, not {expected!r}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
