"""A small client of Chromium's DevTools protocol over its websocket, on Python's standard library.

Starts Debian's chromium headless with a profile folder of its own, connects to its page, and sends
commands and collects events. Only what the browser tests of the web build need: no dependencies.
"""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse
import urllib.request


class WebSocket:
    """A websocket client (RFC 6455) for one local connection: text frames out, text frames in."""

    def __init__(self, url, timeout=60.0):
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                   "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection during the handshake")
            answer += chunk
        head, self.buffer = answer.split(b"\r\n\r\n", 1)
        self.partial = b""  # a message that came in several frames, until its last
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError("the browser refused the websocket: " + head.decode(errors="replace"))

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack("!H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", length)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def _take_frame(self):
        """One whole frame from what has arrived, or None: a frame is never taken in part."""
        data = self.buffer
        if len(data) < 2:
            return None
        first, second = data[0], data[1]
        length, at = second & 0x7F, 2
        if length == 126:
            if len(data) < 4:
                return None
            length, at = struct.unpack("!H", data[2:4])[0], 4
        elif length == 127:
            if len(data) < 10:
                return None
            length, at = struct.unpack("!Q", data[2:10])[0], 10
        mask = None
        if second & 0x80:
            mask, at = data[at:at + 4], at + 4
        if len(data) < at + length:
            return None
        payload = data[at:at + length]
        self.buffer = data[at + length:]
        if mask:
            payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        return first & 0x0F, bool(first & 0x80), payload

    def receive(self, timeout=None):
        """The next whole text message; None when none came within timeout seconds."""
        deadline = None if timeout is None else time.monotonic() + timeout
        while True:
            frame = self._take_frame()
            if frame is None:
                left = None if deadline is None else deadline - time.monotonic()
                if left is not None and left <= 0:
                    return None
                self.sock.settimeout(left)
                try:
                    chunk = self.sock.recv(1 << 20)
                except socket.timeout:
                    return None
                if not chunk:
                    raise ConnectionError("the browser closed the connection")
                self.buffer += chunk
                continue
            opcode, final, payload = frame
            if opcode == 0x8:
                raise ConnectionError("the browser closed the websocket")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
            elif opcode in (0x0, 0x1, 0x2):
                self.partial += payload
                if final:
                    message, self.partial = self.partial, b""
                    return message.decode()

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self.sock.close()


class DevToolsError(RuntimeError):
    pass


class Browser:
    """Debian's chromium, headless, on a profile of its own that lives as long as this object."""

    def __init__(self, width, height, scale=1.0, mobile=False):
        executable = shutil.which("chromium")
        if not executable:
            raise DevToolsError("chromium is missing; run scripts/install-deps --web")
        self.profile = tempfile.mkdtemp(prefix="hangar24-chromium-")
        arguments = [
            executable, "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            # WebGL 2 on the software renderer: there is no GPU on a build server.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            f"--window-size={width},{height}", "about:blank",
        ]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # chromium's sandbox refuses to run as root
        self.log_path = os.path.join(self.profile, "chromium.log")
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen(arguments, stdout=self.log, stderr=subprocess.STDOUT)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise DevToolsError("chromium did not start its DevTools endpoint")
            time.sleep(0.05)
        port = open(port_file).read().split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.page = Page(WebSocket(pages[0]["webSocketDebuggerUrl"]))
        self.page.call("Inspector.enable")
        self.page.call("Page.enable")
        self.page.call("Runtime.enable")
        self.page.call("Log.enable")
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=scale, mobile=mobile,
                       screenOrientation={"type": "landscapePrimary" if width >= height else "portraitPrimary",
                                          "angle": 90 if width >= height else 0})
        if mobile:
            self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def log_tail(self, lines=30):
        """The browser's own last lines (its crashes and GPU faults say why there)."""
        self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read().splitlines()[-lines:]

    def close(self):
        if getattr(self, "page", None):
            self.page.ws.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One page's session: commands answered in order, events kept, console errors gathered."""

    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0
        self.console = []  # (level, text) of every console line and uncaught exception
        self.loaded = False

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console.append(("error", "uncaught: " + text))
        elif method == "Log.entryAdded":
            entry = params["entry"]
            self.console.append((entry["level"], f"{entry.get('source')}: {entry['text']} {entry.get('url', '')}"))
        elif method == "Page.loadEventFired":
            self.loaded = True
        elif method == "Inspector.targetCrashed":
            self.console.append(("error", "the page's renderer crashed"))

    def errors(self):
        return [text for level, text in self.console if level in ("error", "assert")]

    def call(self, method, timeout=120.0, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            raw = self.ws.receive(timeout=max(0.01, left))
            if raw is None:
                raise DevToolsError(f"{method}: no answer within {timeout} s")
            message = json.loads(raw)
            if message.get("id") == mine:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self._note(message)

    def stack(self, within=90.0):
        """Where the page's thread is now (function names), for a run that stopped answering.

        The debugger is switched on only now (it slows the game's compiled code while it is on), and a
        busy page may take a while to pause after that."""
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": "Debugger.enable", "params": {}}))
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": "Debugger.pause", "params": {}}))
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            raw = self.ws.receive(timeout=max(0.01, deadline - time.monotonic()))
            if raw and '"Debugger.paused"' in raw:
                return [f["functionName"] or "?" for f in json.loads(raw)["params"]["callFrames"]]
        return ["(the page's thread did not pause)"]

    def pump(self, seconds):
        """Takes in the events of the next seconds."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            raw = self.ws.receive(timeout=max(0.01, deadline - time.monotonic()))
            if raw is not None:
                self._note(json.loads(raw))

    def evaluate(self, expression, await_promise=False, timeout=120.0):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise DevToolsError(f"{expression}: " + details.get("exception", {}).get("description", details["text"]))
        return result["result"].get("value")

    def navigate(self, url, timeout=60.0):
        self.loaded = False
        self.call("Page.navigate", url=url)
        deadline = time.monotonic() + timeout
        while not self.loaded:
            if time.monotonic() > deadline:
                raise DevToolsError(f"{url} did not load within {timeout} s")
            self.pump(0.1)

    def reload(self, timeout=60.0):
        self.loaded = False
        self.call("Page.reload", ignoreCache=False)
        deadline = time.monotonic() + timeout
        while not self.loaded:
            if time.monotonic() > deadline:
                raise DevToolsError(f"the page did not load again within {timeout} s")
            self.pump(0.1)

    def tap(self, x, y):
        """A finger down and up at CSS pixels (x, y), as a touch screen sends it."""
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 0}
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.pump(0.15)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path
