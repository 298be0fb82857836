"""The web edition, as built by tools/web.sh into build-web/.

Under Node: the WebAssembly command line answers the recorded sweep byte for
byte as the native one did, and the number tests pass there. In each of the
three engines the page's users have (Chromium, Firefox and WebKit, as
tests/web/engines.py starts them from Debian's packages), driven by
Selenium: real clicks and typing walk the
README's design to the drawing at a phone's and a desktop's size, open the
analysis and change the construction, save and reopen a design file, meet
bad input with the desktop's message and nothing changed, and load again
with the server stopped. What a builder found on a phone and a desktop: a
bad value's message right under its field, which is marked; the printed
list and drawing with their texts in place; the drawing's dimensions as
targets for a finger; the start button while the module loads; every
text's contrast; the capacitor kinds where the instruction says.

Run by tools/web.sh test; prints only unittest's summary when all is well.
"""

import functools
import http.server
import json
import pathlib
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from engines import Chromium, Firefox, WebKit

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = ROOT / "build-web"
SITE = BUILD / "site"
DATA = ROOT / "tests" / "data"
NODE = ["node", "--no-experimental-fetch"]

# The README's design and what the command line answers for it.
README_DESIGN = {
    "secondary": {"diameter": 10, "height": 50, "wire": 2},
    "top_load": {"shape": "sphere", "diameter": 30},
    "bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
}


def run_cli(*args, stdin=""):
    return subprocess.run(
        NODE + [str(BUILD / "coilwizard" / "coilwizard-cli.js"), *args],
        input=stdin.encode(),
        capture_output=True,
        timeout=600,
    )


@functools.lru_cache(maxsize=None)
def readme_result():
    ran = run_cli(stdin=json.dumps(README_DESIGN))
    return json.loads(ran.stdout)


@functools.lru_cache(maxsize=None)
def readme_view():
    """The analysis's view of the README's design with the field figures, as
    the command line writes it."""
    ran = run_cli("--field", stdin=json.dumps(README_DESIGN))
    return json.loads(ran.stdout)["analysis"]["view"]


# The assistant's inputs as it opens on a new design: an ordinary neon-sign
# supply and the induction-cooker capacitors, every wire and former.
ASSISTANT_INPUTS = {"bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200",
                             "cap_capacitance": "270000", "kind": 4}}


@functools.lru_cache(maxsize=None)
def native_suggestions():
    """What the native command line proposes for ASSISTANT_INPUTS: the
    answer as JSON, and as the dialog's words."""
    native = ROOT / "build" / "coilwizard-cli"
    asked = json.dumps(ASSISTANT_INPUTS).encode()
    answer = subprocess.run([str(native), "--suggest"], input=asked, capture_output=True, timeout=600, check=True)
    words = subprocess.run([str(native), "--suggest", "--text"], input=asked, capture_output=True, timeout=600,
                           check=True)
    return json.loads(answer.stdout), words.stdout.decode()


@functools.lru_cache(maxsize=None)
def texts():
    """texts.js's `desktop` and `page` texts, as the page has them."""
    script = ("import('" + (ROOT / "web" / "site" / "texts.js").as_uri() + "')"
              ".then(m => console.log(JSON.stringify({desktop: m.desktop, page: m.page})))")
    ran = subprocess.run(["node", "--input-type=module", "-e", script], capture_output=True, timeout=60, check=True)
    return json.loads(ran.stdout)


# The third step's instruction once the kinds can be chosen, as the window
# has it (design/steps/bank.h).
CHOOSE_KIND = "在右侧选择你要使用的电容器类型"

