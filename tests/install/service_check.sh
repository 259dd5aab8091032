#!/bin/bash
# The systemd unit of `sunrise serve` (doc/sunrise-serve.service) as
# systemd-analyze verify reads it, with the program of this build in the
# place of the installed one: no fault and no warning. Skipped (77) where
# systemd-analyze is missing.
set -u
program="$1"
unit="$2"
command -v systemd-analyze >/dev/null || { echo "no systemd-analyze: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
grep -q '^ExecStart=/usr/local/bin/sunrise serve ' "$unit" || {
  echo "FAIL: the unit does not start /usr/local/bin/sunrise serve"
  exit 1
}
sed "s|^ExecStart=/usr/local/bin/sunrise |ExecStart=$program |" "$unit" >"$work/sunrise-serve.service"
# The manual page is not installed here: man: links are not followed.
out="$(cd "$work" && systemd-analyze verify --man=no ./sunrise-serve.service 2>&1)"
status=$?
if [ "$status" -ne 0 ] || [ -n "$out" ]; then
  echo "FAIL: systemd-analyze verify (status $status): $out"
  exit 1
fi
# The options the unit gives are the program's own.
"$program" serve --help | grep -q -- '--town-file=PATH' || { echo "FAIL: no --town-file"; exit 1; }
echo "the unit verifies"
