"""The pixel checks of movie_cell_play_test.sh, on its screenshots (binary PPM):
  movie_cell_check.py find SHOT R G B [X0 Y0 X1 Y1]  the box "x0 y0 x1 y1" of the pixels (of the
      box given, else the whole shot) within 40 of the colour on each channel, more than 100 of
      them on a grid of every other pixel; nothing otherwise
  movie_cell_check.py centre SHOT X0 Y0 X1 Y1        "r g b", the mean of the box's middle ninth"""
import sys

from ppm import read_ppm_pixels


def find(path, want, box):
    width, height, pixel = read_ppm_pixels(path)
    x0, y0, x1, y1 = box if box else (0, 0, width - 1, height - 1)
    xs, ys = [], []
    for y in range(max(0, y0), min(height, y1 + 1), 2):
        for x in range(max(0, x0), min(width, x1 + 1), 2):
            p = pixel(x, y)
            if all(abs(p[i] - want[i]) <= 40 for i in range(3)):
                xs.append(x)
                ys.append(y)
    if len(xs) > 100:
        print(min(xs), min(ys), max(xs), max(ys))


def centre(path, x0, y0, x1, y1):
    _, _, pixel = read_ppm_pixels(path)
    dx, dy = (x1 - x0) // 3, (y1 - y0) // 3
    sums, n = [0, 0, 0], 0
    for y in range(y0 + dy, y1 - dy + 1):
        for x in range(x0 + dx, x1 - dx + 1):
            p = pixel(x, y)
            for i in range(3):
                sums[i] += p[i]
            n += 1
    print(*(s // max(1, n) for s in sums))


if __name__ == "__main__":
    numbers = [int(v) for v in sys.argv[3:]]
    if sys.argv[1] == "find":
        find(sys.argv[2], numbers[:3], numbers[3:7] if len(numbers) >= 7 else None)
    else:
        centre(sys.argv[2], *numbers[:4])
