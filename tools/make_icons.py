#!/usr/bin/python3
"""Scale the coil icon to the usual desktop icon sizes.

    /usr/bin/python3 tools/make_icons.py      (from the repo root)

Reads resources/coil_icon.png (248 x 248) and writes
resources/icons/hicolor/NxN/apps/coilwizard.png for each size below, where
`cmake --install` takes them. Only Pillow is needed; the output carries no
time stamp, so runs give identical files.
"""

import os

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE = os.path.join(ROOT, "resources", "coil_icon.png")
OUT = os.path.join(ROOT, "resources", "icons", "hicolor")
SIZES = (16, 32, 48, 64, 128, 256)


def main():
    icon = Image.open(SOURCE).convert("RGBA")
    for size in SIZES:
        scaled = icon.resize((size, size), Image.Resampling.LANCZOS)
        folder = os.path.join(OUT, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        scaled.save(os.path.join(folder, "coilwizard.png"), optimize=True)


if __name__ == "__main__":
    main()
