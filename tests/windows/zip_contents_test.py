#!/usr/bin/python3
"""The Windows zip as it ships: one folder koromu\\ with koromu.exe (the window game, GUI subsystem)
and koromu-cli.exe (console), stripped, needing no DLL but Windows' own, each with its manifest
(per-monitor DPI awareness, the UTF-8 code page, the common controls) and version; Dat\\ as
shipped with a recording of each track beside its MIDI file; the two fonts with their licences; a copyright
file for each library built in and the licence of the soundfont the music was rendered with; a
README.txt in Japanese and English that says why SmartScreen may warn; all within 15 MB.
    zip_contents_test.py ZIP SOURCE_DIR OBJDUMP"""
import pathlib
import subprocess
import sys
import tempfile
import zipfile

from outcome import report

BUDGET = 15 * 1000 * 1000
WINDOWS_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "oleaut32.dll", "setupapi.dll",
                "shell32.dll", "user32.dll", "version.dll", "winmm.dll", "msvcrt.dll", "ole32.dll", "dinput8.dll"}
LIBRARIES = ["libsdl2", "freetype", "harfbuzz", "libsdl2-ttf", "libsdl2-image", "libsdl2-mixer"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def main(zip_path, source, objdump):
    zip_path, source = pathlib.Path(zip_path), pathlib.Path(source)
    check(zip_path.stat().st_size <= BUDGET, f"{zip_path.name} is {zip_path.stat().st_size} bytes, over {BUDGET}")
    with zipfile.ZipFile(zip_path) as archive, tempfile.TemporaryDirectory() as scratch:
        names = archive.namelist()
        check(all(name.startswith("koromu/") for name in names), "everything is in one folder koromu/")
        archive.extractall(scratch)
        folder = pathlib.Path(scratch) / "koromu"
        for program, subsystem in (("koromu.exe", "Windows GUI"), ("koromu-cli.exe", "Windows CUI")):
            dump = subprocess.run([objdump, "-p", "-h", folder / program], capture_output=True, text=True, check=True).stdout
            check(f"({subsystem})" in dump, f"{program} is not a {subsystem} program")
            check(".debug" not in dump, f"{program} is not stripped")
            dlls = {line.split()[-1].lower() for line in dump.splitlines() if "DLL Name:" in line}
            check(dlls <= WINDOWS_DLLS, f"{program} needs DLLs the zip lacks: {sorted(dlls - WINDOWS_DLLS)}")
            # The manifest as it is embedded (plain XML in the resources) and the version's name.
            image = (folder / program).read_bytes()
            for declared in (b"PerMonitorV2", b"<activeCodePage", b"Microsoft.Windows.Common-Controls",
                             "ころむころむ".encode("utf-16-le")):
                check(declared in image, f"{program} does not carry {declared!r}")
        for shipped in sorted((source / "Dat").iterdir()):
            copy = folder / "Dat" / shipped.name
            check(copy.is_file() and copy.read_bytes() == shipped.read_bytes(), f"Dat/{shipped.name} is not as shipped")
        check(not (folder / "Dat" / "Mofu.dat").exists(), "the zip carries a progress file")
        for n in range(8):
            recording = folder / "Dat" / f"Mofu{n}.ogg"
            check(recording.is_file() and recording.read_bytes()[:4] == b"OggS", f"Dat/Mofu{n}.ogg is no Ogg file")
        for font, licence in (("MTLmr3m-subset.ttf", "LICENSE-Apache-2.0.txt"),
                              ("koromu-panel-gothic.ttf", "IPA_Font_License_Agreement_v1.0.txt")):
            check((folder / "fonts" / font).is_file(), f"fonts/{font} is missing")
            check((folder / "fonts" / licence).is_file(), f"the licence beside fonts/{font} is missing")
        for library in LIBRARIES:
            check((folder / "licenses" / f"{library}-copyright.txt").is_file(), f"{library}'s copyright file is missing")
        check(not (folder / "licenses" / "googletest-copyright.txt").exists(), "a licence of what is not in the zip")
        check((folder / "licenses" / "koromu-LICENSE.txt").read_bytes() == (source / "LICENSE").read_bytes(),
              "koromu's own licence is not LICENSE")
        check((folder / "licenses" / "music" / "GPL-2.txt").is_file(), "the soundfont's licence is missing")
        readme = (folder / "README.txt").read_text(encoding="utf-8")
        for words in ("koromu.exe", "koromu-cli.exe", "%APPDATA%\\koromu\\", "Dat\\Mofu.dat", "SmartScreen",
                      "MofuKeys.dat", "gamecontrollerdb.txt", "F11", "Start", "警告", "キー", "パッド"):
            check(words in readme, f"README.txt does not say {words!r}")
    return report(failures, len(failures) or 1)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
