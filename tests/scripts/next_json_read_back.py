# "sunrise next --json" read back by Python's json module on a polar day at
# Tromsø (the clock set with SUNRISE_TEST_CLOCK): today's status says the
# sun stays above, no time field holds anything but a time, the days
# without an event are one span up to the day before the first rise, and
# every event's seconds until it agree with its time and "now".
# Usage: next_json_read_back.py PATH-TO-SUNRISE
import datetime
import json
import os
import subprocess
import sys

program = sys.argv[1]
environment = dict(os.environ, SUNRISE_TEST_CLOCK="2026-06-21T10:00:00Z")
text = subprocess.check_output(
    [program, "next", "--json", "--count=4", "--town=TROMSØ", "--longitude=18.57",
     "--latitude=69.39", "--zone=Europe/Oslo"], env=environment)
found = json.loads(text)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


check(found["place"]["name"] == "TROMSØ", f"the place is {found['place']!r}")
check(found["place"]["zone"] == "Europe/Oslo", "the zone is not named")
check(found["today"] == {"date": "2026-06-21", "status": "sun stays above"},
      f"today is {found['today']!r}")
check(found["daysWithout"] == [{"from": "2026-06-21", "to": "2026-07-21",
                                 "status": "sun stays above"}],
      f"the days without are {found['daysWithout']!r}")
now = datetime.datetime.fromisoformat(found["now"])
check(now == datetime.datetime(2026, 6, 21, 10, tzinfo=datetime.timezone.utc),
      f"now is {found['now']}")
check(len(found["events"]) == 4, f"{len(found['events'])} events")
previous = now
for e in found["events"]:
    check(isinstance(e["time"], str), f"a time that is no text: {e!r}")
    at = datetime.datetime.fromisoformat(e["time"])
    check(at.utcoffset() == datetime.timedelta(hours=2), f"{e['time']} is not summertime")
    check(e["secondsUntil"] == int((at - now).total_seconds()), f"secondsUntil of {e!r}")
    check(at > previous, f"{e['time']} is not after the event before")
    check(e["event"] in ("sunrise", "sunset"), f"event {e['event']!r}")
    previous = at
check(found["events"][0]["event"] == "sunrise" and found["events"][0]["day"] == "2026-07-22",
      f"the first event is {found['events'][0]!r}")
check("clock" in found, "no clock")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
