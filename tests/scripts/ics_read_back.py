"""The iCalendar export read back by an independent reader (Python's
icalendar): the number of events and alarms, every instant against the CSV
export of the same request, and the UIDs a second import finds again.

Usage: ics_read_back.py PATH-TO-SUNRISE
"""

import csv
import datetime
import io
import subprocess
import sys

import icalendar

SUNRISE = sys.argv[1]
REMIND = 15

CASES = [
    # A year with summertime at the reference place.
    ["--year=2026", "--town=REFERENCE TOWN", "--longitude=8.2359",
     "--latitude=47.4559", "--time-zone=1", "--summertime=yes"],
    # A city of the locations database with its zone: TZID and VTIMEZONE, both clock changes.
    ["--from=2026-03-01", "--to=2026-11-30", "--place=zurich"],
    # Civil twilight in Reykjavik: weeks without a rise or a set, across the year's end.
    ["--from=2024-05-01", "--to=2025-01-31", "--town=REYKJAVIK",
     "--longitude=-21.5345", "--latitude=64.0851", "--time-zone=0", "--altitude=-6"],
    # The precise model next to the midnight sun: days with one rise or one set only.
    ["--from=2001-04-01", "--to=2001-09-30", "--town=LONGYEARBYEN", "--longitude=15.39",
     "--latitude=78.1312", "--time-zone=1", "--summertime=yes", "--model=precise"],
    # Dates the clocks repeat, moving back across the date line: two solar days
    # under one date, four events, each at its own instant with a UID of its own.
    ["--from=1969-09-28", "--to=1969-10-02", "--town=KWAJALEIN", "--longitude=167.4400",
     "--latitude=9.0500", "--zone=Pacific/Kwajalein"],
    ["--from=1969-09-28", "--to=1969-10-02", "--town=KWAJALEIN", "--longitude=167.4400",
     "--latitude=9.0500", "--zone=Pacific/Kwajalein", "--model=precise"],
]

# The cases whose period holds a date the clocks repeat, with that date.
REPEATED = {"--zone=Pacific/Kwajalein": "1969-09-30"}


def export(args, fmt, *more):
    result = subprocess.run([SUNRISE, "export", "--format=" + fmt, *args, *more],
                            capture_output=True, check=True)
    return result.stdout


def csv_instants(args):
    """(date, kind) -> instant of every rise and set; dates without them.
    The CSV is read as spreadsheets and Python's csv read it: its first line
    is the header."""
    instants, without = {}, []
    text = export(args, "csv").decode("utf-8")
    rows = list(csv.DictReader(io.StringIO(text, newline="")))
    header = text.split("\r\n")[0].split(",")
    columns = ["date", "weekday", "sunrise", "sunset", "day_length", "utc_offset",
               "summertime", "status", "settled"]
    # A model other than the classic is named in a last column of its own.
    if "--model=precise" in args:
        columns.append("model")
    assert header == columns, header
    seen = []
    for row in rows:
        assert len(row) == len(columns) and None not in row, row
        if "--model=precise" in args:
            assert row["model"] == "precise model", row
        # The second row of a repeated date is its second solar day.
        date = row["date"] + ("-2" if row["date"] in seen else "")
        seen.append(row["date"])
        rise, set_, status = row["sunrise"], row["sunset"], row["status"]
        if status in ("sun rises and sets", "sun rises, then stays above",
                      "sun stays above, then sets"):
            if rise:
                instants[(date, "sunrise")] = datetime.datetime.fromisoformat(rise)
            if set_:
                instants[(date, "sunset")] = datetime.datetime.fromisoformat(set_)
            assert (status == "sun rises and sets") == bool(rise and set_), row
        else:
            assert rise == set_ == "", row
            without.append(date)
    return instants, without


def read_events(ics):
    calendar = icalendar.Calendar.from_ical(ics)
    return calendar.walk("VEVENT")


def check(args):
    instants, without = csv_instants(args)
    ics = export(args, "ics", "--remind=%d" % REMIND)
    events = read_events(ics)
    zones = icalendar.Calendar.from_ical(ics).walk("VTIMEZONE")
    assert len(zones) == (1 if "--place=zurich" in args or
                          any(a.startswith("--zone=") for a in args) else 0)
    assert len(events) == len(instants) + len(without), (len(events), len(instants), len(without))
    alarms = 0
    timed = {}
    for event in events:
        uid = str(event["UID"])
        start = event.decoded("DTSTART")
        if not isinstance(start, datetime.datetime):
            assert start.isoformat() in without, uid
            assert not event.walk("VALARM"), uid
            continue
        date, kind = uid[:10], uid[11:].split("-")[0]
        if kind == "2":
            date, kind = uid[:12], uid[13:].split("-")[0]
        if "--place=zurich" in args:
            assert event["DTSTART"].params.get("TZID") == "Europe/Zurich", uid
        assert (date, kind) in instants, uid
        timed[(date, kind)] = start
        assert start == instants[(date, kind)], (uid, start, instants[(date, kind)])
        for alarm in event.walk("VALARM"):
            alarms += 1
            assert alarm.decoded("TRIGGER") == datetime.timedelta(minutes=-REMIND), uid
            assert str(alarm["ACTION"]) == "DISPLAY", uid
    assert timed.keys() == instants.keys()
    # All four crossings of a repeated date, in time order, one solar day apart.
    for option, date in REPEATED.items():
        if option in args:
            for kind in ("sunrise", "sunset"):
                first, second = timed[(date, kind)], timed[(date + "-2", kind)]
                assert abs((second - first).total_seconds() - 86400) < 120, (date, kind)
    assert alarms == len(instants), (alarms, len(instants))
    # A second import of the same request: the same UIDs, each once.
    uids = [str(e["UID"]) for e in events]
    again = [str(e["UID"]) for e in read_events(export(args, "ics", "--remind=%d" % REMIND))]
    assert len(set(uids)) == len(uids)
    assert again == uids
    return len(events), alarms


for case in CASES:
    print("%s: %d events, %d alarms" % (" ".join(case[:2]), *check(case)))
