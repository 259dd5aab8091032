"""`sunrise serve` over a real socket: every path with its status and
content type, the served files equal to what the commands write for the same
query, the refusals and limits as a table, the calendar read back by
icalendar, the town file left untouched, and parallel clients with SIGTERM in
the middle of them.

Usage: serve_check.py PATH-TO-SUNRISE FIXTURES-FOLDER
"""

import html
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import icalendar

SUNRISE, FIXTURES = sys.argv[1], sys.argv[2]
LOCATIONS = os.path.join(FIXTURES, "places", "locations.xml")
CLOCK = "2026-06-15T12:00:00Z"
ENV = dict(os.environ, SUNRISE_TEST_CLOCK=CLOCK)
CONNECTIONS = 6
TIMEOUT = 2
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def start(folder, *more):
    server = subprocess.Popen(
        [SUNRISE, "serve", "--listen=127.0.0.1:0", "--locations=" + LOCATIONS,
         "--town-file=" + os.path.join(folder, "Dataorte"),
         "--connections=%d" % CONNECTIONS, "--timeout=%d" % TIMEOUT, *more],
        stderr=subprocess.PIPE, env=ENV, cwd=folder, text=True)
    line = server.stderr.readline()
    match = re.match(r"listening on http://127\.0\.0\.1:(\d+)/$", line.strip())
    if not match:
        server.kill()
        sys.exit("serve did not say where it listens: %r" % line)
    log = []
    reader = threading.Thread(target=lambda: log.extend(server.stderr), daemon=True)
    reader.start()
    return server, int(match.group(1)), log, reader


