#!/usr/bin/python3
"""Cuts the page's two faces down to the characters the game can draw (drawn_characters.py) and
puts each licence's text beside them, with a README saying what was changed and how to use the
original files instead.

Motoya L Maruberi is under the Apache License 2.0, which allows a changed copy with the licence
and a notice of the change. IPA P Gothic is under the IPA Font License v1.0, under which a subset
is a Derived Program: it may not carry the original's name as its font or file name, it is under
the same licence, and a way back to the original must ship with it."""
import argparse
import pathlib
import re
import shutil

from fontTools import subset
from fontTools.ttLib import TTFont

from drawn_characters import drawn_characters

PLAYFIELD_FILE = "MTLmr3m-subset.ttf"
PANEL_FILE = "koromu-panel-gothic.ttf"
PANEL_NAME = "KoromuPanelGothic"
# The names a font is known by: family, unique identifier, full name, PostScript name and
# typographic family.
NAME_IDS = (1, 3, 4, 6, 16)
IPA_COPYRIGHT = "/usr/share/doc/fonts-ipafont-gothic/copyright"
APACHE = "/usr/share/common-licenses/Apache-2.0"

README = """The faces of the page

{playfield}  Motoya L Maruberi (MTLmr3m.ttf, Debian's fonts-motoya-l-maruberi),
    Copyright (C) 2010 MOTOYA CO.,LTD., under the Apache License 2.0 (LICENSE-Apache-2.0.txt).
    Changed by koromu: cut down to the {count} characters the game can draw; nothing else.

{panel}  a Derived Program of IPA P Gothic (ipagp.ttf, Debian's fonts-ipafont-gothic),
    under the IPA Font License Agreement v1.0 (IPA_Font_License_Agreement_v1.0.txt), which it
    is licensed under as the original is. Changed by koromu: cut down to the same characters,
    and renamed {panel_name} as the licence asks of a Derived Program.

Both were made with fontTools' subsetter (koromu's scripts/subset_fonts.py), as
    pyftsubset FONT --text-file=characters.txt --name-IDs='*' --name-languages='*' --name-legacy \
        --drop-tables+=mort
makes them: the characters of characters.txt (beside this file), every name record and the
hinting kept, the old 'mort' layout table left out. No other file was made on the way.

To use the original fonts instead, put MTLmr3m.ttf and ipagp.ttf (from the Debian packages
above, /usr/share/fonts/truetype/motoya-l-maruberi/ and /usr/share/fonts/opentype/ipafont-gothic/,
or from their makers) into this folder and name them in index.html in place of the two files
above:
    koromuFonts: {{ playfield: 'fonts/MTLmr3m.ttf', panel: 'fonts/ipagp.ttf' }},
"""


def subsetted(path, characters):
    # The original's date stays, so the same sources make the same files.
    font = TTFont(path, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.drop_tables += ["mort"]  # an old layout table FreeType never reads, which fontTools cannot cut
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    return font


def renamed(font, name):
    table = font["name"]
    unique = name + " " + table.getDebugName(5)  # with the original's version
    for record in table.names:
        if record.nameID in NAME_IDS:
            table.setName(unique if record.nameID == 3 else name, record.nameID, record.platformID, record.platEncID,
                          record.langID)
    return font


def ipa_licence():
    """The licence paragraph of Debian's copyright file, as plain text."""
    text = pathlib.Path(IPA_COPYRIGHT).read_text(encoding="utf-8")
    paragraph = re.search(r"^License: IPA-1\n((?: .*\n)+)", text, re.M).group(1)
    return "".join("\n" if line == " ." else line[1:] + "\n" for line in paragraph.splitlines())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--playfield", required=True)
    parser.add_argument("--panel", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    characters = drawn_characters(args.source)
    (out / "characters.txt").write_text(characters + "\n", encoding="utf-8")
    subsetted(args.playfield, characters).save(out / PLAYFIELD_FILE)
    renamed(subsetted(args.panel, characters), PANEL_NAME).save(out / PANEL_FILE)
    shutil.copyfile(APACHE, out / "LICENSE-Apache-2.0.txt")
    (out / "IPA_Font_License_Agreement_v1.0.txt").write_text(ipa_licence(), encoding="utf-8")
    (out / "README.txt").write_text(README.format(playfield=PLAYFIELD_FILE, panel=PANEL_FILE, panel_name=PANEL_NAME,
                                                  count=len(characters)), encoding="utf-8")


if __name__ == "__main__":
    main()
