"""The three browser engines the page's users have, each started from
Debian's own packages and driven through Selenium, so that one set of
stories runs in all of them:

- Chromium: Debian's chromium and chromedriver, headless.
- Firefox: Debian's firefox-esr, headless. Debian has no geckodriver, so
  Selenium talks to Firefox's built-in Marionette server directly: the
  W3C WebDriver commands Selenium sends map one to one onto Marionette's
  (which is what geckodriver does over HTTP).
- WebKit, the engine of Safari: Debian's WebKitGTK with its WebKitWebDriver,
  in a virtual X display of its own (Xvfb).

Each engine gives a driver whose window's viewport is the size asked for,
and says how to forget a site's kept design, how to print to PDF and whether
its downloads land in a folder the tests can read.
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import warnings

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Engine:
    name = ""
    # Whether a download (the page's "save design") lands in the folder given.
    downloads = True
    # Whether the engine prints a page to PDF for the tests to read, and
    # whether the PDF's text reads back as the page's.
    prints = True
    pdf_text = True

    def start(self, size, downloads):
        raise NotImplementedError

    def stop(self):
        pass

    def clear_site_data(self, driver, url):
        """Forgets what the site at url keeps in the browser (its design):
        from a document of the site's own that runs no page script."""
        driver.get(url + "icon-128.png")
        driver.execute_script("localStorage.clear()")
        driver.get("about:blank")

    def print_pdf(self, driver):
        """The page printed to PDF, on A4 at the page's own margins."""
        options = PrintOptions()
        options.page_width, options.page_height = 21.0, 29.7
        options.margin_top = options.margin_bottom = options.margin_left = options.margin_right = 0
        options.background = True
        options.shrink_to_fit = False
        return base64.b64decode(driver.print_page(options))

    def fit_viewport(self, driver, size):
        """Makes the page's viewport (innerWidth × innerHeight) the size asked,
        whatever the window's own bars take."""
        driver.set_window_size(*size)
        for _ in range(3):
            inner = driver.execute_script("return [window.innerWidth, window.innerHeight]")
            if tuple(inner) == tuple(size):
                return
            rect = driver.get_window_rect()
            driver.set_window_size(rect["width"] + size[0] - inner[0], rect["height"] + size[1] - inner[1])


class Chromium(Engine):
    name = "chromium"

    def start(self, size, downloads):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         f"--window-size={size[0]},{size[1]}", "--lang=zh-CN"):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                  "download.prompt_for_download": False})
        driver = webdriver.Chrome(service=ChromeService("/usr/bin/chromedriver"), options=options)
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        self.fit_viewport(driver, size)
        return driver

    def clear_site_data(self, driver, url):
        driver.get("about:blank")
        driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                               {"origin": url.rstrip("/"), "storageTypes": "local_storage"})

    def print_pdf(self, driver):
        # The page's own @page size and margins, as a user's print dialog
        # takes them by default.
        pdf = driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})
        return base64.b64decode(pdf["data"])


# ---- Firefox through Marionette ----

