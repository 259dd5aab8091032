#!/usr/bin/python3
"""The precise year beside its peer, in one run on one machine.

PyEphem (python3-ephem) computes the sunrises and sunsets of the benchmarks'
reference town in 1995 (8.2359 east, 47.4559 north, the sun's centre at the
topocentric horizon without refraction, 0.002444 degrees), then the
benchmark program times the classic and the precise year of the same town;
the medians of both are printed side by side, and the largest difference
between PyEphem's times and the precise model's export of them.

    /usr/bin/python3 bench/pyephem_year.py [build folder, default: build]

(Use /usr/bin/python3: it has ephem.)
"""
import csv
import io
import json
import os
import statistics
import subprocess
import sys
import time

import ephem

YEAR = 1995
LONGITUDE = "8:23:59"
LATITUDE = "47:45:59"
ALTITUDE = "0.002444"
RUNS = 7


def rises_and_sets():
    """Every rise and set of the year, as ephem dates (UTC)."""
    observer = ephem.Observer()
    observer.lon = LONGITUDE
    observer.lat = LATITUDE
    observer.elevation = 0
    observer.pressure = 0  # no refraction
    observer.horizon = ALTITUDE
    sun = ephem.Sun()
    start = ephem.Date("%d/1/1 00:00" % YEAR) - 1.0 / 24  # local midnight, UTC+1
    events = []
    for day in range(365):
        observer.date = start + day
        rise = observer.next_rising(sun, use_center=True)
        observer.date = start + day
        setting = observer.next_setting(sun, use_center=True)
        events.append((rise, setting))
    return events


def time_pyephem():
    times = []
    for _ in range(RUNS):
        begin = time.perf_counter()
        rises_and_sets()
        times.append((time.perf_counter() - begin) * 1e3)
    return statistics.median(times)


def time_program_years(build):
    program = os.path.join(build, "bench", "sunrise_bench")
    out = subprocess.run(
        [program, "--benchmark_filter=^BM_Year(Classic|Precise)$",
         "--benchmark_repetitions=%d" % RUNS, "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
    return medians


def largest_difference(build, events):
    """Seconds between PyEphem's times and the precise model's, at most."""
    program = os.path.join(build, "sunrise")
    out = subprocess.run(
        [program, "export", "--format=csv", "--year=%d" % YEAR, "--town=REFERENCE TOWN",
         "--longitude=8.2359", "--latitude=47.4559", "--time-zone=1", "--model=precise"],
        check=True, capture_output=True, text=True).stdout
    rows = list(csv.DictReader(io.StringIO(out)))
    largest = 0.0
    for row, (rise, setting) in zip(rows, events):
        for column, event in (("sunrise", rise), ("sunset", setting)):
            stamp = row.get(column, "")  # 1995-01-01T08:21:26+01:00
            if "T" not in stamp:
                continue
            h, m, s = (int(v) for v in stamp.split("T")[1][:8].split(":"))
            local = ephem.Date(event + 1.0 / 24).datetime()
            theirs = local.hour * 3600 + local.minute * 60 + local.second + local.microsecond / 1e6
            largest = max(largest, abs(theirs - (h * 3600 + m * 60 + s)))
    return largest


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    pyephem = time_pyephem()
    years = time_program_years(build)
    classic = years.get("BM_YearClassic", float("nan"))
    precise = years.get("BM_YearPrecise", float("nan"))
    print("a year of sunrises and sunsets, %d, medians of %d runs:" % (YEAR, RUNS))
    print("  classic year      %8.3f ms" % classic)
    print("  precise year      %8.3f ms  (%.1f x the classic)" % (precise, precise / classic))
    print("  PyEphem           %8.3f ms  (%.1f x the precise year)" % (pyephem, pyephem / precise))
    print("largest difference PyEphem - precise model: %.1f s"
          % largest_difference(build, rises_and_sets()))


if __name__ == "__main__":
    main()
