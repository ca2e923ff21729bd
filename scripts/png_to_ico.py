#!/usr/bin/python3
"""Writes a Windows icon (.ico) holding the PNG images given, each as it is (Windows Vista on
reads PNG inside an icon): png_to_ico.py OUT.ico IMAGE.png..."""
import struct
import sys


def main(out, images):
    pictures = [open(name, "rb").read() for name in images]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for picture in pictures:
        width, height = struct.unpack(">II", picture[16:24])  # the PNG's IHDR
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(picture), offset)
        offset += len(picture)
    with open(out, "wb") as ico:
        ico.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
