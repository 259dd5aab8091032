#!/usr/bin/env bash
# The program writing into /dev/full: every output that fails says so and
# ends with status 1; a town saved is reported on standard error, status 0.
set -uo pipefail
sunrise="$1"
fixtures="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
message="sunrise: the standard output could not be written"

# expect STATUS MESSAGE-LINE ARGS...: run the program into /dev/full.
expect() {
  local status="$1" line="$2"
  shift 2
  local err got
  err="$("$sunrise" "$@" 2>&1 >/dev/full)"
  got=$?
  if [ "$got" != "$status" ] || [ "$(printf '%s\n' "$err" | head -n 1)" != "$line" ]; then
    echo "sunrise $*: status $got (expected $status), message: $err" >&2
    failures=$((failures + 1))
  fi
}

expect 1 "$message" --help
expect 1 "$message" zones york
expect 1 "$message" zones --help
expect 1 "$message" places pune --locations="$fixtures/places/locations.xml"
expect 1 "$message" export --format=csv --year=1995 --town=X --longitude=8.2359 \
  --latitude=47.4559 --time-zone=1
expect 1 "sunrise: the table could not be printed: the standard output could not be written" \
  print --year=1995 --town=X --longitude=8.2359 --latitude=47.4559 --time-zone=1
expect 0 "Saved Pune, Maharashtra, India to the town file Dataorte:" \
  places --save=Pune --locations="$fixtures/places/locations.xml" --year=2026
if [ "$(wc -c <Dataorte)" != 46 ]; then
  echo "the town was not saved once: $(wc -c <Dataorte) bytes" >&2
  failures=$((failures + 1))
fi

# closed ARGS...: the program writing into a pipe whose reader has gone
# ends at once without a word, with the status of a closed pipe.
closed() {
  local said
  said=$(/usr/bin/python3 - "$sunrise" "$@" <<'PY'
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
run = subprocess.run(sys.argv[1:], stdout=write, stderr=subprocess.PIPE)
# The program's own words; a sanitizer's report of its suppressions aside.
said = [l for l in run.stderr.decode(errors="replace").splitlines() if l.startswith("sunrise")]
print(run.returncode, "\n".join(said), end="")
PY
)
  if [ "$said" != "141 " ]; then
    echo "sunrise $* into a closed pipe: $said (expected status 141 and no message)" >&2
    failures=$((failures + 1))
  fi
}
place=(--year=1995 --town=X --longitude=8.2359 --latitude=47.4559 --time-zone=1)
closed export --format=csv "${place[@]}"
closed export --format=json "${place[@]}"
closed print "${place[@]}"
closed zones york
closed places pune --locations="$fixtures/places/locations.xml"
closed --help
# The file named /dev/stdout is the same pipe.
closed export --format=csv "${place[@]}" --output=/dev/stdout
closed sheet "${place[@]}" --output=/dev/stdout
closed sheet --all --year=1995 --output=/dev/stdout
exit $((failures > 0))
