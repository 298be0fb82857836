#!/usr/bin/env bash
# Measures how fast designs run, and reports medians:
#   (a) the whole design chain per design, and where the time goes (Google
#       Benchmark, on one core);
#   (b) coilwizard-cli --jsonl throughput over 100,000 varied designs on one core;
#   (c) one coilwizard-cli process for one design: wall time and peak memory;
#   (d) the wizard: from process start until the introduction window is on
#       screen under Xvfb, and its peak memory by then;
#   (e) a megabyte pasted into a window's field and calculated with, on the
#       offscreen platform (the tests only check that it never freezes).
#
#   bash tools/bench.sh [BUILD_DIR]        (default build/, as tools/setup.sh makes it)
#
# Needs the build configured (tools/setup.sh), python3, taskset and, for (d),
# Xvfb and libX11 (packages xvfb and libx11-6). RUNS=N changes the repetitions.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
runs=${RUNS:-21}

# The benchmarks are an option of their own (off in a packager's build).
cmake -S . -B "$build" -DCOIL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
cmake --build "$build" -j"$(nproc)" --target coil_bench >/dev/null
if [ -x "$build/coilwizard" ]; then cmake --build "$build" -j"$(nproc)" --target paste_bench >/dev/null; fi
cli="$build/coilwizard-cli"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The last core: the kernel's interrupts and housekeeping mostly land on the
# first, which made its figures swing by a third on a shared machine.
core=$(($(nproc) - 1))

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== (a) design chain, per design (median of 9 repetitions, one core)"
taskset -c "$core" "$build/coil_bench" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 2>/dev/null |
  awk '/_median/ { sub(/_median/, "", $1); printf "  %-36s %9.*f %s\n", $1, ($5 == "ns" ? 0 : 2), $4, $5 }'
echo "  (Chain: 1024 varied designs in turn; ChainOrdinary: the 10 cm / 50 cm / 30 cm sphere design;"
echo "   Step*: each step of that design alone; FormatFifteenDigits: one number as the steps write it,"
echo "   then by std::to_chars; ReadJson/WriteJson: the command line's share;"
echo "   FieldAnalysis: the field model's modes with and without the sphere and the sphere alone, then its parts;"
echo "   OperationOfTheOrdinaryDesign: supply, gap, bank currents and one bang beyond the field figures;"
echo "   AnalysisAsBuilt: the ordinary design's whole analysis, without and with how it runs;"
echo "   SuggestForANeonSignTransformer: the design assistant's whole search for a 9 kV 30 mA supply)"

echo "== (b) coilwizard-cli --jsonl, 100,000 varied designs on one core"
"$build/coil_bench" --designs 100000 >"$work/designs.jsonl"
times=()
for _ in 1 2 3 4 5; do
  start=${EPOCHREALTIME/./}
  taskset -c "$core" "$cli" --jsonl "$work/designs.jsonl" >/dev/null
  end=${EPOCHREALTIME/./}
  times+=($((end - start)))
done
us=$(printf '%s\n' "${times[@]}" | median)
awk -v us="$us" 'BEGIN { printf "  median %.3f s, %.0f designs/s\n", us / 1e6, 100000 / (us / 1e6) }'

echo "== (c) one coilwizard-cli process for one design (median of $runs)"
"$build/coil_bench" --designs 1 >"$work/one.json"
"$cli" "$work/one.json" >/dev/null # warm the page cache
times=()
for _ in $(seq "$runs"); do
  start=${EPOCHREALTIME/./}
  "$cli" "$work/one.json" >/dev/null
  end=${EPOCHREALTIME/./}
  times+=($((end - start)))
done
rss=()
for _ in $(seq "$runs"); do
  rss+=("$(/usr/bin/time -f %M "$cli" "$work/one.json" 2>&1 >/dev/null | tail -n 1)")
