#!/usr/bin/env python3
"""The browser build played in a real browser: Debian's chromium, headless, on a phone's screen.

Builds build/web (unless --no-build), serves it on 127.0.0.1 and plays it as a new player would, with
touches on an 844 x 390 screen at three device pixels a point: the page loads, the splash is tapped,
the first day's reward is claimed, level 0 is started with the starter plane and flown by the
autopilot to its complete panel, a reload of the page finds the coins kept in the browser's store,
remote values given by address arrive through the browser's fetch, a phone turned upright is asked to
turn, a scenario script plays in the page to its exit code, and a store the browser gives back damaged
starts the game fresh with the damaged file kept aside.
Screenshots of the hangar, the flight and the complete panel are written to --out and checked for a
drawn frame. Any console error, uncaught exception or failed load fails the run.

Where the game's buttons are is asked of the game itself (its probe answers "press TARGET" in the
scenario language's words); every press is a real touch through the browser.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png_check  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT, SCALE = 844, 390, 3
REMOTE_VALUES = f"browser-test-remote-values-{os.getpid()}.json"  # served beside the page while the test runs
STORE = "/home/web_user/.local/share/hangar24"  # the settings folder, kept in IndexedDB under its path
# The settings file and its write-ahead log (where the latest commits are until they are copied into
# the file) are both given back damaged: either alone still holds the player's progress.
DAMAGE_THE_STORE = """new Promise((done, fail) => {
  const open = indexedDB.open("%(store)s");
  open.onerror = () => fail(String(open.error));
  open.onsuccess = () => {
    const db = open.result, tx = db.transaction(["FILE_DATA"], "readwrite"), files = tx.objectStore("FILE_DATA");
    let damaged = 0;
    for (const key of ["%(store)s/prefs.sqlite", "%(store)s/prefs.sqlite-wal"]) {
      const get = files.get(key);
      get.onsuccess = () => {
        if (!get.result) return;
        get.result.contents = new TextEncoder().encode("not a settings file ".repeat(300));
        files.put(get.result, key);
        damaged++;
      };
    }
    tx.oncomplete = () => { db.close(); damaged ? done(damaged) : fail("the browser's store holds no settings file"); };
    tx.onerror = () => fail(String(tx.error));
  };
})""" % {"store": STORE}


class Failure(Exception):
    pass


class Player:
    """Acts on the game in the page through touches, and asks the game what it shows."""

    def __init__(self, page):
        self.page = page

    def probe(self, request):
        answer = self.page.evaluate(
            f"Module.ccall ? JSON.parse(Module.ccall('hangar24_probe', 'string', ['string'], [{request!r}])) : null")
        if answer is None:
            raise Failure("the game's probe is not there yet")
        if "error" in answer:
            raise Failure(f"the probe refused '{request}': {answer['error']}")
        return answer

    def holds(self, condition):
        return self.probe("expect " + condition)

    def wait_until(self, condition, within):
        deadline = time.monotonic() + within
        while True:
            answer = self.holds(condition)
            if answer["held"]:
                print(f"ok  wait until {condition}", flush=True)
                return
            if time.monotonic() > deadline:
                raise Failure(f"waited {within} s for '{condition}'; seen: {answer['seen']}")
            self.page.pump(0.2)

    def expect(self, condition):
        answer = self.holds(condition)
        if not answer["held"]:
            raise Failure(f"expected '{condition}'; seen: {answer['seen']}")
        print(f"ok  expect {condition}", flush=True)

    def stored_int(self, key):
        """A stored whole number, read as the game tells what it has stored."""
        seen = self.holds(f"pref {key} -2147483648")["seen"]  # "the stored Cash is 7300 (int)"
        match = re.search(r" is (-?\d+) \(int\)", seen)
        if not match:
            raise Failure(f"no whole number is stored as {key}: {seen}")
        return int(match.group(1))

    def press(self, target):
        where = self.probe("press " + target)
        if "why" in where:
            raise Failure(f"can't press {target}: {where['why']}")
        # The game counts the canvas's pixels; a touch is given in the page's CSS pixels.
        css_width, css_height = self.page.evaluate("[Module.canvas.clientWidth, Module.canvas.clientHeight]")
        x = where["x"] * css_width / where["width"]
        y = where["y"] * css_height / where["height"]
        self.page.tap(x, y)
        self.page.pump(0.3)
        print(f"ok  press {target} (a touch at {x:.0f}, {y:.0f})", flush=True)

    def screenshot(self, out, name):
        path = self.page.screenshot(os.path.join(out, name))
        # A small copy is decoded to tell a drawn frame from an empty or flat canvas.
        small = os.path.join(out, "check-" + name)
        data = self.page.call("Page.captureScreenshot", format="png",
                              clip={"x": 0, "y": 0, "width": WIDTH, "height": HEIGHT, "scale": 0.25})["data"]
        with open(small, "wb") as f:
            import base64
            f.write(base64.b64decode(data))
        colours = png_check.distinct_colours(small)
        os.remove(small)
        if colours < 50:
            raise Failure(f"{path} shows {colours} colours: nothing was drawn")
        print(f"ok  screenshot {path} ({colours} colours in a quarter-size copy)", flush=True)


def turn(page, width, height):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=SCALE,
              mobile=True, screenOrientation={"type": "landscapePrimary" if width > height else "portraitPrimary",
                                              "angle": 90 if width > height else 0})
    page.pump(1.0)


def wait_for_first_frame(page, within=60):
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        at = page.evaluate("typeof Module === 'object' ? Module.firstFrameAt : undefined")
        if at is not None:
            return at
        page.pump(0.1)
    raise Failure(f"no frame was drawn within {within} s of the page's load")


def play(page, base, out):
    player = Player(page)
    # The autopilot waits, kept across scenes, for the flight the menu starts.
    page.navigate(base + "?offline=1&autopilot=1&scene=Splash")
    at = wait_for_first_frame(page)
    print(f"ok  the page drew its first frame {at / 1000:.2f} s after it was asked for", flush=True)
    if not page.evaluate("crossOriginIsolated"):
        raise Failure("the page is not cross-origin isolated")
    renderer = page.evaluate(
        "(() => { const gl = document.createElement('canvas').getContext('webgl2');"
        " return gl ? gl.getParameter(gl.VERSION) : 'no WebGL 2'; })()")
    print(f"ok  {renderer}", flush=True)

    # The splash, the hangar and the first day's reward.
    player.wait_until("shown SplashManager.TapButton", 30)
    sound = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'no sound'"
    if page.evaluate(sound) == "running":
        raise Failure("the sound started before any touch, which a phone's browser would not allow")
    player.press("SplashManager.TapButton")
    if page.evaluate(sound) != "running":
        raise Failure(f"the sound did not start on the first touch: {page.evaluate(sound)}")
    print("ok  the sound started on the first touch", flush=True)
    player.wait_until("scene Garage", 30)
    player.expect('text MenuManager.coinText[0] "0"')
    player.wait_until("shown MenuManager.dailyRewardPanel", 15)
    player.press("DailyRewardPanel/Backdrop/Card/ClaimButton")
    player.expect("pref Cash 5000")
    player.expect('text PopUpPanel/Card/Message "YOU HAVE BEEN REWARDED 5000 COINS"')
    player.press("PopUpPanel/Card/CloseButtonDailyReward")
    player.wait_until("hidden PopUpPanel", 10)
    player.wait_until('text MenuManager.coinText[0] "5000"', 5)
    player.screenshot(out, "hangar.png")

    # Level 0 with the starter plane, flown by the autopilot to its end.
    player.press('"PLAY"')
    player.wait_until("shown MenuManager.levelSelectionPanel", 15)
    player.press("MenuManager.levels[0].levelButton")
    player.press('"SELECT PLANE"')
    player.wait_until("shown MenuManager.planeSelectionPanel", 15)
    player.press("MenuManager.planesButton[0].planeButton")
    player.expect("pref PlaneSelected 0")
    player.wait_until("shown MenuManager.startGameButton", 5)
    player.press("MenuManager.startGameButton")
    player.wait_until("scene MainGame", 60)
    page.pump(12)
    player.screenshot(out, "flight.png")
    player.wait_until("shown PanelsCanvas/LevelCompletePanel", 900)
    player.expect("pref LevelLocked 1")
    player.screenshot(out, "complete.png")
    cash = player.stored_int("Cash")
    if cash <= 5000:
        raise Failure(f"level 0 paid nothing: {cash} coins after it")
    print(f"ok  level 0 paid its reward: {cash} coins", flush=True)

    # The coins are in the browser's store once the last copy is done; a reload reads them back.
    deadline = time.monotonic() + 30
    while not page.evaluate("Module.storeIdle() && Module.storeCopies > 0"):
        if time.monotonic() > deadline:
            raise Failure("the browser's store was still being written 30 s after the level ended")
        page.pump(0.2)
    page.reload()
    wait_for_first_frame(page)
    player.wait_until("shown SplashManager.TapButton", 30)
    player.expect(f"pref Cash {cash}")
    player.press("SplashManager.TapButton")
    player.wait_until("scene Garage", 30)
    player.wait_until(f'text MenuManager.coinText[0] "{cash}"', 10)
    player.expect("pref LevelLocked 1")

    # Remote values from an address come through the browser's own fetch, and are kept.
    page.navigate(base + "?ads=nofill&remote-config=" + base + REMOTE_VALUES)
    wait_for_first_frame(page)
    player.wait_until("pref banner_left_id fetched-by-the-browser", 30)
    player.expect(f"pref Cash {cash}")

    # A phone held upright is asked to turn; turned back, the game fills the screen again.
    turn(page, HEIGHT, WIDTH)
    if page.evaluate("getComputedStyle(document.getElementById('turn')).display") == "none":
        raise Failure("a phone held upright is not asked to turn")
    turn(page, WIDTH, HEIGHT)
    if page.evaluate("getComputedStyle(document.getElementById('turn')).display") != "none":
        raise Failure("the hint to turn the phone stays on a landscape screen")
    size = page.evaluate("[Module.canvas.width, Module.canvas.height]")
    if size != [WIDTH * SCALE, HEIGHT * SCALE]:
        raise Failure(f"turned back to landscape, the canvas draws {size[0]} x {size[1]} pixels")
    print("ok  asked to turn when upright; turned back, the canvas fills the screen again", flush=True)

    # The scenario runner plays a script in the page (headless, as fast as it goes) to its exit code.
    page.navigate(base + "?scenario=/scenarios/pause_resume.txt", timeout=300)
    deadline = time.monotonic() + 300
    while (code := page.evaluate("typeof Module === 'object' ? Module.exitCode : undefined", timeout=300)) is None:
        if time.monotonic() > deadline:
            raise Failure("the scenario did not end within 300 s")
        page.pump(0.2)
    if code != 0:
        raise Failure(f"the scenario pause_resume.txt ended with exit code {code}")
    print("ok  the scenario pause_resume.txt played in the page, exit code 0", flush=True)

    # A store the browser gives back damaged starts the game fresh, the damaged file kept aside.
    page.navigate(base + REMOTE_VALUES)  # a page of the same origin, without the game
    page.evaluate(DAMAGE_THE_STORE, await_promise=True)
    page.navigate(base + "?offline=1&scene=Garage")
    wait_for_first_frame(page)
    player.wait_until('text MenuManager.coinText[0] "0"', 15)
    kept = page.evaluate(f"FS.readdir('{STORE}').filter(name => name.startsWith('prefs.sqlite.damaged-'))")
    if not kept:
        raise Failure("the damaged store was not kept aside")
    if not any("damaged" in text and kept[0] in text for _, text in page.console):
        raise Failure(f"the game did not say that the stored settings were damaged and kept as {kept[0]}")
    print(f"ok  a damaged store starts fresh, kept aside as {kept[0]}", flush=True)


def main():
    parser = argparse.ArgumentParser(description="plays the browser build in headless chromium")
    parser.add_argument("--no-build", action="store_true", help="serve build/web as it is")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"), help="where screenshots go")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    if not options.no_build:
        subprocess.run([os.path.join(ROOT, "scripts", "build-web")], check=True)
    values = json.load(open(os.path.join(ROOT, "content", "data", "remote_config.json")))
    values["banner_left_id"] = "fetched-by-the-browser"
    values_path = os.path.join(ROOT, "build", "web", REMOTE_VALUES)
    with open(values_path, "w") as f:
        json.dump(values, f)
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"), "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        base = server.stdout.readline().split()[-1]
        browser = devtools.Browser(WIDTH, HEIGHT, SCALE, mobile=True)
        play(browser.page, base, options.out)
        errors = browser.page.errors()
        if errors:
            raise Failure("the console has errors:\n  " + "\n  ".join(errors))
        print("PASS: played in chromium, no console errors", flush=True)
        return 0
    except (Failure, devtools.DevToolsError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        if browser:
            for level, text in browser.page.console[-40:]:
                print(f"  console {level}: {text}", file=sys.stderr)
            if "no answer" in str(failure):
                print("  the page's thread is in:\n    " + "\n    ".join(browser.page.stack()[:30]), file=sys.stderr)
                print("  chromium's last lines:\n    " + "\n    ".join(browser.log_tail()), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        os.remove(values_path)


if __name__ == "__main__":
    sys.exit(main())
