"""Measures the web edition (bash tools/web.sh bench; nothing here is a test):
the site's size, plain and compressed; how soon the page is usable after it
is opened from a local server; the whole chain of steps in WebAssembly
against the native command line, in turn on one core; the field model's
figures of the ordinary design in the browser; and the design assistant's
whole search in the browser against the native command line's.
"""

import functools
import os
import gzip
import json
import http.server
import pathlib
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parents[1]
SITE = ROOT / "build-web" / "site"
# The last core, as tools/bench.sh takes it: the first has the kernel's
# interrupts and housekeeping.
CORE = str(os.cpu_count() - 1)


def sizes():
    files = [p for p in SITE.iterdir() if p.is_file()]
    plain = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    print(f"site: {len(files)} files, {plain / 1024:.0f} KB, {packed / 1024:.0f} KB compressed (gzip -9)")


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".js": "text/javascript",
                      ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


FIELD_FIGURES = """
const done = arguments[arguments.length - 1];
import("./coilweb.js").then(async ({ default: CoilModule }) => {
  const m = await CoilModule();
  const w = new m.Wizard();
  w.type("SecondaryDiameter", "10"); w.type("WindingHeight", "50"); w.chooseWire(2); w.calculateSecondary();
  w.chooseWay(0); w.clickInto("SphereDiameter"); w.type("SphereDiameter", "30"); w.calculateTopLoad();
  for (const [f, v] of [["SupplyVoltage", "10000"], ["SupplyCurrent", "30"], ["CapacitorRating", "1200"],
                        ["CapacitorCapacitance", "270000"]]) w.type(f, v);
  w.confirmBank(); w.chooseKind(4); w.goOnToSheet(); w.openDrawing();
  const times = [];
  for (let i = 0; i < 41; ++i) {
    w.type("BaseHeight", String(50 + (i % 2)));
    const t = performance.now();
    w.analysis();
    times.push(performance.now() - t);
  }
  times.sort((a, b) => a - b);
  done(times[20]);
});
"""


# The assistant's fields as it opens on a new design: a neon-sign supply,
# the induction-cooker capacitors, every wire and former.
ASSISTANT_FIELDS = {"supplyVoltage": "10000", "supplyCurrent": "30", "capacitorRating": "1200",
                    "capacitorCapacitance": "270000", "capacitorKind": 4, "wires": list(range(7)), "formers": "",
                    "roomHeight": "", "roomDiameter": "", "favour": 0, "lowKHz": "150", "highKHz": "250"}
ASSISTANT_INPUTS = {"bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200",
                             "cap_capacitance": "270000", "kind": 4}}

ASSISTANT_SEARCH = """
const [fields, done] = arguments;
import("./coilweb.js").then(async ({ default: CoilModule }) => {
  const m = await CoilModule();
  const t = performance.now();
  const answer = JSON.parse(m.suggest(fields, null));
  done([performance.now() - t, answer.rows.length]);
});
"""