done
us=$(printf '%s\n' "${times[@]}" | median)
kb=$(printf '%s\n' "${rss[@]}" | median)
awk -v us="$us" -v kb="$kb" 'BEGIN { printf "  wall %.2f ms, peak memory %.1f MB\n", us / 1e3, kb / 1024 }'

echo "== (e) a megabyte pasted into the top load's diameter field, then calculated (median of 9, offscreen)"
if [ -x "$build/paste_bench" ]; then
  taskset -c "$core" "$build/paste_bench" 9 2>/dev/null
else
  echo "  skipped: needs the windows"
fi

echo "== (d) the wizard: start until the introduction window is on screen, under Xvfb (median of $runs)"
if [ ! -x "$build/coilwizard" ] || ! command -v Xvfb >/dev/null; then
  echo "  skipped: needs $build/coilwizard and Xvfb"
  exit 0
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
DISPLAY=$display RUNS=$runs WIZARD="$build/coilwizard" python3 - <<'EOF'
import ctypes, os, select, statistics, subprocess, time

# Watches the root window for a top-level window being mapped (the moment
# xwininfo would list the introduction window as viewable), with no polling
# in between; then reads the window back until the wizard has drawn it.
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
Z_PIXMAP = 2

display = None
for _ in range(100):  # Xvfb takes a moment to listen
    display = x11.XOpenDisplay(os.environ["DISPLAY"].encode())
    if display:
        break
    time.sleep(0.05)
if not display:
    raise SystemExit("  Xvfb did not start")
x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
x11.XFlush(display)
fd = x11.XConnectionNumber(display)
event = (ctypes.c_long * 24)()


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def drawn(window):
    """True once the window shows more than a plain background."""
    attributes = (ctypes.c_int * 64)()  # XWindowAttributes: x, y, width, height, ...
    x11.XGetWindowAttributes(display, window, attributes)
    width, height = attributes[2], attributes[3]
    image = x11.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, Z_PIXMAP)
    if not image:
        return False
    data = ctypes.c_void_p.from_address(image + 16).value  # XImage.data
    bytes_per_line = ctypes.c_int.from_address(image + 44).value  # XImage.bytes_per_line
    pixels = ctypes.string_at(data, bytes_per_line * height)
    x11.XFree(data)
    x11.XFree(image)
    return len({pixels[i:i + 4] for i in range(0, len(pixels), 4 * 97)}) > 5


def one_start():
    while x11.XPending(display):  # nothing left from the run before
        x11.XNextEvent(display, event)
    start = time.perf_counter()
    wizard = subprocess.Popen([os.environ["WIZARD"]], stderr=subprocess.DEVNULL)
    try:
        deadline = start + 20
        window = None
        while window is None:
            left = deadline - time.perf_counter()
            if left <= 0:
                raise SystemExit("  the introduction window did not appear")
            select.select([fd], [], [], left)
            while x11.XPending(display):
                x11.XNextEvent(display, event)
                if ctypes.c_int.from_buffer(event).value == MAP_NOTIFY:
                    window = event[5]  # XMapEvent.window
                    mapped = time.perf_counter() - start
                    mapped_kb = peak_kb(wizard.pid)
                    break
        while not drawn(window):
            if time.perf_counter() > deadline:
                raise SystemExit("  the introduction window was never drawn")
            time.sleep(0.0005)
        return mapped, time.perf_counter() - start, mapped_kb, peak_kb(wizard.pid)
    finally:
        wizard.terminate()
        wizard.wait()


one_start()  # the first start fills the font caches
results = [one_start() for _ in range(int(os.environ["RUNS"]))]
mapped, painted, mapped_kb, painted_kb = (statistics.median(r[i] for r in results) for i in range(4))
print(f"  on screen (mapped) after {mapped * 1000:.0f} ms, peak memory {mapped_kb / 1024:.1f} MB")
print(f"  drawn after {painted * 1000:.0f} ms, peak memory {painted_kb / 1024:.1f} MB")
EOF
