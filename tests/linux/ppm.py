"""Reads the screenshots the front-end scripts take (xwd converted to binary PPM of depth 8), for
the scripts' pixel checks: read_ppm gives width, height and the RGB bytes row by row from the top
(parse_ppm the same of bytes already read, as from a pipe); read_ppm_pixels the same with a
function of (x, y) giving a pixel's (r, g, b)."""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        return parse_ppm(f.read(), path)


def parse_ppm(data, name):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        print("Failure: %s is no 8-bit binary PPM" % name)
        sys.exit(1)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + 3 * width * height]


def read_ppm_pixels(path):
    width, height, pixels = read_ppm(path)
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])
