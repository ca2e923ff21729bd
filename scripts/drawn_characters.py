#!/usr/bin/python3
"""The characters the game can draw: printable ASCII, and every other character of the string
literals in the sources of the rules, the screens and the toolkit's interface, where all the
text the game shows is written. Takes the project's root; prints them sorted, one line, UTF-8."""
import pathlib
import re
import sys

FOLDERS = ("src/game", "src/view", "src/input", "src/toolkit")
# Comments first, so a literal's quote inside one does not count; then the literals themselves.
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def drawn_characters(source):
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for folder in FOLDERS:
        for path in sorted((pathlib.Path(source) / folder).glob("*.[ch]*")):
            code = COMMENT.sub("", path.read_text(encoding="utf-8"))
            for literal in LITERAL.findall(code):
                characters.update(c for c in literal if ord(c) > 0x7F)
    return "".join(sorted(characters))


if __name__ == "__main__":
    sys.stdout.write(drawn_characters(sys.argv[1] if len(sys.argv) > 1 else ".") + "\n")
