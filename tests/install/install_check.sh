#!/bin/bash
# The installation: `cmake --install` puts the program, its manual page and
# its bash completion under the prefix; the manual page formats without a warning and describes
# every command and every option that `sunrise --help` lists.
# Arguments: the build folder and the source folder.
set -u
build="$1"
source="$2"
page="$source/doc/sunrise.1"
fail() {
  echo "FAIL: $*"
  exit 1
}

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
[ -x "$prefix/bin/sunrise" ] || fail "no program at $prefix/bin/sunrise"
cmp -s "$page" "$prefix/share/man/man1/sunrise.1" || fail "no manual page at share/man/man1"
"$prefix/bin/sunrise" --help >/dev/null || fail "the installed program does not run"
cmp -s "$source/completion/sunrise.bash" "$prefix/share/bash-completion/completions/sunrise" ||
  fail "no bash completion at share/bash-completion/completions"

# The modules: the program starts without cairo, Pango, qpdf and libical,
# the installed program finds its module for a PDF and its calendar's module
# (libical without cairo, Pango and qpdf) for a calendar, and without a module
# it says so and fails instead of making a file.
ldd "$prefix/bin/sunrise" | grep -qE 'libcairo|libpango|libqpdf|libical' &&
  fail "the program itself needs the libraries of the formats module"
# Nor with the web server's library, which only "sunrise serve" loads.
ldd "$prefix/bin/sunrise" | grep -qE 'libmicrohttpd|libgnutls' &&
  fail "the program itself needs the web server's libraries"
[ -n "$(find "$prefix" -name sunrise-http.so)" ] || fail "no web server module installed"
"$prefix/bin/sunrise" serve --listen=127.0.0.1:0 2>"$prefix/serve.err" &
served=$!
for _ in $(seq 50); do grep -q "^listening on" "$prefix/serve.err" && break; sleep 0.1; done
kill -TERM "$served"
wait "$served" || fail "the installed server did not end with status 0 on SIGTERM"
grep -q "^listening on http://127.0.0.1:" "$prefix/serve.err" ||
  fail "the installed program cannot serve: $(cat "$prefix/serve.err")"
place=(--year=1995 --town=TOWN --longitude=8.2359 --latitude=47.4559 --time-zone=1)
"$prefix/bin/sunrise" print "${place[@]}" --output="$prefix/table.pdf" ||
  fail "the installed program cannot print to a PDF"
[ "$(head -c 5 "$prefix/table.pdf")" = "%PDF-" ] || fail "table.pdf is no PDF document"
"$prefix/bin/sunrise" export "${place[@]}" --format=ics --output="$prefix/year.ics" ||
  fail "the installed program cannot make a calendar"
grep -q "BEGIN:VCALENDAR" "$prefix/year.ics" || fail "year.ics is no calendar"
rm -f "$prefix/year.ics"
calendarModule="$(find "$prefix" -name sunrise-calendar.so)"
[ -n "$calendarModule" ] || fail "no calendar module installed"
ldd "$calendarModule" | grep -qE 'libcairo|libpango|libqpdf' &&
  fail "the calendar module needs cairo, Pango or qpdf"
formatsModule="$(find "$prefix" -name sunrise-formats.so)"
bookletModule="$(find "$prefix" -name sunrise-booklet.so)"
[ -n "$bookletModule" ] || fail "no booklet module installed"
# qpdf joins the booklet's pieces; a single sheet or chart does not load it.
ldd "$formatsModule" | grep -qE 'libqpdf|libgnutls' && fail "the formats module needs qpdf"
printf '%-21s%-10s%-10s%-5s' ZURICH 8.5417 47.3769 1 SYDNEY 151.2093 -33.8688 10 \
  >"$prefix/towns"
for module in "$formatsModule" "$calendarModule" "$bookletModule"; do
  [ -n "$module" ] || fail "no formats module installed"
  case "$module" in
  *calendar*) made=(export "${place[@]}" --format=ics --output="$prefix/made.ics") file=made.ics ;;
  *booklet*) made=(sheet --all --town-file="$prefix/towns" --year=2026 --output="$prefix/made.pdf")
    file=made.pdf ;;
  *) made=(sheet "${place[@]}" --output="$prefix/made.pdf") file=made.pdf ;;
  esac
  mv "$module" "$module.away"
  "$prefix/bin/sunrise" "${made[@]}" 2>"$prefix/err"
  status=$?
  mv "$module.away" "$module"
  [ $status -eq 1 ] || fail "${made[0]} without $(basename "$module") ended with status $status, not 1"
  grep -q "calendars cannot be made" "$prefix/err" || fail "no message without $(basename "$module")"
  [ ! -e "$prefix/$file" ] || fail "${made[0]} without $(basename "$module") left a file"
done
"$prefix/bin/sunrise" export "${place[@]}" --format=csv >/dev/null ||
  fail "a CSV export needs the formats module"
# The installed catalogs: a German sheet whatever locales the system has.
LANG=de_DE.UTF-8 "$prefix/bin/sunrise" sheet "${place[@]}" --output="$prefix/sheet.pdf" ||
  fail "the installed program cannot make a sheet"
pdftotext "$prefix/sheet.pdf" - | grep -q "Sonnenaufgang und Sonnenuntergang" ||
  fail "the installed program does not find its German catalog"
# A booklet of two towns, its pieces joined by the installed module: the
# contents and a sheet for each.
"$prefix/bin/sunrise" sheet --all --town-file="$prefix/towns" --year=2026 \
  --output="$prefix/booklet.pdf" || fail "the installed program cannot make a booklet"
pdfinfo "$prefix/booklet.pdf" | grep -q "^Pages: *3$" ||
  fail "the installed program's booklet does not hold the contents and two sheets"

# The page heads with the version the program gives.
version="$("$prefix/bin/sunrise" --version)" || fail "sunrise --version failed"
grep -q "^\.TH SUNRISE 1 [^ ]* \"$version\"" "$page" ||
  fail "the manual page does not name the version '$version'"
"$prefix/bin/sunrise" --help | head -1 | grep -qF "$version:" ||
  fail "sunrise --help does not begin with the version '$version'"

warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
[ -z "$warnings" ] || fail "the manual page formats with warnings: $warnings"

# The page with the roff minus signs as the user reads them; an option is
# described where a line of the page starts with it in bold.
text="$(sed 's/\\-/-/g; s/\\c$//' "$page")"
help="$("$prefix/bin/sunrise" --help)"
for command in $(printf '%s\n' "$help" | sed -n 's/^  sunrise \([a-z][a-z-]*\) .*/\1/p'); do
  printf '%s\n' "$text" | grep -q "^\.SS sunrise $command\b" ||
    fail "the command '$command' of sunrise --help has no section in doc/sunrise.1"
  help="$help
$("$prefix/bin/sunrise" "$command" --help)"
done
for option in $(printf '%s\n' "$help" | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  printf '%s\n' "$text" | grep -qE -- "^\.B[IR]? $option([= ]|\$)" ||
    fail "the option $option of sunrise --help is not described in doc/sunrise.1"
done
echo "installed and described"