# Selenium's commands and the Marionette commands that do the same; the
# parameters' names are the same on both sides, but for a child element's
# search, which names the parent "element".
MARIONETTE = {
    Command.NEW_SESSION: "WebDriver:NewSession",
    # Ends the session and the browser with it (after the session ends,
    # Marionette takes no command to quit).
    Command.QUIT: "Marionette:Quit",
    Command.GET: "WebDriver:Navigate",
    Command.REFRESH: "WebDriver:Refresh",
    Command.GO_BACK: "WebDriver:Back",
    Command.GO_FORWARD: "WebDriver:Forward",
    Command.GET_CURRENT_URL: "WebDriver:GetCurrentURL",
    Command.GET_TITLE: "WebDriver:GetTitle",
    Command.GET_PAGE_SOURCE: "WebDriver:GetPageSource",
    Command.W3C_EXECUTE_SCRIPT: "WebDriver:ExecuteScript",
    Command.W3C_EXECUTE_SCRIPT_ASYNC: "WebDriver:ExecuteAsyncScript",
    Command.SCREENSHOT: "WebDriver:TakeScreenshot",
    Command.ELEMENT_SCREENSHOT: "WebDriver:TakeScreenshot",
    Command.FIND_ELEMENT: "WebDriver:FindElement",
    Command.FIND_ELEMENTS: "WebDriver:FindElements",
    Command.FIND_CHILD_ELEMENT: "WebDriver:FindElement",
    Command.FIND_CHILD_ELEMENTS: "WebDriver:FindElements",
    Command.W3C_GET_ACTIVE_ELEMENT: "WebDriver:GetActiveElement",
    Command.CLICK_ELEMENT: "WebDriver:ElementClick",
    Command.CLEAR_ELEMENT: "WebDriver:ElementClear",
    Command.GET_ELEMENT_TEXT: "WebDriver:GetElementText",
    Command.SEND_KEYS_TO_ELEMENT: "WebDriver:ElementSendKeys",
    Command.GET_ELEMENT_TAG_NAME: "WebDriver:GetElementTagName",
    Command.IS_ELEMENT_SELECTED: "WebDriver:IsElementSelected",
    Command.IS_ELEMENT_ENABLED: "WebDriver:IsElementEnabled",
    Command.GET_ELEMENT_RECT: "WebDriver:GetElementRect",
    Command.GET_ELEMENT_ATTRIBUTE: "WebDriver:GetElementAttribute",
    Command.GET_ELEMENT_PROPERTY: "WebDriver:GetElementProperty",
    Command.GET_ELEMENT_VALUE_OF_CSS_PROPERTY: "WebDriver:GetElementCSSValue",
    Command.W3C_ACTIONS: "WebDriver:PerformActions",
    Command.W3C_CLEAR_ACTIONS: "WebDriver:ReleaseActions",
    Command.SET_WINDOW_RECT: "WebDriver:SetWindowRect",
    Command.GET_WINDOW_RECT: "WebDriver:GetWindowRect",
    Command.W3C_GET_CURRENT_WINDOW_HANDLE: "WebDriver:GetWindowHandle",
    Command.W3C_GET_WINDOW_HANDLES: "WebDriver:GetWindowHandles",
    Command.SET_TIMEOUTS: "WebDriver:SetTimeouts",
    Command.GET_TIMEOUTS: "WebDriver:GetTimeouts",
    Command.PRINT_PAGE: "WebDriver:Print",
}


class Marionette(RemoteConnection):
    """Selenium's connection to a driver, spoken to Firefox's Marionette
    server: each command one length-prefixed JSON packet, [0, id, name,
    parameters], answered by [1, id, error, result]."""

    def __init__(self, port, timeout=120):
        # No HTTP: the base class keeps only its own bookkeeping.
        super().__init__("http://127.0.0.1:0", keep_alive=True, ignore_proxy=True)
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.stream = self.socket.makefile("rb")
        self.sequence = 0
        hello = self.receive()
        if hello.get("applicationType") != "gecko":
            raise RuntimeError(f"no Marionette server on port {port}: {hello}")

    def receive(self):
        length = b""
        while (byte := self.stream.read(1)) != b":":
            if not byte:
                raise ConnectionError("Marionette closed the connection")
            length += byte
        return json.loads(self.stream.read(int(length)))

    def call(self, name, parameters):
        self.sequence += 1
        packet = json.dumps([0, self.sequence, name, parameters]).encode()
        self.socket.sendall(str(len(packet)).encode() + b":" + packet)
        while True:
            kind, sequence, error, result = self.receive()
            if kind == 1 and sequence == self.sequence:
                return error, result

    def execute(self, command, params):
        name = MARIONETTE.get(command)
        if name is None:
            raise NotImplementedError(f"no Marionette command for {command}")
        params = {k: v for k, v in (params or {}).items() if k != "sessionId"}
        if command == Command.NEW_SESSION:
            # Marionette takes the capabilities already matched.
            asked = params.get("capabilities", {})
            params = {"capabilities": {**(asked.get("firstMatch") or [{}])[0], **asked.get("alwaysMatch", {})}}
        elif command in (Command.FIND_CHILD_ELEMENT, Command.FIND_CHILD_ELEMENTS):
            params["element"] = params.pop("id")
        elif command == Command.SCREENSHOT:
            params = {"full": False, "hash": False, "scroll": False}
        elif command == Command.ELEMENT_SCREENSHOT:
            params = {"id": params["id"], "full": False, "hash": False, "scroll": True}
        elif command == Command.SEND_KEYS_TO_ELEMENT:
            params = {"id": params["id"], "text": params.get("text", "".join(params.get("value", [])))}
        error, result = self.call(name, params)
        if error:
            # As a driver answers over HTTP, which Selenium's error handler reads.
            return {"status": 500, "value": json.dumps({"value": error})}
        if isinstance(result, dict) and set(result) == {"value"}:
            return result
        return {"value": result}

    def close(self):
        try:
            self.stream.close()
            self.socket.close()
        except OSError:
            pass


class MarionetteDriver(webdriver.Remote):
    def __init__(self, connection):
        super().__init__(command_executor=connection, options=webdriver.FirefoxOptions(), keep_alive=True)
        # A file is handed to an <input type=file> by its path on this machine.
        self._is_remote = False