def page():
    handler = functools.partial(Quiet, directory=str(SITE))
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    url = f"http://127.0.0.1:{httpd.server_address[1]}/"
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    cold, warm = [], []
    for _ in range(5):
        driver = browser()
        try:
            for times in (cold, warm):
                driver.get(url)
                WebDriverWait(driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready"))
                times.append(driver.execute_script(
                    "return performance.getEntriesByName('coilwizard-ready')[0].startTime"))
            driver.set_script_timeout(60)
            field = [driver.execute_async_script(FIELD_FIGURES) for _ in range(3)]
            driver.set_script_timeout(120)
            search = [driver.execute_async_script(ASSISTANT_SEARCH, ASSISTANT_FIELDS)[0] for _ in range(3)]
        finally:
            driver.quit()
    httpd.shutdown()
    print(f"page usable after opening: {statistics.median(cold):.0f} ms first visit, "
          f"{statistics.median(warm):.0f} ms again (median of 5)")
    print(f"field figures of the ordinary design in the browser: {statistics.median(field):.1f} ms (median)")
    native = ROOT / "build" / "coilwizard-cli"
    if native.exists():
        asked = json.dumps(ASSISTANT_INPUTS).encode()
        times = []
        for _ in range(5):
            start = time.perf_counter()
            subprocess.run(["taskset", "-c", CORE, str(native), "--suggest"], input=asked,
                           stdout=subprocess.DEVNULL, check=True)
            times.append(time.perf_counter() - start)
        print(f"the assistant's whole search (10 kV 30 mA, every wire and former): in the browser "
              f"{statistics.median(search) / 1000:.2f} s (median), native on one core "
              f"{statistics.median(times):.2f} s")


def chain():
    # The same 100,000 varied designs as tools/bench.sh's (b), where the
    # native benchmark program is built; else the recorded sweep's designs
    # over and over.
    bench = ROOT / "build" / "coil_bench"
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", encoding="utf-8") as batch:
        if bench.exists():
            subprocess.run([str(bench), "--designs", "100000"], stdout=batch, check=True)
            source = "coil_bench --designs 100000"
        else:
            lines = (ROOT / "tests" / "data" / "sweep_designs.jsonl").read_text(encoding="utf-8").splitlines()
            for _ in range(100000 // len(lines) + 1):
                batch.write("\n".join(lines) + "\n")
            source = "the recorded sweep's designs repeated"
        batch.flush()
        count = sum(1 for _ in open(batch.name, encoding="utf-8"))
        commands = {
            "native": ["taskset", "-c", CORE, str(ROOT / "build" / "coilwizard-cli"), "--jsonl", batch.name],
            "WebAssembly": ["taskset", "-c", CORE, "node", "--no-experimental-fetch",
                            str(ROOT / "build-web" / "coilwizard" / "coilwizard-cli.js"), "--jsonl", batch.name],
        }
        # A process with one design: what starting costs (Node and the
        # module's compilation, or loading the native program).
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", encoding="utf-8") as one:
            one.write(open(batch.name, encoding="utf-8").readline())
            one.flush()
            times = {name: [] for name in commands}
            starts = {name: [] for name in commands}
            for _ in range(5):
                for name, command in commands.items():
                    for measured, path in ((times, batch.name), (starts, one.name)):
                        start = time.perf_counter()
                        subprocess.run(command[:-1] + [path], stdout=subprocess.DEVNULL, check=True)
                        measured[name].append(time.perf_counter() - start)
    native = statistics.median(times["native"])
    wasm = statistics.median(times["WebAssembly"])
    native_one = statistics.median(starts["native"])
    wasm_one = statistics.median(starts["WebAssembly"])
    native_net = native - native_one
    wasm_net = wasm - wasm_one
    print(f"whole chain, {count} designs ({source}) through coilwizard-cli --jsonl on one core: "
          f"native {native:.2f} s ({count / native:,.0f}/s), WebAssembly under Node {wasm:.2f} s "
          f"({count / wasm:,.0f}/s), {wasm / native:.2f}x; less the start of the process "
          f"{native_net:.2f} s and {wasm_net:.2f} s, {wasm_net / native_net:.2f}x; "
          f"each design then {native_net / count * 1e6:.1f} us and {wasm_net / count * 1e6:.1f} us")
    # What one design costs where it is the only one: mostly the start
    # (Node and the module's compilation, or loading the native program).
    print(f"one design, one process (coilwizard-cli --jsonl, one core): native {native_one * 1000:.1f} ms, "
          f"WebAssembly under Node {wasm_one * 1000:.0f} ms, {wasm_one / native_one:.0f}x")


if __name__ == "__main__":
    sizes()
    page()
    if (ROOT / "build" / "coilwizard-cli").exists():
        chain()
    else:
        print("whole chain: needs the native build in build/ (bash tools/setup.sh)", file=sys.stderr)