def get(port, target, method="GET", headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    connection.request(method, target, headers=headers or {})
    answer = connection.getresponse()
    body = answer.read()
    connection.close()
    return answer.status, dict((k.lower(), v) for k, v in answer.getheaders()), body


def command(*arguments):
    return subprocess.run([SUNRISE, *arguments], capture_output=True, env=ENV, check=True).stdout


def without_stamp(ics):
    return re.sub(rb"DTSTAMP:[0-9TZ]+\r\n", b"", ics)


folder = tempfile.mkdtemp(prefix="serve-check-")
command("places", "--save=Adelaide", "--locations=" + LOCATIONS,
        "--town-file=" + os.path.join(folder, "Dataorte"))
with open(os.path.join(folder, "Dataorte"), "rb") as f:
    town_file = f.read()

server, port, log, reader = start(folder)

PLACE = "town=REFERENCE+TOWN&longitude=8.2359&latitude=47.4559&zone=Europe/Zurich&year=2026"
PLACE_ARGS = ["--town=REFERENCE TOWN", "--longitude=8.2359", "--latitude=47.4559",
              "--zone=Europe/Zurich", "--year=2026"]

# Every path: its status and content type, and what its body begins with.
PATHS = [
    ("/", 200, "text/html; charset=utf-8", b"<!DOCTYPE html>"),
    ("/form.js", 200, "text/javascript; charset=utf-8", b"\n\"use strict\""),
    ("/health", 200, "text/plain; charset=utf-8", b"ok\n"),
    ("/sheet.html?" + PLACE, 200, "text/html; charset=utf-8", b"<!DOCTYPE html>"),
    ("/sheet.pdf?" + PLACE + "&paper=letter", 200, "application/pdf", b"%PDF-"),
    ("/sheet.png?" + PLACE, 200, "image/png", b"\x89PNG"),
    ("/chart.svg?" + PLACE, 200, "image/svg+xml; charset=utf-8", b"<?xml"),
    ("/chart.png?" + PLACE, 200, "image/png", b"\x89PNG"),
    ("/export.csv?" + PLACE, 200, "text/csv; charset=utf-8", b"date,weekday,"),
    ("/export.json?" + PLACE, 200, "application/json; charset=utf-8", b"{"),
    ("/export.ics?" + PLACE + "&events=rise", 200, "text/calendar; charset=utf-8",
     b"BEGIN:VCALENDAR"),
    ("/calendar.ics?place=Adelaide&remind=15", 200, "text/calendar; charset=utf-8",
     b"BEGIN:VCALENDAR"),
    ("/today.json?place=Adelaide", 200, "application/json; charset=utf-8", b"{\n  \"town\""),
    ("/places.json?q=adel", 200, "application/json; charset=utf-8", b"{\"q\": \"adel\""),
    ("/zones.json?q=zurich", 200, "application/json; charset=utf-8", b"{\"q\": \"zurich\""),
    ("/towns.json", 200, "application/json; charset=utf-8", b"{\"towns\": [\n  {\"number\": 1"),
    ("/export.json?saved=Adelaide&year=2026", 200, "application/json; charset=utf-8", b"{"),
]
for target, status, kind, start_bytes in PATHS:
    got, headers, body = get(port, target)
    check(got == status, "%s: status %d, not %d: %r" % (target, got, status, body[:200]))
    check(headers.get("content-type") == kind,
          "%s: content type %r" % (target, headers.get("content-type")))
    check(body.startswith(start_bytes), "%s begins %r" % (target, body[:40]))
    check(headers.get("x-content-type-options") == "nosniff", target + ": no nosniff")
    check("default-src 'none'" in headers.get("content-security-policy", ""),
          target + ": no Content-Security-Policy")
    # HEAD gives the same fields without the body.
    head_status, head_headers, head_body = get(port, target, "HEAD")
    check(head_status == status and head_body == b"" and
          head_headers.get("content-length") == str(len(body)), target + ": HEAD differs")

# The served files are the commands' own bytes for the same query.
SAME = [
    ("/export.csv?" + PLACE, ["export", "--format=csv", *PLACE_ARGS]),
    ("/export.json?" + PLACE + "&model=precise",
     ["export", "--format=json", *PLACE_ARGS, "--model=precise"]),
    ("/export.json?place=Adelaide&from=2026-12-01&to=2027-01-31&altitude=-6",
     ["export", "--format=json", "--place=Adelaide", "--locations=" + LOCATIONS,
      "--from=2026-12-01", "--to=2027-01-31", "--altitude=-6"]),
    ("/export.ics?" + PLACE + "&remind=10", ["export", "--format=ics", *PLACE_ARGS,
                                             "--remind=10"]),
]
for target, arguments in SAME:
    _, _, served = get(port, target)
    written = command(*arguments)
    check(without_stamp(served) == without_stamp(written),
          "%s differs from sunrise %s" % (target, " ".join(arguments)))
# Today as the command gives it (the clocks of the two run on from the same
# instant, begun apart: the seconds left are compared to a minute).
_, _, served = get(port, "/today.json?place=Adelaide&altitude=-6")
written = command("today", "--format=json", "--place=Adelaide", "--locations=" + LOCATIONS,
                  "--altitude=-6")
served_today, written_today = json.loads(served), json.loads(written)
check(abs(served_today["next"].pop("secondsLeft") - written_today["next"].pop("secondsLeft")) < 60,
      "today.json's next event is not the command's")
served_today["next"].pop("line")
written_today["next"].pop("line")
check(served_today == written_today, "today.json differs: %r, %r" % (served_today, written_today))

with tempfile.TemporaryDirectory() as out:
    for target, name, more in [("/chart.svg?" + PLACE, "c.svg", []),
                               ("/sheet.html?" + PLACE, "s.html", []),
                               ("/sheet.html?" + PLACE + "&lang=de", "s.html", ["--lang=de"])]:
        _, _, served = get(port, target)
        subprocess.run([SUNRISE, name.startswith("c") and "chart" or "sheet", *PLACE_ARGS, *more,
                        "--output=" + os.path.join(out, name)], env=ENV, check=True)
        with open(os.path.join(out, name), "rb") as f:
            written = f.read()
        # The page holds the sheet's own page, with the links to the other forms after <body>.
        served = re.sub(rb'<nav class="links".*?</nav>\n', b"", served, flags=re.S)
        served = served.replace(b"<body>\n\n", b"<body>\n")
        written = re.sub(rb"\d{4}-\d\d-\d\d(?=</footer>)", b"", written)
        served = re.sub(rb"\d{4}-\d\d-\d\d(?=</footer>)", b"", served)
        # cairo numbers the surfaces of a process as it makes them.
        served, written = (re.sub(rb"surface\d+", b"surface", b) for b in (served, written))
        check(served == written, target + " differs from the command's file")

_, _, page = get(port, "/sheet.html?" + PLACE, headers={"Host": "sun.example:8080"})
check(b'href="webcal://sun.example:8080/calendar.ics?town=REFERENCE%20TOWN&amp;longitude=8.2359'
      in page, "the sheet's page has no webcal:// link")
check(b'href="sheet.pdf?town=REFERENCE%20TOWN' in page, "the sheet's page has no PDF link")

# Refusals: the status, and the message the command line gives.
REFUSED = [
    ("/export.json?year=abc", 400, "--year must be a whole number"),
    ("/export.json?year=2026&yeer=1", 400, "unknown parameter 'yeer'"),
    ("/export.json?year=2026&year=2027", 400, "the parameter 'year' is given twice"),
    ("/export.json?output=/etc/passwd", 400, "unknown parameter 'output'"),
    ("/export.json?locations=/etc/passwd&place=x", 400, "unknown parameter 'locations'"),
    ("/export.json?town-file=/etc/passwd", 400, "unknown parameter 'town-file'"),
    ("/sheet.html?from=2026-01-01", 400, "unknown parameter 'from'"),
    ("/calendar.ics?year=2026", 400, "unknown parameter 'year'"),
    ("/export.csv?from=2026-01-01&to=2040-01-01", 400, "is longer than 10 years"),
    ("/export.json?place=Nowhere+at+all", 400, "Nowhere at all"),
    ("/export.json?town=X&longitude=8,5&latitude=47&time-zone=1", 400, "use a point"),
    ("/sheet.html?town=%3Cscript%3E&longitude=1&latitude=1&time-zone=1&year=99999", 400,
     "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 99999"),
    ("/zones.json?q=", 400, "zones.json needs q=TEXT"),
    ("/places.json?q=zzqqxx", 200, "\"count\": 0"),
    ("/nothing", 404, "there is no page /nothing here"),
    ("/%3Cb%3E", 404, "there is no page /<b> here"),
]
for target, status, message in REFUSED:
    got, headers, body = get(port, target)
    check(got == status, "%s: status %d, not %d" % (target, got, status))
    shown = html.unescape(body.decode()) if b"<!DOCTYPE" in body else body.decode()
    check(message in shown, "%s: %r not in %r" % (target, message, body[-300:]))
    check(b"<script>" not in body and b"/<b>" not in body, target + ": an unescaped text")
    if target.split("?")[0].endswith(".json") and got != 200:
        check(body.startswith(b"{\"error\": "), target + ": not a JSON refusal")

for method in ["POST", "PUT", "DELETE", "OPTIONS"]:
    got, headers, _ = get(port, "/export.json", method)
    check(got == 405 and headers.get("allow") == "GET, HEAD", method + ": not 405 with Allow")

got, _, _ = get(port, "/export.json?town=" + "x" * 9000)
check(got == 414, "a long target: %d, not 414" % got)
got, _, _ = get(port, "/export.json?town=" + "x" * 200000)
check(got in (414, 431, 400), "a very long target: %d" % got)
got, _, _ = get(port, "/health", headers={"X-Long": "y" * 9000})
check(got == 431, "a long header field: %d, not 431" % got)

# The subscription: this year and the next, each event with its alarm;
# asked again with its tag, 304.
status, headers, body = get(port, "/calendar.ics?place=Adelaide&remind=15&events=rise,set")
calendar = icalendar.Calendar.from_ical(body)
events = [e for e in calendar.walk("VEVENT")]
years = sorted({e.decoded("DTSTART").year for e in events})
check(years == [2026, 2027], "the calendar's years are %r" % years)
check(len(events) > 1400, "the calendar holds %d events" % len(events))
alarms = [a for e in events for a in e.walk("VALARM")]
check(len(alarms) == len(events), "%d alarms for %d events" % (len(alarms), len(events)))
check(all(a.decoded("TRIGGER").total_seconds() == -900 for a in alarms), "an alarm not 15 min")
check(headers.get("etag", "").startswith('"') and headers.get("cache-control") and
      headers.get("last-modified") == "Thu, 01 Jan 2026 00:00:00 GMT",
      "the calendar's cache fields: %r" % headers)
again, headers2, body2 = get(port, "/calendar.ics?place=Adelaide&remind=15&events=rise,set",
                             headers={"If-None-Match": headers.get("etag", "")})
check(again == 304 and body2 == b"", "asked with its ETag: %d" % again)
check(headers2.get("etag") == headers.get("etag"), "the ETag changed")

# An idle connection is closed after the timeout.
idle = socket.create_connection(("127.0.0.1", port))
idle.settimeout(TIMEOUT + 5)
began = time.monotonic()
try:
    closed = idle.recv(1) == b""
except OSError:
    closed = True
check(closed and time.monotonic() - began < TIMEOUT + 4, "an idle connection was not cut off")
# So is a slow one, half a request line in.
slow = socket.create_connection(("127.0.0.1", port))
slow.sendall(b"GET /health HT")
slow.settimeout(TIMEOUT + 5)
try:
    closed = slow.recv(100) == b""
except OSError:
    closed = True
check(closed, "a slow client was not cut off")

# And one that sends its request a byte at a time, each before the idle
# timeout, is cut off too once the request has taken longer than it.
drip = socket.create_connection(("127.0.0.1", port))
drip.settimeout(0.5)
began = time.monotonic()
cut = False
for byte in b"GET /health HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"y" * 40:
    try:
        drip.sendall(bytes([byte]))
        cut = drip.recv(100) == b""
    except socket.timeout:
        continue
    except OSError:
        cut = True
    if cut:
        break
check(cut and time.monotonic() - began < TIMEOUT + 3,
      "a client sending a byte at a time was not cut off (%.1f s)" % (time.monotonic() - began))
drip.close()

# Beyond the connections served at once, 503 at once.
held = [socket.create_connection(("127.0.0.1", port)) for _ in range(CONNECTIONS)]
time.sleep(0.3)
began = time.monotonic()
got, headers, _ = get(port, "/export.json?" + PLACE)
check(got == 503 and headers.get("retry-after") == "1", "beyond the connections: %d" % got)
check(time.monotonic() - began < 1, "the 503 was not at once")
for s in held:
    s.close()
time.sleep(0.3)
check(get(port, "/health")[0] == 200, "the server does not serve again after 503")

with open(os.path.join(folder, "Dataorte"), "rb") as f:
    check(f.read() == town_file, "the town file changed")
check(sorted(os.listdir(folder)) == ["Dataorte", "Dataorte.zones"],
      "the server left files: %r" % os.listdir(folder))

server.send_signal(signal.SIGTERM)
check(server.wait(timeout=30) == 0, "serve did not end with 0 on SIGTERM")
reader.join(timeout=5)
lines = [l for l in log if re.match(r'127\.0\.0\.1 - - \[\d\d/\w\w\w/\d{4}:\d\d:\d\d:\d\d \+0000\] '
                                   r'"GET /health HTTP/1\.1" 200 3$', l.strip())]
check(len(lines) >= 2, "no common log format line for /health in %r" % log[:3])

# Parallel clients, each on one kept-alive connection, and SIGTERM in the
# middle: every answer that came is whole and right, and the server ends with 0.
server, port, log, reader = start(os.path.dirname(LOCATIONS), "--threads=4")
stop = threading.Event()
answers, errors = [], []


def client():
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    while not stop.is_set():
        try:
            connection.request("GET", "/export.json?" + PLACE)
            answer = connection.getresponse()
            body = answer.read()
            answers.append((answer.status, len(body)))
        except (OSError, http.client.HTTPException):
            errors.append(1)
            return


clients = [threading.Thread(target=client) for _ in range(CONNECTIONS - 1)]
for c in clients:
    c.start()
time.sleep(1.5)
done_before = len(answers)
server.send_signal(signal.SIGTERM)
status = server.wait(timeout=30)
stop.set()
for c in clients:
    c.join(timeout=30)
check(status == 0, "serve ended with %r on SIGTERM under load" % status)
check(done_before > 20, "only %d answers in 1.5 s" % done_before)
expected = len(command("export", "--format=json", *PLACE_ARGS))
check(all(s == 200 and n == expected for s, n in answers),
      "a wrong answer under load: %r" % [a for a in answers if a != (200, expected)][:3])

if failures:
    sys.exit("%d failures" % len(failures))
print("served %d paths, %d parallel answers" % (len(PATHS), len(answers)))
