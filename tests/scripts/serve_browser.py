"""The form of `sunrise serve` in a real browser: headless chromium, driven
over its DevTools pipe as a user would drive it (clicks and typed text),
opens /, types a city (the suggestions arrive as it types), clicks the
button and lands on the year sheet; again with scripts off, for a town of
the town file chosen from the list. Screenshots of the form and of the sheet
at 1280 and 390 pixels wide go to the folder given, to be looked at.

Usage: serve_browser.py PATH-TO-SUNRISE FIXTURES-FOLDER SCREENSHOT-FOLDER
Skipped (exit 77) without /usr/bin/chromium.
"""

import base64
import json
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

SUNRISE, FIXTURES, SHOTS = sys.argv[1], sys.argv[2], sys.argv[3]
BROWSER = "/usr/bin/chromium"
LOCATIONS = os.path.join(FIXTURES, "places", "locations.xml")
ENV = dict(os.environ, SUNRISE_TEST_CLOCK="2026-06-15T12:00:00Z")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


if not os.access(BROWSER, os.X_OK):
    print("no chromium: skipped")
    sys.exit(77)
os.makedirs(SHOTS, exist_ok=True)
work = tempfile.mkdtemp(prefix="serve-browser-")
town_file = os.path.join(work, "Dataorte")
subprocess.run([SUNRISE, "places", "--save=Reykjavík", "--locations=" + LOCATIONS,
                "--town-file=" + town_file], env=ENV, check=True, capture_output=True)

server = subprocess.Popen([SUNRISE, "serve", "--listen=127.0.0.1:0", "--locations=" + LOCATIONS,
                           "--town-file=" + town_file], stderr=subprocess.PIPE, env=ENV,
                          text=True, cwd=work)
port = int(re.search(r":(\d+)/$", server.stderr.readline().strip()).group(1))
base = "http://127.0.0.1:%d/" % port


class Browser:
    """Chromium with its DevTools protocol on the pipe of fds 3 and 4."""

    def __init__(self):
        self.log = open(os.path.join(work, "browser.log"), "wb")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def pipe_fds():
            # In the browser alone: it reads fd 3 and writes fd 4.
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        arguments = ["timeout", "60", BROWSER, "--headless", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-extensions",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--remote-debugging-pipe", "--hide-scrollbars",
                     "--user-data-dir=" + os.path.join(work, "profile"), "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(3, "--no-sandbox")
        self.process = subprocess.Popen(arguments, pass_fds=(3, 4, to_browser_r, from_browser_w),
                                        preexec_fn=pipe_fds, stdout=self.log,
                                        stderr=self.log)
        for fd in (to_browser_r, from_browser_w):
            os.close(fd)
        self.pending = b""
        self.next_id = 0
        self.events = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = [t for t in targets if t["type"] == "page"][0]
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]
        self.call("Page.enable", session=True)

    def message(self, deadline):
        while b"\0" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_browser], [], [], left)[0]:
                raise TimeoutError("the browser did not answer")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise EOFError("the browser ended")
            self.pending += chunk
        text, self.pending = self.pending.split(b"\0", 1)
        return json.loads(text)

    def call(self, method, session=False, **params):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + 20
        while True:
            answer = self.message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def wait_for(self, event, seconds=20):
        deadline = time.monotonic() + seconds
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == event:
                    del self.events[: i + 1]
                    return e
            self.events.append(self.message(deadline))

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", session=True, expression=expression,
                         returnByValue=True)["result"].get("value")

    def width(self, pixels):
        self.call("Emulation.setDeviceMetricsOverride", session=True, width=pixels,
                  height=900, deviceScaleFactor=1, mobile=pixels < 600)

    def go(self, url):
        self.events.clear()
        self.call("Page.navigate", session=True, url=url)
        self.wait_for("Page.loadEventFired")

    def centre(self, selector):
        root = self.call("DOM.getDocument", session=True)["root"]["nodeId"]
        node = self.call("DOM.querySelector", session=True, nodeId=root,
                         selector=selector)["nodeId"]
        self.call("DOM.scrollIntoViewIfNeeded", session=True, nodeId=node)
        quad = self.call("DOM.getBoxModel", session=True, nodeId=node)["model"]["content"]
        return (quad[0] + quad[4]) / 2, (quad[1] + quad[5]) / 2

    def click(self, selector):
        x, y = self.centre(selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", session=True, type=kind, x=x, y=y,
                      button="left", clickCount=1)

    def key(self, key, code, keycode):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", session=True, type=kind, key=key, code=code,
                      windowsVirtualKeyCode=keycode)

    def type(self, text):
        for c in text:
            self.call("Input.insertText", session=True, text=c)

    def screenshot(self, name):
        data = self.call("Page.captureScreenshot", session=True, format="png",
                         captureBeyondViewport=False)["data"]
        path = os.path.join(SHOTS, name)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def close(self):
        try:
            self.call("Browser.close")
        except (OSError, EOFError, TimeoutError, RuntimeError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


browser = Browser()
try:
    for pixels in (1280, 390):
        browser.width(pixels)
        browser.go(base)
        check(browser.evaluate("document.title").startswith("Sunrise and sunset"),
              "the form's page did not open")
        browser.screenshot("form-%d.png" % pixels)
        # A few letters of the city: the suggestions come from /places.json.
        browser.click("#place")
        browser.type("Adel")
        deadline = time.monotonic() + 5
        suggested = []
        while time.monotonic() < deadline and "Adelaide" not in suggested:
            time.sleep(0.2)
            suggested = browser.evaluate(
                "Array.from(document.querySelectorAll('#cities option')).map(o => o.value)")
        check("Adelaide" in suggested, "no suggestion of Adelaide: %r" % suggested)
        browser.type("aide")
        browser.events.clear()
        browser.click("button[type=submit]")
        browser.wait_for("Page.loadEventFired")
        location = browser.evaluate("location.pathname + location.search")
        # The script leaves the empty fields out of the address.
        check(location.startswith("/sheet.html?place=Adelaide&year=2026&altitude="),
              "landed on %r" % location)
        text = browser.evaluate("document.body.innerText")
        check("Adelaide" in text and re.search(r"\b0?\d:\d\d:\d\d\b", text) is not None,
              "the sheet does not show Adelaide's times")
        check(browser.evaluate("document.querySelectorAll('table.year td').length") >= 365,
              "the sheet's table is not there")
        check(browser.evaluate(
            "Array.from(document.links).some(a => a.href.startsWith('webcal://'))"),
            "no webcal:// link on the sheet")
        browser.screenshot("sheet-%d.png" % pixels)

    # Without scripts: a town of the town file chosen from the list, then the button.
    browser.width(1280)
    browser.call("Emulation.setScriptExecutionDisabled", session=True, value=True)
    browser.go(base)
    browser.click("#saved")
    browser.key("ArrowDown", "ArrowDown", 40)
    browser.key("Enter", "Enter", 13)
    browser.events.clear()
    browser.click("button[type=submit]")
    browser.wait_for("Page.loadEventFired")
    browser.call("Emulation.setScriptExecutionDisabled", session=True, value=False)
    location = browser.evaluate("location.pathname + location.search")
    check(location.startswith("/sheet.html?") and "&saved=%231&" in location,
          "without scripts landed on %r" % location)
    check("REYKJAV" in browser.evaluate("document.body.innerText").upper(),
          "the saved town's sheet is not shown")
finally:
    browser.close()
    server.send_signal(signal.SIGTERM)
    server.wait(timeout=30)

if failures:
    sys.exit("%d failures" % len(failures))
print("the form leads to the sheet; screenshots in " + SHOTS)
