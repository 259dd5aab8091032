#!/usr/bin/env bash
# The tests' clock SUNRISE_TEST_CLOCK as the program takes it: an instant
# the system's clock holds starts the clock there; one it cannot hold is
# refused by name with status 2, never read as another day.
set -uo pipefail
sunrise="$1"
failures=0
place=(--town=REF --longitude=8.2359 --latitude=47.4559 --time-zone=1)

# expect CLOCK STATUS FIRST-LINE (a pattern)
expect() {
  local said status
  said=$(SUNRISE_TEST_CLOCK=$1 "$sunrise" today "${place[@]}" 2>&1)
  status=$?
  # shellcheck disable=SC2053
  if [ "$status" != "$2" ] || [[ "$(printf '%s\n' "$said" | head -n 1)" != $3 ]]; then
    echo "SUNRISE_TEST_CLOCK=$1: status $status (expected $2), said: $said" >&2
    failures=$((failures + 1))
  fi
}

# The system's clock holds 1677 to 2262 in nanoseconds and is shifted by at
# most 292 years from now; the message names the years of today's range.
refused() {
  echo "sunrise: SUNRISE_TEST_CLOCK=$1 is an instant the system's clock cannot hold or reach" \
    "from now (1[67][0-9][0-9] to 2262)"
}

expect 2026-06-21T03:33:02Z 0 "REF, Sunday 2026-06-21: sunrise 04:34:05, sunset 20:22:23"
expect 1800-03-01T12:00:00Z 0 "REF, Saturday 1800-03-01: sunrise 07:13:10, sunset 18:05:48"
for clock in 9999-01-01T00:00:00Z 2262-04-12T00:00:00Z 1700-03-01T00:00:00Z 0001-01-01T00:00:00Z; do
  expect "$clock" 2 "$(refused "$clock")"
done
exit $((failures > 0))