# Prefs a test profile sets: no first-run pages, updates or telemetry; the
# page's downloads straight into the folder given; Chinese first.
FIREFOX_PREFS = {
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "browser.download.always_ask_before_handling_new_types": False,
    "browser.download.alwaysOpenPanel": False,
    "browser.download.folderList": 2,
    "browser.download.manager.showWhenStarting": False,
    "browser.download.start_downloads_in_tmp_dir": False,
    "browser.download.useDownloadDir": True,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "extensions.update.enabled": False,
    "intl.accept_languages": "zh-CN",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
}


class Firefox(Engine):
    name = "firefox"
    # Its PDF (cairo's) maps glyphs that Noto CJK shares between Chinese and
    # Japanese to the wrong characters: pdftotext cannot read the words back,
    # though the printed pages look as Chromium's do.
    pdf_text = False

    def start(self, size, downloads):
        self.profile = tempfile.mkdtemp(prefix="coilweb-firefox-")
        port = free_port()
        prefs = {**FIREFOX_PREFS, "marionette.port": port, "browser.download.dir": downloads}
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as user:
            for key, value in prefs.items():
                user.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--headless", "--marionette", "-remote-allow-system-access", "--no-remote",
             "-profile", self.profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.connection = Marionette(port)
            driver = MarionetteDriver(self.connection)
            # The browser's own bars hold its window at 500 px wide at
            # least; hidden, the viewport is the window, as a phone's is.
            driver.execute("SWITCH_TO_CONTEXT_MARIONETTE", {"value": "chrome"})
            driver.execute(Command.W3C_EXECUTE_SCRIPT, {"script": """
                document.documentElement.style.setProperty('min-width', '0px', 'important');
                document.getElementById('navigator-toolbox').style.setProperty('visibility', 'collapse', 'important');
                """, "args": []})
            driver.execute("SWITCH_TO_CONTEXT_MARIONETTE", {"value": "content"})
        except BaseException:
            self.stop()
            raise
        self.fit_viewport(driver, size)
        return driver

    def stop(self):
        connection = getattr(self, "connection", None)
        if connection:
            try:
                connection.call("Marionette:Quit", {})
            except (OSError, ConnectionError, ValueError):
                pass
            connection.close()
            self.connection = None
        process = getattr(self, "process", None)
        if process:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            self.process = None
        if getattr(self, "profile", None):
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None


MARIONETTE["SWITCH_TO_CONTEXT_MARIONETTE"] = "Marionette:SetContext"


# ---- WebKit ----


class Xvfb:
    """A virtual X display of its own, for a browser that needs one."""

    def __init__(self, width=1280, height=1024):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as said:
            number = said.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class WebKit(Engine):
    name = "webkit"
    # WebKitWebDriver has no command to print a page.
    prints = False

    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def start(self, size, downloads):
        self.xvfb = Xvfb()
        # A home of its own: the browser's data (the site's storage, its
        # service worker and caches) new for each run, and the downloads,
        # which go to the user's download folder, in the folder given.
        self.home = tempfile.mkdtemp(prefix="coilweb-webkit-")
        with open(os.path.join(self.home, "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
            dirs.write(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
        environment = {"DISPLAY": self.xvfb.display, "XDG_CONFIG_HOME": self.home,
                       "XDG_DATA_HOME": os.path.join(self.home, "data"),
                       "XDG_CACHE_HOME": os.path.join(self.home, "cache")}
        previous = {key: os.environ.get(key) for key in environment}
        os.environ.update(environment)
        try:
            options = WebKitOptions()
            options.binary_location = self.MINIBROWSER
            options.add_argument("--automation")
            # A full-screen window has no header bar, whose buttons and
            # address field would hold it at 447 px wide at least; with no
            # window manager on the display, the window keeps the size the
            # driver sets.
            options.add_argument("--full-screen")
            with warnings.catch_warnings():
                # Selenium's own WebKitGTK class still hands its options on in
                # a form it calls deprecated.
                warnings.simplefilter("ignore", DeprecationWarning)
                driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options,
                                             keep_alive=True)
        except BaseException:
            self.stop()
            raise
        finally:
            for key, value in previous.items():
                if value is None:
                    os.environ.pop(key, None)
                else:
                    os.environ[key] = value
        self.fit_viewport(driver, size)
        return driver

    def stop(self):
        if getattr(self, "xvfb", None):
            self.xvfb.stop()
            self.xvfb = None
        if getattr(self, "home", None):
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit)}
