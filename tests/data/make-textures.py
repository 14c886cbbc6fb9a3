#!/usr/bin/env python3
# Writes the corpus's small image textures, one colour each, through the
# simage library that Coin reads images with:
#   python3 make-textures.py   (in this directory)
import ctypes
import ctypes.util

name = ctypes.util.find_library("simage") or "libsimage.so.20"
simage = ctypes.CDLL(name)
simage.simage_save_image.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int,
                                     ctypes.c_int, ctypes.c_int, ctypes.c_char_p]

SIZE = 8
TEXTURES = [
    # file           colour (r, g, b)   format
    ("magenta.png", (230, 30, 200),    b"png"),
    ("cyan.jpg",    (30, 200, 230),    b"jpg"),
    ("yellow.rgb",  (230, 210, 30),    b"rgb"),
]

for path, color, ext in TEXTURES:
    pixels = bytes(color) * (SIZE * SIZE)
    if not simage.simage_save_image(path.encode(), pixels, SIZE, SIZE, 3, ext):
        raise SystemExit("cannot write " + path)
    print("wrote", path)
