"""The precise model's Earth series against a planetary theory made for
millennia: the sun of PyEphem (VSOP87), its astrometric place in the frame of
J2000, so that no precession model enters. Within the precise model's years
the two stay within the arcsecond its refusal of other years rests on; a
century after its last year they no longer do.

Usage: precise_span.py EARTH_SUN_PLACES (the helper names the years)
"""
import math
import subprocess
import sys

import ephem

ARCSECONDS = 206264.806
DUBLIN_TO_MJD = 15019.5  # ephem's dates count days from 1899 December 31, 12h


def largest_separation(helper, years):
    dates = []
    for year in years:
        for month in range(1, 13, 2):
            ut = ephem.Date((year, month, 1, 12))
            # ephem computes at TT = UT + its own delta T: the series is
            # asked at that same TT.
            tt = float(ut) + DUBLIN_TO_MJD + ephem.delta_t(ut) / 86400
            dates.append((ut, tt))
    out = subprocess.run([helper], input="".join("%.6f\n" % tt for _, tt in dates),
                         capture_output=True, text=True, check=True).stdout.split()
    worst = 0.0
    for i, (ut, _) in enumerate(dates):
        ra, dec = float(out[3 * i + 1]), float(out[3 * i + 2])
        sun = ephem.Sun()
        sun.compute(ut, epoch=ephem.J2000)
        dra = math.remainder(ra - float(sun.a_ra), 2 * math.pi) * math.cos(dec)
        worst = max(worst, math.hypot(dra, dec - float(sun.a_dec)) * ARCSECONDS)
    return worst


def main():
    helper = sys.argv[1]
    first, last = map(int, subprocess.run([helper, "--years"], capture_output=True, text=True,
                                          check=True).stdout.split())
    within = largest_separation(helper, range(first, last + 1, 25))
    beyond = largest_separation(helper, [last + 200])
    print("years %d to %d: within %.2f arcseconds; %d: %.2f" % (first, last, within, last + 200,
                                                                beyond))
    ok = within <= 0.85 and beyond > 1.0
    if not ok:
        print("the precise model's years no longer match where its Earth series holds")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