# Every text the page shows, with the colour it is written in, what it lies
# on and their contrast as WCAG 2 reckons it. A text of a disabled control is
# left out, as WCAG leaves it out; a text over a picture, with no colour of
# its own beneath it, counts as no contrast at all.
CONTRAST = """
const parse = (c) => {
  const m = c.match(/rgba?\\(([^)]+)\\)/);
  if (!m) return null;
  const p = m[1].split(/[ ,\\/]+/).filter(Boolean).map(Number);
  return [p[0], p[1], p[2], p.length > 3 ? p[3] : 1];
};
const over = (top, under) => top.slice(0, 3).map((v, i) => v * top[3] + under[i] * (1 - top[3])).concat(1);
const linear = (v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
const luminance = (c) => 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
const ratio = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (light + 0.05) / (dark + 0.05);
};
// The colour under an element: its own and its ancestors' backgrounds, down
// to the first opaque one; null where a picture lies under it first.
function background(element) {
  const layers = [];
  for (let e = element; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    const colour = parse(style.backgroundColor);
    if (colour && colour[3] >= 1) { layers.push(colour); break; }
    if (style.backgroundImage !== "none") return null;
    if (colour && colour[3] > 0) layers.push(colour);
  }
  let under = [255, 255, 255, 1];
  for (const layer of layers.reverse()) under = over(layer, under);
  return under;
}
const found = [];
for (const element of document.querySelectorAll("body *")) {
  if (!element.checkVisibility({ opacityProperty: true, visibilityProperty: true })) continue;
  if (element.closest(":disabled, fieldset:disabled")) continue;
  const field = ["INPUT", "TEXTAREA", "SELECT"].includes(element.tagName)
    && !["radio", "checkbox", "file"].includes(element.type) && element.value;
  // An empty field's placeholder is text too.
  const placeholder = ["INPUT", "TEXTAREA"].includes(element.tagName) && !element.value && element.placeholder;
  const own = [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
  if (!own && !field && !placeholder) continue;
  const box = element.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) continue;
  const inSvg = element instanceof SVGElement;
  const style = getComputedStyle(element, placeholder ? "::placeholder" : null);
  const under = background(inSvg ? element.ownerSVGElement.parentElement : element);
  const text = (field ? element.value : placeholder || element.textContent).trim().slice(0, 40);
  if (!under) { found.push([text, 0]); continue; }
  let ink = parse(inSvg ? style.fill : style.color);
  if (!ink) continue;
  let opacity = 1;
  for (let e = element; e; e = e.parentElement) opacity *= Number(getComputedStyle(e).opacity);
  ink = over([...over(ink, under).slice(0, 3), opacity], under);
  found.push([text, ratio(ink, under)]);
}
return found;
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".js": "text/javascript",
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Slow(Quiet):
    """Answers for the module's WebAssembly only after a while, as a slow
    phone's network and compilation would."""

    delay = 4

    def do_GET(self):
        if self.path.split("?")[0].endswith("/coilweb.wasm"):
            time.sleep(self.delay)
        try:
            super().do_GET()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page went away while it waited


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that went on before its answer came (a favicon, a page
        # left) is no fault of the site's.
        pass


class Server:
    """The site from a plain static server on a free port."""

    def __init__(self, handler_class=Quiet):
        handler = functools.partial(handler_class, directory=str(SITE))
        self.httpd = QuietServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class LibraryUnderNode(unittest.TestCase):
    def test_sweep_answers_as_the_native_command_line_recorded(self):
        ran = run_cli("--jsonl", str(DATA / "sweep_designs.jsonl"))
        self.assertEqual(ran.returncode, 0, ran.stderr.decode())
        recorded = (DATA / "sweep_results.jsonl").read_bytes().splitlines()
        got = ran.stdout.splitlines()
        self.assertEqual(len(got), len(recorded))
        for line, (a, b) in enumerate(zip(got, recorded), 1):
            self.assertEqual(a, b, f"design {line}")

    def test_field_figures_as_the_native_command_line_gives_them(self):
        # The field model's figures of a few dozen designs, and of toroids and
        # spheres of the construction, byte for byte as the native build
        # (tools/test.sh has made it by now) writes them: Eigen runs its SSE2
        # code in both, blocked alike, and the field model's logarithms and
        # trigonometry are its own.
        native = ROOT / "build" / "coilwizard-cli"
        if not native.exists():
            self.skipTest("no native build in build/")
        lines = (DATA / "sweep_designs.jsonl").read_text(encoding="utf-8").splitlines()[:40]
        for major, minor, gap, primary, base in ((40, 10, 5, 0, 50), (60, 15, 0, -5, 80), (25, 5, 1, -1, 30)):
            for top_load in ({"shape": "toroid", "major_diameter": major, "minor_diameter": minor},
                             {"shape": "sphere", "diameter": major / 2}):
                lines.append(json.dumps({**README_DESIGN, "construction": {
                    "base_height": base, "top_load": top_load, "top_load_gap": gap, "primary_height": primary}}))
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", encoding="utf-8") as designs:
            designs.write("\n".join(lines) + "\n")
            designs.flush()
            wasm = run_cli("--field", "--jsonl", designs.name)
            ours = subprocess.run([str(native), "--field", "--jsonl", designs.name], capture_output=True, timeout=600)
        self.assertEqual(wasm.returncode, 0, wasm.stderr.decode())
        self.assertEqual(ours.returncode, 0, ours.stderr.decode())
        got, expected = wasm.stdout.splitlines(), ours.stdout.splitlines()
        self.assertEqual(len(got), len(lines))
        for line, (a, b) in enumerate(zip(got, expected, strict=True), 1):
            self.assertEqual(a, b, f"design {line}")
        self.assertEqual(sum(b'"field"' in a for a in got), 40)

    def test_number_tests_pass(self):
        ran = subprocess.run(NODE + [str(BUILD / "web_tests.js"), "--gtest_brief=1"], capture_output=True,
                             timeout=1200)
        self.assertEqual(ran.returncode, 0, ran.stdout.decode()[-4000:] + ran.stderr.decode()[-2000:])


class Site(unittest.TestCase):
    def test_manifest_icons_are_in_the_site_at_their_sizes(self):
        # An installed app takes its icon from the manifest: each named file
        # is in the site as a PNG of the size the manifest says, and one is
        # 512 px, as browsers want for a splash screen.
        manifest = json.loads((SITE / "manifest.webmanifest").read_text(encoding="utf-8"))
        sizes = []
        for icon in manifest["icons"]:
            png = (SITE / icon["src"]).read_bytes()
            self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n", icon["src"])
            width, height = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
            self.assertEqual(icon["sizes"], f"{width}x{height}", icon["src"])
            sizes.append(width)
        self.assertIn(512, sizes)

    def test_every_file_of_the_site_is_kept_offline_and_every_module_is_there(self):
        # The service worker keeps every file of the site, and nothing the
        # site does not have; each module the page or its worker imports is
        # one of them, so that the page opens without a network.
        sw = (SITE / "sw.js").read_text(encoding="utf-8")
        listed = json.loads("[" + re.search(r"const kFiles = \[(.*)\];", sw).group(1) + "]")
        files = sorted(str(p.relative_to(SITE)) for p in SITE.rglob("*") if p.is_file() and p.name != "sw.js")
        self.assertEqual(listed, ["./"] + ["./" + f for f in files])
        for source in (ROOT / "web" / "site").glob("*"):
            self.assertIn(source.name, files + ["sw.js"], source)
        for module in SITE.glob("*.js"):
            text = module.read_text(encoding="utf-8")
            for imported in re.findall(r'(?:from|import\()\s*"\./([^"]+)"', text):
                self.assertIn(imported, files, f"{module.name} imports {imported}")
        self.assertIn('<script type="module" src="app.js">', (SITE / "index.html").read_text(encoding="utf-8"))


class Texts(unittest.TestCase):
    def test_every_window_text_is_the_desktops(self):
        script = ("import('" + (ROOT / "web" / "site" / "texts.js").as_uri() + "')"
                  ".then(m => console.log(JSON.stringify(m.desktop)))")
        ran = subprocess.run(["node", "--input-type=module", "-e", script], capture_output=True, timeout=60)
        desktop = json.loads(ran.stdout)
        # The desktop's texts: its windows, and the design files and sheet
        # on disk beneath them.
        sources = ""
        for folder in ("windows", "files", "pdf"):
            for path in sorted((ROOT / folder).glob("*.[ch]*")):
                sources += path.read_text(encoding="utf-8")
        # Adjacent literals are one text.
        sources = re.sub(r'"\s*\n\s*"', "", sources)

        def leaves(value):
            if isinstance(value, dict):
                for item in value.values():
                    yield from leaves(item)
            elif isinstance(value, list):
                for item in value:
                    yield from leaves(item)
            else:
                yield value

        for text in leaves(desktop):
            self.assertIn('"' + text + '"', sources)


class Page(unittest.TestCase):
    SIZE = (1280, 900)
    ENGINE = Chromium

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.downloads = tempfile.mkdtemp(prefix="coilweb-")
        cls.engine = cls.ENGINE()
        cls.driver = cls.engine.start(cls.SIZE, cls.downloads)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.engine.stop()
            cls.server.stop()
            shutil.rmtree(cls.downloads, ignore_errors=True)

    # ---- helpers ----

    def open_page(self, fresh=True):
        if fresh:
            # No design kept from an earlier story.
            self.engine.clear_site_data(self.driver, self.server.url)
        # The size asked, whatever bars the browser has shown meanwhile
        # (WebKit's MiniBrowser shows its downloads under the page).
        self.engine.fit_viewport(self.driver, self.SIZE)
        self.driver.get(self.server.url)
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return document.body.dataset.ready === '1'"))

    def reload(self):
        """The page loaded again, as the browser's reload button does it
        (Firefox's WebDriver reload goes past the service worker, which a
        user's does not)."""
        self.driver.execute_script("window.coilwebBeforeReload = true; location.reload()")
        WebDriverWait(self.driver, 30, ignored_exceptions=(WebDriverException,)).until(
            lambda d: d.execute_script("return !window.coilwebBeforeReload && document.readyState !== 'loading'"))

    def wait_for_text(self, element_id, text):
        """Waits until the element shows the text, then says what it shows."""
        try:
            WebDriverWait(self.driver, 30).until(lambda d: self.el(element_id).text == text)
        except TimeoutException:
            pass
        self.assertEqual(self.el(element_id).text, text)

    def enabled(self, element):
        """Whether a control takes input, as the page has it: WebKit's driver
        leaves out a disabled fieldset around it."""
        return self.driver.execute_script("return !arguments[0].matches(':disabled')", element)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def value(self, element_id):
        return self.el(element_id).get_property("value")

    def field(self, name):
        """What a field shows: a text field's value, or a drawing dimension's text."""
        found = self.driver.find_elements(By.CSS_SELECTOR, f'[data-field="{name}"]')
        if found:
            return found[0].get_property("value")
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-dimension="{name}"] text').get_attribute(
            "textContent")

    def click(self, element_id):
        element = self.el(element_id)
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        element.click()

    def type_into(self, element_id, text, clear=True):
        element = self.el(element_id)
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        element.click()
        if clear:
            element.clear()
            # clear() sends no input event; the model hears of it by a key.
            element.send_keys(" ")
            element.send_keys(Keys.BACK_SPACE)
        # WebKit's driver refuses to send no keys at all.
        if text:
            element.send_keys(text)

    def dialog(self):
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return document.getElementById('problem').open"))
        return self.el("problem-title").text, self.el("problem-text").text

    def close_dialog(self):
        self.click("problem-ok")
        WebDriverWait(self.driver, 10).until(
            lambda d: not d.execute_script("return document.getElementById('problem').open"))

    def walk_to_sheet(self):
        self.type_into("DD", "10")
        self.type_into("HH", "50")
        self.click("wire-2")
        self.click("form1-calculate")
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])
        self.click("form1-next")
        self.click("way-sphere")
        self.type_into("Text1", "30", clear=False)  # the click cleared its prompt
        self.click("form2-calculate")
        self.assertEqual(self.value("C1"), readme_result()["top_load"]["C1"])
        self.click("form2-next")
        self.type_into("Text4", "10000")
        self.type_into("Text3", "30")
        self.type_into("Text1b", "1200")
        self.type_into("Text2b", "270000")
        self.assertFalse(self.enabled(self.el("kind-4")))
        self.click("form3-confirm")
        self.assertFalse(self.el("form3-next").is_displayed())
        self.click("kind-4")
        self.click("form3-next")
        sheet = readme_result()["sheet"]
        for field, key in (("SheetL1", "L1"), ("SheetC1", "C1"), ("SheetL2", "L2"), ("SheetC2", "C2"),
                           ("SheetSeries", "series"), ("SheetParallel", "parallel")):
            self.assertEqual(self.field(field), sheet[key], field)

    def walk_to_drawing(self):
        self.walk_to_sheet()
        self.click("form6-next")
        primary = readme_result()["primary"]
        for field, key in (("DrawingOuterDiameter", "outer"), ("DrawingGap", "gap"), ("DrawingTurns", "turns"),
                           ("DrawingInnerDiameter", "inner"), ("DrawingL2", "L2"), ("DrawingC2", "C2")):
            self.assertEqual(self.field(field), primary[key], field)
        self.assertEqual(self.field("DrawingMessage"), primary["message"].replace("\r\n", "\n"))
        self.assertEqual(self.field("DrawingCandidates"), primary["candidates"])

    def screenshot(self, name):
        folder = BUILD / "screens"
        folder.mkdir(exist_ok=True)
        self.driver.save_screenshot(str(folder / f"{name}-{self.SIZE[0]}-{self.engine.name}.png"))

    def fits_the_width(self):
        return self.driver.execute_script(
            "return document.documentElement.scrollWidth <= window.innerWidth")

    def rect(self, element):
        return self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}", element)

    def still(self, element):
        """Where the element is once scrolling has stopped moving it."""
        now = self.rect(element)
        for _ in range(50):
            time.sleep(0.1)
            before, now = now, self.rect(element)
            if now == before:
                break
        return now

    def assert_told_at(self, field_id, message_id, text=None):
        """The message shows right under its field, which is marked."""
        field, message = self.el(field_id), self.el(message_id)
        WebDriverWait(self.driver, 30).until(lambda d: message.is_displayed())
        if text is not None:
            self.assertEqual(message.text, text)
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        self.assertEqual(field.get_attribute("aria-describedby"), message_id)
        # A red border, the message's own colour.
        self.assertEqual(field.value_of_css_property("border-top-color"), message.value_of_css_property("color"))
        # Under it, nearer than another field's row could be (a field's
        # label of three lines on a phone sets its row's height).
        f, m = self.rect(field), self.rect(message)
        self.assertGreaterEqual(m["top"], f["bottom"] - 1)
        self.assertLess(m["top"], f["bottom"] + 30, "the message is not right under its field")
        self.assertLess(m["left"], f["right"])
        self.assertGreater(m["right"], f["left"])

    def assert_not_marked(self, field_id, message_id):
        WebDriverWait(self.driver, 30).until(lambda d: not self.el(message_id).is_displayed())
        self.assertIsNone(self.el(field_id).get_attribute("aria-invalid"))
        self.assertIsNone(self.el(field_id).get_attribute("aria-describedby"))

    def tap(self, x, y):
        """A pointer's press and release at a point of the window."""
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(int(x), int(y))
        actions.w3c_actions.pointer_action.click()
        actions.perform()

    def assert_contrast(self, where):
        low = [(text, round(ratio, 2)) for text, ratio in self.driver.execute_script(CONTRAST) if ratio < 4.5]
        self.assertEqual(low, [], f"text under 4.5:1 contrast ({where})")

    # ---- stories ----

    def test_walk_to_the_drawing_with_its_whole_values(self):
        self.open_page()
        self.screenshot("start")
        self.walk_to_drawing()
        self.assertTrue(self.fits_the_width())
        outer = self.driver.find_element(By.CSS_SELECTOR, '[data-dimension="DrawingOuterDiameter"] rect.box')
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'center'})", outer)
        box = self.still(outer)  # the drawing's scroll, which closes a pop-up, is over
        self.tap((box["left"] + box["right"]) / 2, (box["top"] + box["bottom"]) / 2)
        self.wait_for_text("value-popup", readme_result()["primary"]["outer"])
        # A phone shows the dimensions again as text under the drawing.
        values = self.el("drawing-values")
        self.assertEqual(values.is_displayed(), self.SIZE[0] < 560)
        if values.is_displayed():
            self.assertIn(readme_result()["primary"]["outer"], values.text)
        self.screenshot("drawing")
        # A reload loses nothing: the steps reached, every text.
        time.sleep(0.5)
        self.reload()
        self.wait_ready()
        self.assertTrue(self.el("form4").is_displayed())
        self.assertEqual(self.field("DrawingOuterDiameter"), readme_result()["primary"]["outer"])
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])

    def test_analysis_follows_the_construction_and_names_a_bad_value(self):
        self.open_page()
        self.walk_to_drawing()
        self.click("analysis-open")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
        before = self.el("AnalysisText").text
        self.assertIn("场模型", before)
        # The field model's resonance of the README's design, in every engine.
        self.assertIn("171.7 kHz", before)
        # The card is the command line's, row for row: no face decides what
        # another decides.
        rows = self.driver.execute_script(
            "return [...document.querySelectorAll('#AnalysisText .card-row')].map(r =>"
            " [...r.children].map(c => c.textContent))")
        expected = [[row["label"] + "：", row["value"] + (" " + row["unit"] if row["unit"] else ""), row["reason"]]
                    for group in readme_view()["card"] for row in group["rows"]]
        self.assertEqual(rows, expected)
        # Every figure in detail unfolds under the card, and stays unfolded.
        details_open = "return document.getElementById('AnalysisDetails').open"
        self.assertFalse(self.driver.execute_script(details_open))
        self.driver.find_element(By.CSS_SELECTOR, "#AnalysisDetails summary").click()
        WebDriverWait(self.driver, 30).until(lambda d: self.driver.execute_script(details_open))
        WebDriverWait(self.driver, 30).until(lambda d: "离地面：50 cm" in self.el("AnalysisText").text)
        before = self.el("AnalysisText").text
        self.type_into("BaseHeight", "20")
        # Recomputed at each key: the figures of "2" may come first.
        WebDriverWait(self.driver, 30).until(lambda d: "离地面：20 cm" in self.el("AnalysisText").text)
        changed = self.el("AnalysisText").text
        self.assertNotEqual(changed, before)
        self.type_into("BaseHeight", "abc")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("ConstructionProblem").is_displayed())
        # The message names the field by the words of its label.
        self.assertIn(self.el("meaning-base").text.rstrip("："), self.el("ConstructionProblem").text)
        self.assertEqual(self.el("AnalysisText").text, changed)
        self.assertEqual(self.el("StaleFigures").text,
                         "以下是上一次有效结构的结果：上面的实际结构改好之前，它们不随输入改变。")
        self.screenshot("analysis")

    def test_a_bad_construction_or_operation_value_is_told_at_its_field(self):
        self.open_page()
        self.walk_to_drawing()
        self.click("analysis-open")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
        self.type_into("BaseHeight", "abc")
        self.assert_told_at("BaseHeight", "ConstructionProblem")
        self.screenshot("construction-problem")
        # Another field's fault moves the message and the mark there.
        self.type_into("BaseHeight", "50")
        self.assert_not_marked("BaseHeight", "ConstructionProblem")
        self.type_into("TopLoadGap", "-1")
        self.assert_told_at("TopLoadGap", "ConstructionProblem")
        self.assertIsNone(self.el("BaseHeight").get_attribute("aria-invalid"))
        self.type_into("TopLoadGap", "0")
        self.assert_not_marked("TopLoadGap", "ConstructionProblem")
        # The strike rail's and the room's fields, blank for none: a rail
        # without its height is told there; the room, once typed, says how
        # far it moves the resonance, as the command line does.
        self.type_into("RailDiameter", "70")
        self.assert_told_at("RailHeight", "ConstructionProblem")
        self.type_into("RailDiameter", "")
        self.assert_not_marked("RailHeight", "ConstructionProblem")
        self.type_into("CeilingHeight", "250")
        said = run_cli("--text", stdin=json.dumps({**README_DESIGN, "construction": {"ceiling_height": 250}}))
        line = next(l.strip() for l in said.stdout.decode().splitlines() if "房间（天花板和墙）使谐振频率变化" in l)
        # Among the details, which are folded until asked for.
        WebDriverWait(self.driver, 30).until(
            lambda d: line.replace("：", "") in self.el("AnalysisText").get_attribute("textContent").replace("：", ""))
        self.type_into("CeilingHeight", "")
        # How the coil runs: the same at its own fields.
        self.click("Running")
        WebDriverWait(self.driver, 30).until(lambda d: "6 火花隙" in self.el("AnalysisText").text)
        self.type_into("GapSpacing", "0")
        self.assert_told_at("GapSpacing", "OperationProblem")
        self.type_into("GapSpacing", "1")
        self.assert_not_marked("GapSpacing", "OperationProblem")

    def test_a_steps_message_is_told_at_the_fields_it_names(self):
        # The window's dialog as before; once closed, the message stays under
        # the field it names, marked until that field is edited.
        self.open_page()
        self.type_into("DD", "1E999")
        self.type_into("HH", "50")
        self.click("wire-2")
        self.click("form1-calculate")
        title, message = self.dialog()
        self.assertIn("“(D)次级直径”", message)
        self.close_dialog()
        self.assert_told_at("DD", "StepProblem", message)
        self.assertIsNone(self.el("HH").get_attribute("aria-invalid"))
        self.type_into("DD", "10")
        self.assert_not_marked("DD", "StepProblem")
        self.click("form1-calculate")
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])
        # A message naming two fields marks both, under the first.
        self.click("form1-next")
        self.click("way-sphere")
        self.type_into("Text1", "30", clear=False)
        self.click("form2-calculate")
        self.click("form2-next")
        self.type_into("Text4", "1E300")
        self.type_into("Text3", "1E-300")
        self.type_into("Text1b", "1200")
        self.type_into("Text2b", "270000")
        self.click("form3-confirm")
        self.click("kind-4")
        self.click("form3-next")
        title, message = self.dialog()
        self.assertIn("“电源电压”与“电源电流”", message)
        self.close_dialog()
        self.assert_told_at("Text4", "StepProblem", message)
        self.assertEqual(self.el("Text3").get_attribute("aria-invalid"), "true")
        self.assertEqual(self.el("Text3").get_attribute("aria-describedby"), "StepProblem")
        self.screenshot("step-problem")
        self.click("form3-reset")
        self.assert_not_marked("Text4", "StepProblem")
        self.assertIsNone(self.el("Text3").get_attribute("aria-invalid"))

    def test_the_running_coil_with_its_plots_and_a_bad_value(self):
        # Switched on in the analysis: the running figures, the bang and the
        # voltage along the winding as pictures, a bad value named by its
        # label as the desktop names it, and the section in the saved file.
        self.open_page()
        self.walk_to_drawing()
        self.click("analysis-open")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
        self.assertFalse(self.enabled(self.el("MainsFrequency")))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#Plots svg")), 0)
        self.click("Running")
        WebDriverWait(self.driver, 30).until(lambda d: "6 火花隙" in self.el("AnalysisText").text)
        self.assertEqual(self.value("MainsFrequency"), "50")
        # The bank charging over the last mains cycles, the bang, the
        # voltage along the winding.
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#Plots svg")), 3)
        self.assertIn("火花隙放电处有标记", self.el("Plots").text)
        self.assertIn("点火后的时间", self.el("Plots").text)
        # Only the inputs the static gap uses are shown; a synchronous
        # rotary shows its phase instead of the gaps' count.
        self.assertTrue(self.el("StaticGaps").is_displayed())
        self.assertFalse(self.el("FiringPhase").is_displayed())
        Select(self.el("Gap")).select_by_index(1)
        WebDriverWait(self.driver, 30).until(lambda d: self.el("FiringPhase").is_displayed())
        self.assertFalse(self.el("StaticGaps").is_displayed())
        self.type_into("FiringPhase", "200")
        # The field's message follows each key (the emptied field's first):
        # the one for the whole value comes last.
        self.wait_for_text("OperationProblem", "同步旋转火花隙的放电相位(°)应为 0 到 180 之间的数，实际是 200。")
        self.type_into("FiringPhase", "90")
        WebDriverWait(self.driver, 30).until(lambda d: not self.el("OperationProblem").is_displayed())
        Select(self.el("Gap")).select_by_index(0)
        WebDriverWait(self.driver, 30).until(lambda d: self.el("StaticGaps").is_displayed())
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'end'})", self.el("Plots"))
        self.screenshot("running")
        self.type_into("MainsFrequency", "0")
        self.wait_for_text("OperationProblem", "市电频率(Hz)应大于 0，实际是 0。")
        # Meanwhile the running figures and plots of the last usable
        # operation stay, greyed under the desktop's line.
        self.assertTrue(self.el("StaleFigures").is_displayed())
        self.assertEqual(self.el("StaleFigures").text,
                         "以下的运行情况按默认的运行方式计算：上面的运行方式改好之前，它们不随输入改变。")
        self.assertIn("6 火花隙", self.el("AnalysisText").text)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#Plots.stale svg")), 3)
        self.type_into("MainsFrequency", "60")
        WebDriverWait(self.driver, 30).until(lambda d: not self.el("OperationProblem").is_displayed())
        self.assertFalse(self.el("StaleFigures").is_displayed())
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#Plots.stale svg")), 0)
        saved = pathlib.Path(self.downloads) / "特斯拉线圈设计.coil.json"
        saved.unlink(missing_ok=True)  # another story's download would take the name
        self.click("save")
        WebDriverWait(self.driver, 20).until(lambda d: saved.exists() and saved.stat().st_size > 0)
        self.assertEqual(json.loads(saved.read_text(encoding="utf-8"))["operation"]["mains_frequency"], "60")
        self.assertTrue(self.fits_the_width())
        # A reload keeps how the coil runs, and so does one of a design that
        # the page kept when it named these inputs by the design file's keys.
        time.sleep(0.5)
        kept = self.driver.execute_script("return localStorage.getItem('coilwizard.journal')")
        self.assertIn('["typeOperation","MainsFrequency","60"]', kept)
        earlier = kept
        for key, name in (("mains_frequency", "MainsFrequency"), ("static_gaps", "StaticGaps"),
                          ("gap_spacing", "GapSpacing"), ("breaks_per_second", "BreaksPerSecond"),
                          ("measured_bare_frequency", "MeasuredBareFrequency"),
                          ("winding_resistance", "WindingResistance"), ("firing_phase", "FiringPhase")):
            earlier = earlier.replace(f'["typeOperation","{name}",', f'["typeOperation","{key}",')
        shown = []
        for journal in (kept, earlier):
            self.driver.execute_script("localStorage.setItem('coilwizard.journal', arguments[0])", journal)
            self.reload()
            self.wait_ready()
            self.click("analysis-open")
            WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
            self.assertTrue(self.el("Running").is_selected())
            self.assertEqual(self.value("MainsFrequency"), "60")
            self.assertFalse(self.el("OperationProblem").is_displayed())
            shown.append(self.el("AnalysisText").text)
            time.sleep(0.5)  # kept again by then: the next journal replaces it
        self.assertEqual(shown[0], shown[1])

    def test_analysis_from_the_parameter_sheet_before_the_drawing(self):
        # The coil's resonance is known before the primary is: the sheet
        # opens the analysis of the steps done, saying what is still missing.
        self.open_page()
        self.walk_to_sheet()
        self.click("form6-analysis")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
        text = self.el("AnalysisText").text
        self.assertIn("场模型", text)
        self.assertIn("还没有打开图纸", text)
        # The card leads on a phone; on a desktop it sits under the inputs.
        card = self.el("AnalysisText").rect["y"]
        inputs = self.el("BaseHeight").rect["y"]
        self.assertEqual(card < inputs, self.SIZE[0] < 600)
        self.assertFalse(self.el("form4").is_displayed())
        self.screenshot("sheet-analysis")
        self.assertTrue(self.fits_the_width())

    def test_save_and_reopen_a_design_file(self):
        self.open_page()
        self.walk_to_drawing()
        saved = pathlib.Path(self.downloads) / "特斯拉线圈设计.coil.json"
        saved.unlink(missing_ok=True)  # another story's download would take the name
        self.click("save")
        WebDriverWait(self.driver, 20).until(lambda d: saved.exists() and saved.stat().st_size > 0)
        text = saved.read_text(encoding="utf-8")
        self.assertIn('"format": "coilwizard-design"', text)
        self.assertEqual(json.loads(text)["reached"], "drawing")
        self.assertEqual(run_cli(str(saved)).stdout, run_cli(stdin=json.dumps(README_DESIGN)).stdout)
        # Opened in a fresh page, no step's button clicked: back at the
        # drawing, its texts on screen, every step before it as it was.
        self.open_page()
        self.assertFalse(self.el("form4").is_displayed())
        self.el("open-file").send_keys(str(saved))
        WebDriverWait(self.driver, 10).until(lambda d: self.el("form4").is_displayed())
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "const r = document.getElementById('drawing').getBoundingClientRect();"
            "return r.top >= 0 && r.top < window.innerHeight"))
        primary = readme_result()["primary"]
        for field, key in (("DrawingOuterDiameter", "outer"), ("DrawingGap", "gap"), ("DrawingTurns", "turns"),
                           ("DrawingInnerDiameter", "inner"), ("DrawingL2", "L2"), ("DrawingC2", "C2")):
            self.assertEqual(self.field(field), primary[key], field)
        self.assertEqual(self.field("DrawingMessage"), primary["message"].replace("\r\n", "\n"))
        for section in ("form1", "form2", "form3", "form6"):
            self.assertTrue(self.el(section).is_displayed(), section)
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])
        self.assertEqual(self.field("SheetL2"), readme_result()["sheet"]["L2"])
        self.assertTrue(self.el("form3-next").is_displayed())
        # The worker's copy came back at the drawing too: its analysis has
        # the drawing's spiral.
        self.click("analysis-open")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
        self.assertNotIn("还没有打开图纸", self.el("AnalysisText").text)
        self.click("analysis-close")
        # A reload keeps the design and the steps reached.
        self.type_into("DD", "11")
        time.sleep(0.5)
        self.reload()
        self.wait_ready()
        self.assertEqual(self.value("DD"), "11")
        self.assertTrue(self.el("form4").is_displayed())
        self.assertEqual(self.field("DrawingOuterDiameter"), primary["outer"])

    def test_a_file_that_is_no_design_changes_nothing(self):
        self.open_page()
        self.type_into("DD", "10")
        bad = pathlib.Path(self.downloads) / "坏的.coil.json"
        bad.write_text('{"format": "coilwizard-design", "version": 1, "secondary": {"diamter": 10}}', encoding="utf-8")
        self.el("open-file").send_keys(str(bad))
        title, message = self.dialog()
        self.assertEqual(title, "无法打开设计")
        self.assertTrue(message.startswith("无法打开设计文件“坏的.coil.json”："), message)
        self.assertIn("secondary.diamter", message)
        self.close_dialog()
        self.assertEqual(self.value("DD"), "10")

    def test_bad_input_says_the_desktops_message_and_changes_nothing(self):
        self.open_page()
        self.walk_to_drawing()
        self.type_into("DD", "1E999")
        self.click("form1-calculate")
        title, message = self.dialog()
        expected = json.loads(run_cli(stdin=json.dumps(
            {**README_DESIGN, "secondary": {"diameter": "1E999", "height": 50, "wire": 2}})).stdout)["error"]["message"]
        self.assertEqual(title, "无法计算")
        self.assertEqual(message, expected)
        self.screenshot("problem")
        self.close_dialog()
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])
        self.assertEqual(self.value("DD"), "1E999")
        self.type_into("DD", "10")
        self.click("form1-calculate")
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])

    def test_printed_sheet_has_the_template_at_one_to_one(self):
        self.open_page()
        self.walk_to_drawing()
        self.driver.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        self.assertTrue(self.driver.find_elements(By.CSS_SELECTOR, "#sheet-print .template .scale-bar"))
        strip = self.driver.find_element(By.CSS_SELECTOR, "#sheet-print .template svg.strip")
        self.assertTrue(strip.get_attribute("width").endswith("mm"))
        if not self.engine.prints:
            return
        pdf = self.engine.print_pdf(self.driver)
        folder = BUILD / "screens"
        folder.mkdir(exist_ok=True)
        sheet = folder / f"sheet-{self.SIZE[0]}-{self.engine.name}.pdf"
        sheet.write_bytes(pdf)
        info = subprocess.run(["pdfinfo", str(sheet)], capture_output=True, check=True).stdout.decode()
        self.assertGreater(int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1)), 1)
        # Every page's foot names the sheet and counts the pages, as the
        # desktop's does: in the page's margin boxes, which only Chromium
        # lays out (Firefox and WebKit print the pages without them).
        if self.driver.execute_script("return 'CSSMarginRule' in window") and self.engine.pdf_text:
            pages = subprocess.run(["pdftotext", "-layout", str(sheet), "-"], capture_output=True,
                                   check=True).stdout.decode().split("\f")
            pages = [page for page in pages if page.strip()]
            self.assertGreater(len(pages), 1)
            for number, page in enumerate(pages, 1):
                self.assertIn("coilwizard 特斯拉线圈设计图纸", page, f"page {number}")
                self.assertIn(f"第 {number} 页，共 {len(pages)} 页", page, f"page {number}")

    def test_printed_list_and_drawing_keep_their_texts_in_place(self):
        self.open_page()
        self.walk_to_drawing()
        self.driver.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        # The drawing as the sheet lays it out for the page (off screen, at
        # the page's width): each dimension's whole text inside its box, as
        # long as the type makes it and at the box's middle; no box over
        # another, over the cross-section or off the drawing.
        placed = self.driver.execute_script("""
            const svg = document.querySelector('#sheet-print .sheet-drawing svg');
            const [x, y, w, h] = svg.getAttribute('viewBox').split(' ').map(Number);
            const box = (r) => ({left: r.x, top: r.y, right: r.x + r.width, bottom: r.y + r.height});
            const section = svg.querySelector('image[data-picture="section"]').getBBox();
            return {
              frame: {left: x, top: y, right: x + w, bottom: y + h},
              section: box(section),
              fields: [...svg.querySelectorAll('.dimension')].map((g) => {
                const text = g.querySelector('text');
                const ink = text.getBBox();
                const clone = text.cloneNode(true);
                clone.removeAttribute('textLength');
                text.after(clone);
                const natural = clone.getComputedTextLength();
                clone.remove();
                return {name: g.dataset.dimension, text: text.textContent, natural,
                        held: Number(text.getAttribute('textLength') || natural),
                        size: parseFloat(getComputedStyle(text).fontSize),
                        box: box(g.querySelector('rect.box').getBBox()),
                        ink: {left: ink.x, right: ink.x + ink.width, middle: Number(text.getAttribute('y'))}};
              }),
            };""")
        self.assertEqual(len(placed["fields"]), 5)

        def inside(inner, outer):
            return (inner["left"] >= outer["left"] and inner["right"] <= outer["right"]
                    and inner["top"] >= outer["top"] and inner["bottom"] <= outer["bottom"])

        def overlap(a, b):
            return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] and b["top"] < a["bottom"]

        for field in placed["fields"]:
            box, ink = field["box"], field["ink"]
            self.assertTrue(field["text"], field["name"])
            self.assertTrue(box["left"] < ink["left"] and ink["right"] < box["right"], field)
            # Held to its own length, as measured: not squeezed into the box.
            # (WebKit measures SVG text with the metrics of the size it is
            # drawn at, so its length measured off screen is not that of the
            # sheet laid out again; the box holds the length it was given.)
            if self.engine.name != "webkit":
                self.assertAlmostEqual(field["held"], field["natural"], delta=field["natural"] * 0.02)
            self.assertAlmostEqual(ink["middle"], (box["top"] + box["bottom"]) / 2, delta=1)
            self.assertGreaterEqual(box["bottom"] - box["top"], 1.3 * field["size"], field)
            self.assertTrue(inside(box, placed["frame"]), field)
            self.assertFalse(overlap(box, placed["section"]), field)
            for other in placed["fields"]:
                if other is not field:
                    self.assertFalse(overlap(box, other["box"]), (field, other))
        # The list of spacings in three columns: on the printed page each
        # item's bullet stands before its text, and no text runs into another.
        if not (self.engine.prints and self.engine.pdf_text):
            return
        pdf = self.engine.print_pdf(self.driver)
        with tempfile.NamedTemporaryFile(suffix=".pdf") as sheet:
            sheet.write(pdf)
            sheet.flush()
            words = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", sheet.name, "-"], capture_output=True,
                                   check=True).stdout.decode()
        boxes = [({k: float(v) for k, v in zip(("left", "top", "right", "bottom"), m.groups()[:4])}, m.group(5))
                 for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                                      words)]
        self.assertGreater(len(boxes), 100)
        items = len(self.driver.find_elements(By.CSS_SELECTOR, "#sheet-print .columns li"))
        self.assertGreater(items, 3)
        bullets = [box for box, word in boxes if word.startswith("•")]
        self.assertEqual(len(bullets), items)
        def same_line(a, b):
            # Type of one size on one line (its boxes are taller than the
            # line's pitch: the font's).
            return abs(a["top"] - b["top"]) < 1 and abs(a["bottom"] - b["bottom"]) < 1

        # On each line that an item starts on, across the three columns,
        # words touch at most (their boxes may share an edge to a hundredth
        # of a point): a bullet runs into no text before it.
        lines = {id(bullet): [(box, word) for box, word in boxes if same_line(box, bullet)] for bullet in bullets}
        for line in lines.values():
            for i, (a, word_a) in enumerate(line):
                for b, word_b in line[i + 1:]:
                    across = min(a["right"], b["right"]) - max(a["left"], b["left"])
                    self.assertLessEqual(across, 0.05, (word_a, a, word_b, b))

    def test_drawing_dimensions_take_a_finger(self):
        # Each dimension takes a tap in an area at least 44 px square, which
        # holds its field and no other's; the whole value shows by its
        # field and hides no other field.
        self.open_page()
        self.walk_to_drawing()
        names = ["DrawingOuterDiameter", "DrawingGap", "DrawingWire", "DrawingTurns", "DrawingInnerDiameter"]
        time.sleep(1)  # the step's smooth scroll is over
        areas = self.driver.execute_script("""
            const at = (e) => { const r = e.getBoundingClientRect();
                                return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
            return Object.fromEntries([...document.querySelectorAll('#drawing .dimension')].map((g) =>
              [g.dataset.dimension, [at(g.querySelector('rect.hit')), at(g.querySelector('rect.box'))]]));""")
        self.assertEqual(sorted(areas), sorted(names))
        for name, (hit, box) in areas.items():
            self.assertGreaterEqual(round(hit["right"] - hit["left"], 1), 44, name)
            self.assertGreaterEqual(round(hit["bottom"] - hit["top"], 1), 44, name)
            # Within half a pixel: Firefox's bounds of an SVG shape take in
            # its stroke (the box's, a third of a pixel each way), Chromium's
            # and WebKit's do not.
            self.assertTrue(hit["left"] <= box["left"] + 0.5 and box["right"] <= hit["right"] + 0.5
                            and hit["top"] <= box["top"] + 0.5 and box["bottom"] <= hit["bottom"] + 0.5,
                            (name, hit, box))
            for other, (other_hit, _) in areas.items():
                if other != name:
                    self.assertFalse(hit["left"] < other_hit["right"] - 0.5 and other_hit["left"] < hit["right"] - 0.5
                                     and hit["top"] < other_hit["bottom"] - 0.5
                                     and other_hit["top"] < hit["bottom"] - 0.5, (name, other))
        primary = readme_result()["primary"]
        values = {"DrawingOuterDiameter": primary["outer"], "DrawingGap": primary["gap"],
                  "DrawingTurns": primary["turns"], "DrawingInnerDiameter": primary["inner"]}
        for name in names:
            hit = self.driver.find_element(By.CSS_SELECTOR, f'[data-dimension="{name}"] rect.hit')
            self.driver.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'center'})", hit)
            time.sleep(0.3)  # the drawing's scroll, which closes a pop-up, is over
            area, box = self.driver.execute_script(
                "return [arguments[0], arguments[1]].map((e) => { const r = e.getBoundingClientRect();"
                "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; })",
                hit, self.driver.find_element(By.CSS_SELECTOR, f'[data-dimension="{name}"] rect.box'))
            # Near the area's edge, off the field itself.
            below = (box["bottom"] + area["bottom"]) / 2
            above = (box["top"] + area["top"]) / 2
            y = below if area["bottom"] - box["bottom"] >= box["top"] - area["top"] else above
            self.tap((box["left"] + box["right"]) / 2, y)
            popup = self.el("value-popup")
            WebDriverWait(self.driver, 5).until(lambda d: popup.is_displayed())
            if name in values:
                self.assertEqual(popup.text, values[name], name)
            shown = self.rect(popup)
            for other in names:
                other_box = self.rect(self.driver.find_element(By.CSS_SELECTOR, f'[data-dimension="{other}"] rect.box'))
                self.assertFalse(shown["left"] < other_box["right"] and other_box["left"] < shown["right"]
                                 and shown["top"] < other_box["bottom"] and other_box["top"] < shown["bottom"],
                                 f"the value of {name} hides {other}")
            self.screenshot(f"popup-{name}")
            self.tap(2, 2)
            WebDriverWait(self.driver, 5).until(lambda d: not popup.is_displayed())
        self.assertTrue(self.fits_the_width())

    def test_start_says_it_is_loading_until_it_works(self):
        server = Server(Slow)
        try:
            self.driver.get(server.url)
            start = self.el("start")
            WebDriverWait(self.driver, 10).until(lambda d: start.get_attribute("textContent"))
            self.assertFalse(self.driver.execute_script("return document.body.dataset.ready === '1'"))
            page = texts()["page"]
            self.assertFalse(self.enabled(start))
            self.assertEqual(start.get_attribute("aria-busy"), "true")
            self.assertEqual(start.text, page["startLoading"].replace("%1", page["start"]))
            self.wait_ready()
            self.assertTrue(self.enabled(start))
            self.assertIsNone(start.get_attribute("aria-busy"))
            self.assertEqual(start.text, page["start"])
            self.click("start")
            WebDriverWait(self.driver, 5).until(lambda d: self.el("form1").is_displayed())
        finally:
            server.stop()

    def test_every_text_stands_out_from_its_background(self):
        # 4.5:1 at least (WCAG 2's AA for text), at each step, with the
        # figures of a construction that cannot be used, greyed, and a
        # running coil's.
        self.open_page()
        self.assert_contrast("the start")
        self.walk_to_drawing()
        self.assert_contrast("the steps")
        self.click("analysis-open")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("AnalysisText").text)
        self.type_into("BaseHeight", "abc")
        WebDriverWait(self.driver, 30).until(lambda d: self.el("StaleFigures").is_displayed())
        self.assert_contrast("stale figures")
        self.type_into("BaseHeight", "50")
        # The stale line goes, and the figures move up, before the next click.
        WebDriverWait(self.driver, 30).until(lambda d: not self.el("StaleFigures").is_displayed())
        self.click("Running")
        WebDriverWait(self.driver, 30).until(lambda d: len(self.driver.find_elements(By.CSS_SELECTOR, "#Plots svg")))
        self.assert_contrast("a running coil")

    def test_capacitor_kinds_stand_where_the_instruction_says(self):
        self.open_page()
        self.walk_to_sheet()
        self.click("form3-reset")
        self.type_into("Text4", "10000")
        self.type_into("Text3", "30")
        self.type_into("Text1b", "1200")
        self.type_into("Text2b", "270000")
        self.click("form3-confirm")
        instruction, kinds, note = self.el("instruction"), self.el("kinds-frame"), self.el("kinds-below")
        self.assertEqual(instruction.text, CHOOSE_KIND)
        self.driver.execute_script("arguments[0].scrollIntoView()", self.el("form3"))
        self.screenshot("kinds")
        said, frame = self.rect(instruction), self.rect(kinds)
        inputs = self.rect(self.el("form3-confirm"))
        if self.SIZE[0] >= 720:
            # Beside the inputs, to their right.
            self.assertGreaterEqual(frame["left"], said["right"] - 1)
            self.assertGreaterEqual(frame["left"], inputs["right"])
            self.assertLess(frame["top"], inputs["bottom"])
            self.assertFalse(note.is_displayed())
        else:
            # Below, and the page says so under the window's words.
            self.assertGreater(frame["top"], inputs["bottom"])
            self.assertTrue(note.is_displayed())
            self.assertEqual(note.text, texts()["page"]["kindsBelow"])
            self.assertGreaterEqual(self.rect(note)["top"], said["bottom"] - 1)
        self.assertTrue(self.fits_the_width())

    def test_the_assistant_proposes_the_desktops_designs_and_fills_the_steps(self):
        if not (ROOT / "build" / "coilwizard-cli").exists():
            self.skipTest("no native build in build/")
        answer, words = native_suggestions()
        self.open_page()
        self.click("assistant-open")
        self.assertTrue(self.el("assistant").is_displayed())
        self.assertEqual(self.value("AssistantSupplyVoltage"), "10000")
        self.assertFalse(self.enabled(self.el("AssistantLowKHz")))
        self.driver.execute_script("arguments[0].scrollIntoView()", self.el("assistant"))
        self.screenshot("assistant-open")
        # A slip is named at its field, and nothing is searched.
        self.type_into("AssistantSupplyVoltage", "1O000")
        self.click("assistant-search")
        self.assert_told_at("AssistantSupplyVoltage", "AssistantProblem")
        self.assertTrue(self.el("AssistantProblem").text.startswith("电源电压(V)"))
        self.assertFalse(self.el("Proposals").is_displayed())
        self.type_into("AssistantSupplyVoltage", "10000")
        self.click("assistant-search")
        WebDriverWait(self.driver, 120).until(lambda d: self.el("Proposals").is_displayed())
        self.assertFalse(self.el("AssistantProblem").is_displayed())
        self.assertIsNone(self.el("AssistantSupplyVoltage").get_attribute("aria-invalid"))
        self.assertEqual(self.el("AssistantProgress").get_property("value"), 1000)
        # The same designs as the desktop's, in the same words: the search's
        # line, the bank's advice, each row's figures and why it was kept.
        expected = words.strip("\n").split("\n\n")
        head = expected[0].split("\n")
        self.assertEqual(self.el("AssistantSummary").text, head[0])
        self.assertEqual(self.el("AssistantBank").text if len(head) > 1 else "", "\n".join(head[1:]))
        headings = [th.text for th in self.driver.find_elements(By.CSS_SELECTOR, "#Proposals thead th")][1:]
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#Proposals tbody tr")
        self.assertEqual(len(rows), len(answer["designs"]))
        self.assertGreaterEqual(len(rows), 3)
        for i, row in enumerate(rows):
            cells = [td.text for td in row.find_elements(By.CSS_SELECTOR, "td")][1:]
            line = f"{i + 1}. " + "；".join(f"{h} {c}" for h, c in zip(headings, cells, strict=True))
            self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", row)
            row.find_elements(By.CSS_SELECTOR, "td")[2].click()
            self.assertEqual(line + "\n   " + self.el("AssistantReason").text, expected[i + 1])
        self.screenshot("assistant")
        self.assertTrue(self.fits_the_width())
        self.assert_contrast("the assistant's answer")
        # Cancelled, the search says so and can start again.
        self.click("assistant-search")
        self.click("assistant-cancel")
        self.wait_for_text("AssistantProblem", "已取消搜索。")
        self.assertTrue(self.enabled(self.el("assistant-search")))
        # The second design used: the steps filled to the drawing as if it
        # had been typed, the very design the command line proposed.
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", rows[1])
        rows[1].find_elements(By.CSS_SELECTOR, "td")[2].click()
        self.click("assistant-use")
        WebDriverWait(self.driver, 10).until(lambda d: self.el("form4").is_displayed())
        self.assertFalse(self.el("assistant").is_displayed())
        design = answer["designs"][1]
        self.assertEqual(self.value("DD"), str(design["secondary"]["diameter"]))
        ran = subprocess.run([str(ROOT / "build" / "coilwizard-cli")], input=json.dumps(design).encode(),
                             capture_output=True, timeout=600, check=True)
        primary = json.loads(ran.stdout)["primary"]
        for field, key in (("DrawingOuterDiameter", "outer"), ("DrawingTurns", "turns"), ("DrawingL2", "L2")):
            self.assertEqual(self.field(field), primary[key], field)
        saved = pathlib.Path(self.downloads) / "特斯拉线圈设计.coil.json"
        saved.unlink(missing_ok=True)
        self.click("save")
        WebDriverWait(self.driver, 20).until(lambda d: saved.exists() and saved.stat().st_size > 0)
        self.assertEqual(json.loads(saved.read_text(encoding="utf-8")), design)
        # No capacitor at hand: its fields set aside, and what to buy said as
        # the desktop says it.
        self.click("assistant-open")
        self.click("AssistantBuy")
        self.assertFalse(self.enabled(self.el("AssistantCapacitorRating")))
        self.type_into("AssistantFormers", "7.5 11")
        self.click("assistant-search")
        WebDriverWait(self.driver, 120).until(lambda d: self.el("AssistantPurchase").is_displayed())
        bought = {"bank": {k: v for k, v in design["bank"].items() if k.startswith("supply")}, "buy": True,
                  "formers": [7.5, 11]}
        native = subprocess.run([str(ROOT / "build" / "coilwizard-cli"), "--suggest", "--text"],
                                input=json.dumps(bought).encode(), capture_output=True, timeout=600, check=True)
        self.assertEqual(self.el("AssistantPurchase").text, native.stdout.decode().split("\n")[1])

    def test_loads_again_with_the_server_stopped(self):
        # A server of its own: once it stops, its address answers no more.
        server = Server()
        try:
            self.driver.get(server.url)
            self.wait_ready()
            WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
                "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"))
        finally:
            server.stop()
        self.reload()
        self.wait_ready()
        self.type_into("DD", "10")
        self.type_into("HH", "50")
        self.click("wire-2")
        self.click("form1-calculate")
        self.assertEqual(self.value("L1"), readme_result()["secondary"]["L1"])

class PhonePage(Page):
    SIZE = (360, 740)


class FirefoxPage(Page):
    ENGINE = Firefox


class FirefoxPhonePage(PhonePage):
    ENGINE = Firefox


class WebKitPage(Page):
    ENGINE = WebKit


class WebKitPhonePage(PhonePage):
    ENGINE = WebKit


def load_tests(loader, tests, pattern):
    suite = unittest.TestSuite()
    for case in (LibraryUnderNode, Site, Texts, Page, PhonePage, FirefoxPage, FirefoxPhonePage, WebKitPage,
                 WebKitPhonePage):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


if __name__ == "__main__":
    unittest.main(verbosity=1)
