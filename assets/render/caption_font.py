#!/usr/bin/python3
"""caption_font.py <source folder> <output.otf>

Writes the launcher's caption font: the glyphs of the CJK sans serif fontconfig picks for
"Noto Sans CJK SC" that the launcher's own texts use (every non-ASCII character in the source
folder's .cpp and .h files, and printable ASCII), under the family name "Zarvok Captions".
Opening the whole face (tens of thousands of glyphs, large layout tables) costs the start a
few milliseconds and the process a few megabytes of its pages; the cut holds a few hundred.
Characters outside it (text the player types) come from the system's fonts, as before.
"""
import pathlib
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Zarvok Captions"


def texts(folder):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(chars))


def source_face():
    found = subprocess.run(
        ["fc-match", "-f", "%{file}\n%{index}\n%{family}", "Noto Sans CJK SC:style=Regular"],
        check=True, capture_output=True, text=True).stdout.split("\n")
    file, index, family = found[0], int(found[1]), found[2]
    if "Noto Sans CJK" not in family:
        sys.exit(f"caption_font.py: no Noto Sans CJK SC (fontconfig gives {family}); "
                 "install fonts-noto-cjk (scripts/setup run)")
    return file, index


def main():
    folder, output = sys.argv[1], sys.argv[2]
    file, index = source_face()
    options = subset.Options()
    options.font_number = index
    options.name_IDs = ["*"]  # the licence (13, 14) goes with the glyphs
    options.name_languages = ["*"]
    font = subset.load_font(file, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=texts(folder))
    cutter.subset(font)
    # Its own name, so that it never stands in for the whole face elsewhere.
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = FAMILY
        elif record.nameID == 4:
            record.string = FAMILY + " Regular"
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "") + "-Regular"
    if "CFF " in font:
        font["CFF "].cff.fontNames = [FAMILY.replace(" ", "") + "-Regular"]
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    main()
