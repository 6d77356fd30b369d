#!/usr/bin/env bash
# File > Add File... of two Wavefront OBJ models whose material library lies outside their folder,
# one by "../" and one by an absolute path, with the program run under strace (every open of a
# file, in every thread, written to a log of its own). Each model raises one alert naming the model
# and the library and is read without it: it is kept in the lesson as a scene and the slide's 3D
# frame shows. The strace log shows the models opened and neither library, nor anything of the
# folder beside the models' own. Then quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
real_app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

command -v strace >/dev/null || fail "strace is not installed (scripts/packages.txt)"
mkdir -p "$work/media" "$work/secret"
printf 'newmtl red\nKd 1 0 0\n' >"$work/secret/Stolen.mtl"
printf 'newmtl red\nKd 1 0 0\n' >"$work/secret/Absolute.mtl"
# A box of 2 x 2 x 2, its six quads wound outwards: scaled to the grid, it covers the frame's centre.
box() {
  echo "mtllib $1"
  for i in 0 1 2 3 4 5 6 7; do echo "v $((2 * (i & 1))) $((2 * ((i >> 1) & 1))) $((2 * ((i >> 2) & 1)))"; done
  echo "g box"
  echo "usemtl red"
  printf 'f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n'
}
box "../secret/Stolen.mtl" >"$work/media/Dotted.obj"
box "$work/secret/Absolute.mtl" >"$work/media/Rooted.obj"

# The program under strace: -D keeps the program the process start() launched (its window's pid is
# the one xdotool looks for), -f follows its threads and children, and only the calls that open a
# file stop it (--seccomp-bpf).
opens="$work/opens"
cat >"$work/traced" <<EOF
#!/bin/sh
exec strace -D -f -qq --seccomp-bpf -e trace=open,openat,openat2,creat -o "$opens" "$real_app" "\$@"
EOF
chmod +x "$work/traced"
app="$work/traced"

song="$work/Song.lesson"
answers=("$song" "$work/media/Dotted.obj" "$work/media/Rooted.obj")
start

n=0
for model in Dotted Rooted; do
  n=$((n + 1))
  menu Down Down Down Down Down Down Return   # File > Add File...
  await_times "file(add,file) ...OK" "$n"
  case $model in
    Dotted) library="../secret/Stolen.mtl" ;;
    Rooted) library="$work/secret/Absolute.mtl" ;;
  esac
  alert="alert \"Quirabelle\" \"The OBJ file \"$work/media/$model.obj\" names the material library \"$library\", which is outside the model's folder; the model is read without it.\" [OK] -> ok"
  [ "$(grep -cxF -- "$alert" "$log" || true)" = 1 ] || fail "the $model model's library was not refused with one alert: $(grep '^alert ' "$log" || true)"
  [ "$(grep -c '^alert ' "$log" || true)" = "$n" ] || fail "more alerts than one a model: $(grep '^alert ' "$log")"
done
# The lesson keeps each model as a scene, and the slide's 3D frame shows.
for model in Dotted Rooted; do
  [ -s "$song/Geometry/$model.xob" ] || fail "the $model model was not kept in the lesson as a scene: $(ls -R "$song")"
done
await_frame "$win" >"$work/frame" || fail "the slide's view does not show its 3D frame: $(<"$work/frame")"
quit_by_close_box

# Every path the program opened, from strace's lines: 'pid openat(AT_FDCWD, "path", ...) = fd'.
grep -qF "\"$work/media/Dotted.obj\"" "$opens" || fail "strace recorded no open of the model: $(wc -l <"$opens") lines"
grep -qF "\"$work/media/Rooted.obj\"" "$opens" || fail "strace recorded no open of the second model"
# Joined to the model's folder or not, a library's name in an open is a read outside the folder.
if grep -E 'secret|Stolen\.mtl|Absolute\.mtl' "$opens"; then fail "a library outside the model's folder was opened"; fi
echo "each model was refused its library with one alert and kept ($(<"$work/frame")); strace recorded $(wc -l <"$opens") opens, none of either library"
