"""The two fonts the game opens, copied unchanged from Debian packages with their licences beside them."""
import os
import shutil

from .common import DATA

# (name in the game, Debian file, Debian copyright file, extra licence text to append)
FONTS = [
    ("FreeMonoBold.ttf",
     "/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf",
     "/usr/share/doc/fonts-freefont-ttf/copyright",
     "/usr/share/common-licenses/GPL-3"),
    ("lcdm2u__.ttf",
     "/usr/share/fonts/opentype/spleen/spleen-6x12.otf",
     "/usr/share/doc/fonts-spleen/copyright",
     None),
]

HEADER = {
    "FreeMonoBold.ttf": "FreeMonoBold.ttf is GNU FreeFont's FreeMono Bold, copied unchanged from Debian's\n"
                        "package fonts-freefont-ttf. Licence: GPL-3+ with the font exception; Debian's\n"
                        "copyright file and the GPL-3 text follow.\n\n",
    "lcdm2u__.ttf": "lcdm2u__.ttf is Spleen 6x12 (a pixel face for consoles), copied unchanged from\n"
                    "Debian's package fonts-spleen and stored under the name the game opens.\n"
                    "Licence: BSD-2-Clause; Debian's copyright file with the full licence text follows.\n\n",
}


def make():
    folder = os.path.join(DATA, "fonts")
    os.makedirs(folder, exist_ok=True)
    for name, source, copyright_file, extra in FONTS:
        if not os.path.exists(source):
            raise SystemExit(f"missing {source}: install the Debian package that ships it")
        shutil.copyfile(source, os.path.join(folder, name))
        text = HEADER[name]
        with open(copyright_file, encoding="utf-8") as f:
            text += f.read()
        if extra:
            with open(extra, encoding="utf-8") as f:
                text += "\n\n" + "=" * 72 + "\n" + f.read()
        base = os.path.splitext(name)[0]
        with open(os.path.join(folder, base + ".LICENSE"), "w", encoding="utf-8") as f:
            f.write(text)
