#!/usr/bin/python3
"""Makes every file under data/ that the game loads: fonts, pictures, sounds and music.

Run it through tools/make-data.sh. The output is the same, byte for byte, on every run: every random
choice has a fixed seed, PNG files carry no time stamp and lame's MP3 output depends on its input alone.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from tools.datagen import animations, fonts, help_pages, instruments, music, pipes, screens, sounds  # noqa: E402

STEPS = [
    ("fonts", fonts.make),              # first: the pictures' lettering uses the game's own fonts
    ("pipes", pipes.make),
    ("instruments", instruments.make),
    ("animations", animations.make),
    ("screens", screens.make),
    ("icons", screens.make_icons),
    ("help pages", help_pages.make),
    ("sounds", sounds.make),
    ("music", music.make),
]


def main(argv):
    wanted = set(argv[1:])
    for name, step in STEPS:
        if wanted and name.split()[0] not in wanted:
            continue
        print(f"making {name}", flush=True)
        step()


if __name__ == "__main__":
    main(sys.argv)
