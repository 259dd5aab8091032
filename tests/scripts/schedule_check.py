# "sunrise schedule" read back by the tools that run it: the timer's
# OnCalendar= lines read by systemd-analyze calendar are the moments of
# "sunrise export" (each event moved by the offset), systemd-analyze verify
# accepts the timer and its service, and every crontab line parses into a
# minute, an hour, a day and a month that start "sunrise wait" at its
# moment's minute (the minute before in the first seconds), with the
# command's words as given. Skipped (77) without systemd-analyze.
# Usage: schedule_check.py PATH-TO-SUNRISE
import datetime
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

program = os.path.realpath(sys.argv[1])
if shutil.which("systemd-analyze") is None:
    print("SKIP: no systemd-analyze")
    sys.exit(77)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# A year ahead, so that systemd's next elapse of each line is the line's own.
year = datetime.datetime.now(datetime.timezone.utc).year + 2
places = {
    "a zone": ["--town=ZURICH", "--longitude=8.3300", "--latitude=47.2200",
               "--zone=Europe/Zurich"],
    "a typed time zone and summertime": ["--town=REFERENCE", "--longitude=8.2359",
                                          "--latitude=47.4559", "--time-zone=1",
                                          "--summertime=yes"],
}
offset = -600
command = ["/bin/echo", "it's 100% $HOME", "two words"]


def moments(place):
    """The export's instants of the year, moved by the offset, in order."""
    days = json.loads(subprocess.check_output(
        [program, "export", "--format=json", f"--year={year}"] + place))["days"]
    found = []
    for d in days:
        for event in ("sunrise", "sunset"):
            if d[event] is not None:
                at = datetime.datetime.fromisoformat(d[event])
                found.append(int(at.timestamp()) + offset)
    return sorted(found)


with tempfile.TemporaryDirectory() as folder:
    for what, place in places.items():
        expected = moments(place)
        subprocess.run([program, "schedule", "--format=systemd", f"--year={year}",
                        "--offset=-10m", "--name=bell", f"--output={folder}"] + place +
                       ["--"] + command, check=True)
        timer = open(os.path.join(folder, "bell.timer"), encoding="utf-8").read()
        lines = [l[len("OnCalendar="):] for l in timer.splitlines()
                 if l.startswith("OnCalendar=")]
        read = []
        for start in range(0, len(lines), 200):
            said = subprocess.run(["systemd-analyze", "calendar"] + lines[start:start + 200],
                                  capture_output=True, text=True)
            check(said.returncode == 0, f"{what}: systemd-analyze calendar: {said.stderr}")
            for l in said.stdout.splitlines():
                l = l.strip()
                if l.startswith("Next elapse:"):
                    text = l[len("Next elapse:"):].strip()  # "Sat 2030-01-05 07:13:12 UTC"
                    at = datetime.datetime.strptime(text[4:23], "%Y-%m-%d %H:%M:%S")
                    read.append(int(at.replace(tzinfo=datetime.timezone.utc).timestamp()))
        check(read == expected,
              f"{what}: the timer's {len(read)} moments are not the export's {len(expected)}: "
              f"first difference at {next((i for i, (a, b) in enumerate(zip(read, expected)) if a != b), None)}")
        for needed in ("AccuracySec=1s", "Persistent=true", "Unit=bell.service"):
            check(needed in timer.splitlines(), f"{what}: the timer has no {needed}")
        verified = subprocess.run(
            ["systemd-analyze", "verify", os.path.join(folder, "bell.timer"),
             os.path.join(folder, "bell.service")], capture_output=True, text=True)
        check(verified.returncode == 0, f"{what}: systemd-analyze verify: {verified.stderr}")

        cron = subprocess.check_output(
            [program, "schedule", "--format=cron", f"--year={year}", "--offset=-10m"] + place +
            ["--"] + command, text=True)
        entries = [l for l in cron.splitlines() if l and not l.startswith("#")]
        zone = entries[0]
        check(zone.startswith("CRON_TZ="), f"{what}: no CRON_TZ line: {zone}")
        zoneName = zone[len("CRON_TZ="):]
        check(len(entries) - 1 == len(expected), f"{what}: {len(entries) - 1} cron lines")
        for entry, moment in zip(entries[1:], expected):
            fields = entry.split(" ", 5)
            minute, hour, day, month, weekday = (fields[0], fields[1], fields[2], fields[3],
                                                 fields[4])
            words = shlex.split(fields[5].replace("\\%", "%"))
            start = moment - moment % 60 - (60 if moment % 60 < 10 else 0)
            import zoneinfo
            local = datetime.datetime.fromtimestamp(start, zoneinfo.ZoneInfo(zoneName))
            check((int(minute), int(hour), int(day), int(month), weekday) ==
                  (local.minute, local.hour, local.day, local.month, "*"),
                  f"{what}: the line {entry[:20]} is not at {local}")
            check(words[:2] == [program, "wait"], f"{what}: the line runs {words[:2]}")
            check(words[-len(command) - 1:] == ["--"] + command,
                  f"{what}: the line's command is {words[-len(command) - 1:]}")
            check("--offset=-10m" in words and "--within=2m" in words,
                  f"{what}: the line's wait options are {words}")
            if failures:
                break

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
