# The Inspector's column as the panel scripts read it (sourced after frontend_lib.sh; needs
# xwd, ImageMagick, and WIDTH, HEIGHT and x5, the column's left, of the window).

shot() { xwd -silent -id "$win" | convert xwd:- ppm:- >"$work/shot.ppm"; }

# The Inspector's caption strip, read down the column 8 pixels inside the window's right edge (no
# tab text reaches it): its top row in a grey of 36 to 38 with the white rule over the row below,
# then rows each no lighter than the one above, down to 25 to 27, over 18 rows or more. Prints the
# strip's top and bottom window rows and its greys once it shows (the box draws over the frames
# after it is chosen: the window is read again until the strip is there, within wait_until's bound).
caption_reading=""
caption_shows() {
  shot
  caption_reading=$(convert "$work/shot.ppm" -crop "1x120+$((WIDTH - 8))+0" +repage -depth 8 txt:- |
      awk -F'[(),:]' 'NR > 1 { g[n++] = $4 + 0 }
        END {
          for (i = 0; i + 1 < n; i++) {
            if (g[i] < 36 || g[i] > 38 || g[i + 1] < 120) continue
            last = g[i]; j = i + 2
            while (j < n && g[j] <= last && g[j] >= 25) { last = g[j]; j++ }
            if (j - i >= 18 && last <= 27) { print i, j - 1, g[i], last; exit 0 }
          }
          print "no caption strip in the column"; exit 1
        }')
}
caption() {
  wait_until "the Inspector's caption strip at the top of its column" caption_shows
  echo "$caption_reading"
}

# A digest of the Inspector's column below its strip.
crop_below() {
  convert "$work/shot.ppm" -crop "232x$((HEIGHT - $1 - 1))+$x5+$(($1 + 1))" +repage -depth 8 rgb:- | md5sum | cut -c1-32
}
