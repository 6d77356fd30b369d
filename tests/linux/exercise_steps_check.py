# Reads a screenshot (binary PPM) of the view showing the lesson ExerciseSteps.lesson in its 3D
# frame: a green page whose left cell is filled red and belongs to the first exercise step, and
# whose right cell is filled blue and belongs to the second. Counts the red and the blue pixels
# right of the switch bar's column (x = 101 on), every second pixel of every second row, and checks
# that the step named by the second argument ("first" or "second") shows its colour, a cell's worth
# (some thousands), and the other hardly at all (the scene's axes draw a few pixels of red and
# blue). Prints the counts; exits 1 with "Failure:".
import sys

from ppm import read_ppm_pixels as read_ppm


def main():
    path, step = sys.argv[1], sys.argv[2]
    width, height, px = read_ppm(path)
    red = blue = 0
    for y in range(0, height, 2):
        for x in range(101, width, 2):
            r, g, b = px(x, y)
            if r > 200 and g < 60 and b < 60:
                red += 1
            elif b > 200 and r < 60 and g < 60:
                blue += 1
    reading = "red %d, blue %d" % (red, blue)
    shown, hidden = (red, blue) if step == "first" else (blue, red)
    if shown < 2000:
        print("Failure: the %s step's cell does not show: %s" % (step, reading))
        sys.exit(1)
    if hidden > 200:
        print("Failure: the other step's cell shows with the %s step: %s" % (step, reading))
        sys.exit(1)
    print(reading)


main()
