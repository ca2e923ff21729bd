#!/usr/bin/python3
"""The page's folder as it ships: every font beside its licence, the IPA font's subset renamed as
its licence asks, both subsets keeping every character the game can draw, the music beside the
soundfont's licence, each file's compressed copies beside it, and the whole download, as a web
server sends it compressed, within 8 MB.
    page_files_test.py PAGE_FOLDER"""
import gzip
import pathlib
import re
import sys

from fontTools.ttLib import TTFont

BUDGET = 8 * 1000 * 1000
# The names a font is known by: family, unique identifier, full name, PostScript name,
# typographic family.
NAME_IDS = (1, 3, 4, 6, 16)
failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)


page = pathlib.Path(sys.argv[1])
fonts = page / "fonts"
characters = (fonts / "characters.txt").read_text(encoding="utf-8").strip("\n")
expect(all(c in characters for c in "ころむ連鎖消せA0"), "characters.txt misses the game's own")

# The faces the page loads are the ones index.html names.
named = re.findall(r"(playfield|panel): '([^']+)'", (page / "index.html").read_text(encoding="utf-8"))
expect(dict(named) == {"playfield": "fonts/MTLmr3m-subset.ttf", "panel": "fonts/koromu-panel-gothic.ttf"},
       f"index.html names other faces: {named}")
for face in ("MTLmr3m-subset.ttf", "koromu-panel-gothic.ttf"):
    font = TTFont(fonts / face)
    cmap = font.getBestCmap()
    missing = [c for c in characters if ord(c) not in cmap]
    expect(not missing, f"{face} lacks {''.join(missing)!r}")
    expect(len(cmap) < len(characters) + 50, f"{face} is not cut down: {len(cmap)} characters")

# IPA P Gothic's subset: a Derived Program, so nothing of it is named after the original; its
# copyright and licence records stay, and the licence and the way back to the original ship with it.
panel = TTFont(fonts / "koromu-panel-gothic.ttf")["name"]
for record in panel.names:
    text = record.toUnicode()
    if record.nameID in NAME_IDS:
        expect("ipa" not in text.lower() and "ゴシック" not in text, f"name {record.nameID} is {text!r}")
expect("Information-technology Promotion Agency" in panel.getDebugName(0), "the copyright record is gone")
expect("ipa_font_license" in (panel.getDebugName(13) or ""), "the licence record is gone")
LICENCE_NAME = "IPA_Font_License_Agreement_v1.0.txt"
for path in page.rglob("*"):
    expect(not re.search(r"ipa", path.name, re.I) or path.name in (LICENCE_NAME, LICENCE_NAME + ".gz", LICENCE_NAME + ".br"),
           f"{path.relative_to(page)} carries the original's name")
licence = (fonts / "IPA_Font_License_Agreement_v1.0.txt").read_text(encoding="utf-8")
expect("IPA Font License Agreement v1.0" in licence and "Derived Program" in licence, "the IPA licence is not whole")
readme = (fonts / "README.txt").read_text(encoding="utf-8")
expect("ipagp.ttf" in readme and "panel: 'fonts/ipagp.ttf'" in readme, "no way back to the original IPA P Gothic")
expect("Changed by koromu" in readme, "no notice of the change to Motoya L Maruberi")
expect("Apache License" in (fonts / "LICENSE-Apache-2.0.txt").read_text(encoding="utf-8"), "no Apache licence")

music = page / "music"
expect(sorted(p.name for p in music.glob("*.ogg")) == [f"Mofu{n}.ogg" for n in range(8)], "not the eight recordings")
expect("GNU GENERAL PUBLIC LICENSE" in (music / "GPL-2.txt").read_text(encoding="utf-8"), "no soundfont licence")
expect("TimGM6mb" in (music / "README.txt").read_text(encoding="utf-8"), "the music does not say what made it")
for name in ("README.txt", "koromu-LICENSE.txt", "libsdl2-copyright.txt", "freetype-copyright.txt",
             "harfbuzz-copyright.txt"):
    expect((page / "licenses" / name).is_file(), f"licenses/{name} is missing")

# Every file has its copies compressed by gzip and brotli beside it, which a server sends in its
# place (scripts/serve-page.py; its test checks they hold the file).
files = [p for p in page.rglob("*") if p.is_file() and p.suffix not in (".gz", ".br")]
for path in files:
    for suffix in (".gz", ".br"):
        expect(path.with_name(path.name + suffix).is_file(), f"{path.relative_to(page)} has no {suffix} copy")
expect(gzip.decompress((page / "koromu.wasm.gz").read_bytes()) == (page / "koromu.wasm").read_bytes(),
       "koromu.wasm.gz is not koromu.wasm")

# What a browser downloads: each file once, as its gzip copy (which every browser takes), but for
# the texts that go with it, which the page does not fetch.
def sent(path):
    copy = path.with_name(path.name + ".gz")
    return min(path.stat().st_size, copy.stat().st_size) if copy.is_file() else path.stat().st_size


sizes = {p.relative_to(page): sent(p) for p in files if p.suffix != ".txt"}
total = sum(sizes.values())
for path, size in sorted(sizes.items(), key=lambda item: -item[1]):
    print(f"{size:>10,}  {path}")
print(f"{total:>10,}  in all, gzip -9")
expect(total <= BUDGET, f"the page's download is {total:,} bytes, over {BUDGET:,}")

for failure in failures:
    print("FAIL " + failure)
sys.exit(1 if failures else 0)
