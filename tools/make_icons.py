#!/usr/bin/python3
"""Scale the coil icon to the usual desktop icon sizes.

    /usr/bin/python3 tools/make_icons.py      (from the repo root)

Reads resources/coil_icon.png (248 x 248) and, for the sizes above it,
resources/coil_icon_512.png (the same drawing reduced less), and writes
resources/icons/hicolor/NxN/apps/coilwizard.png for each size below, where
`cmake --install` and the web edition take them. The web edition's large
icons are written again with a palette of 256 colours into resources/web/,
a seventh of the size, since every visitor downloads them. Only Pillow is needed; the output carries no
time stamp, so runs give identical files.
"""

import os

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE = os.path.join(ROOT, "resources", "coil_icon.png")
LARGE = os.path.join(ROOT, "resources", "coil_icon_512.png")
OUT = os.path.join(ROOT, "resources", "icons", "hicolor")
WEB = os.path.join(ROOT, "resources", "web")
WEB_SIZES = (192, 512)
SIZES = (16, 32, 48, 64, 128, 192, 256, 512)


def main():
    icon = Image.open(SOURCE).convert("RGBA")
    large = Image.open(LARGE).convert("RGBA")
    for size in SIZES:
        # Never enlarged: a size beyond the small drawing comes from the large.
        scaled = (large if size > icon.width else icon).resize((size, size), Image.Resampling.LANCZOS)
        folder = os.path.join(OUT, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        scaled.save(os.path.join(folder, "coilwizard.png"), optimize=True)
        if size in WEB_SIZES:
            os.makedirs(WEB, exist_ok=True)
            palette = scaled.quantize(colors=256, method=Image.Quantize.FASTOCTREE)
            palette.save(os.path.join(WEB, f"icon-{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
