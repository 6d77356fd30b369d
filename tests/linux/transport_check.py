"""Finds the Transport bar's controls in a screenshot of the view (PPM): along a row of the bar,
counted from the window's lower edge, the bar's own greys give way to the coloured skin of its
controls. Along the buttons' row it prints, as shell assignments, the centres of the play button
and of the go-to-beginning and go-to-end buttons (the second, first and third of the four at the
right end) and of the keyframe button (the first control left of the track); along the track's row (a little lower: the
track is centred below the keyframe dots' strip), the knob's centre and the track's right end.
The needle is taken to stand at the start: the knob and its 3-pixel shadow (20 pixels across) then
begin the track's run, the knob's centre 10 pixels in.

With a third row, that of the keyframe dots, it also prints the centre of the first dot over the
track (first_dot_x), wherever the skin draws it.

usage: transport_check.py SHOT.ppm BUTTONS_ROW_FROM_BOTTOM TRACK_ROW_FROM_BOTTOM [DOTS_ROW_FROM_BOTTOM]"""
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from ppm import read_ppm_pixels  # noqa: E402


# The bar's greys are no lighter than 0.35 (its separators are single pixels); the skin's controls are
# coloured or light.
def coloured(p):
    return max(p) - min(p) > 25 or min(p) > 130


def runs_along(pixel, width, y):
    runs, start = [], None
    for x in range(width):
        if coloured(pixel(x, y)):
            if start is None:
                start = x
        elif start is not None:
            runs.append((start, x - 1))
            start = None
    if start is not None:
        runs.append((start, width - 1))
    # Anti-aliased edges split nothing wider than a pixel.
    return [r for r in runs if r[1] - r[0] >= 2]


def main():
    width, height, pixel = read_ppm_pixels(sys.argv[1])
    buttons = runs_along(pixel, width, height - int(sys.argv[2]))
    row = runs_along(pixel, width, height - int(sys.argv[3]))
    if len(buttons) < 4 or len(row) < 2:
        print("echo 'Failure: the transport rows show %s and %s'; exit 1" % (buttons, row))
        return
    track = max(row, key=lambda r: r[1] - r[0])
    right = [r for r in buttons if r[0] > track[1]]
    if len(right) < 4:
        print("echo 'Failure: no four buttons right of the track %s: %s'; exit 1" % (track, buttons))
        return
    play = right[-3]
    print("play_x=%d" % ((play[0] + play[1]) // 2))
    print("begin_x=%d" % ((right[-4][0] + right[-4][1]) // 2))
    print("end_x=%d" % ((right[-2][0] + right[-2][1]) // 2))
    left = [r for r in buttons if r[1] < track[0]]
    if left:
        # The keyframe button: the first control of the bar's left columns (its menu dot follows).
        print("keyframe_x=%d" % ((left[0][0] + left[0][1]) // 2))
    print("knob_x=%d" % (track[0] + 10))
    print("track_end=%d" % track[1])
    if len(sys.argv) > 4:
        dots = [r for r in runs_along(pixel, width, height - int(sys.argv[4])) if track[0] - 15 <= r[0] <= track[1]]
        if dots:
            print("first_dot_x=%d" % ((dots[0][0] + dots[0][1]) // 2))


main()
