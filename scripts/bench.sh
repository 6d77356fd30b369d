#!/usr/bin/env bash
# Builds Quirabelle in release mode into build-release/ and runs the benchmarks of the lesson road,
# printing one line per figure: the median time, the outside tool's time from the same run where
# there is one, their ratio, and the goal. Benchmarks are measured by hand, never by CI.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
# Only the benchmarks run here are built, three jobs at a time unless QV_JOBS says otherwise: the
# machine is shared, and the figures are worth nothing while it is busy compiling.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=ON >/dev/null
# QV_BENCH_VIEW_ONLY=1 builds and runs the view's frames alone (beside a reference build when one is
# given): the A/B pair of a change to the drawing in a few minutes.
if [ -n "${QV_BENCH_VIEW_ONLY:-}" ]; then
  cmake --build build-release -j "${QV_JOBS:-3}" --target bench_view
else
  cmake --build build-release -j "${QV_JOBS:-3}" --target bench_project bench_render bench_export bench_matrix bench_view \
    bench_rtf bench_zuza_midifile bench_zuza_readers bench_staff bench_import bench_readers quirabelle bench_startup_floor
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# QV_BENCH_CORES (a taskset list, e.g. 2-5) pins every benchmark and the program's starts to those
# cores; the load is printed before and after, as the figures mean little without it.
pin=()
if [ -n "${QV_BENCH_CORES:-}" ]; then
  pin=(taskset -c "$QV_BENCH_CORES")
fi
echo "$(nproc) cores${QV_BENCH_CORES:+, the benchmarks pinned to cores $QV_BENCH_CORES}; load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
# The ten opens of one lesson and the peak memory of one open run in processes of their own: the
# first open is then the process's first, and the peak is not that of the larger lessons opened
# before it (memory given back by a program stays partly its own). The other lesson benchmarks run
# without them.
run() {
  local name=$1 bench=$2
  shift 2
  run_binary "$name" build-release/bench/$bench "$@"
}
run_binary() {
  local name=$1 binary=$2
  shift 2
  "${pin[@]}" "$binary" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null
}
if [ -z "${QV_BENCH_VIEW_ONLY:-}" ]; then
  run bench_project_tenopens bench_project --benchmark_filter=BM_OpenLessonTenTimes
  run bench_project_memory bench_project --benchmark_filter=BM_OpenLessonPeakMemory
  run bench_project_savedmemory bench_project --benchmark_filter=BM_OpenLessonAfterSavePeakMemory
  run bench_project_largememory bench_project --benchmark_filter=BM_ReadLargeSlidePeakMemory
  run bench_project bench_project --benchmark_filter='-BM_OpenLessonTenTimes|BM_OpenLessonPeakMemory|BM_OpenLessonAfterSavePeakMemory|BM_ReadLargeSlidePeakMemory|BM_SaveLessonRepeatedly/.*/saves:2/'
  # The memory of one import, each in a process of its own, beside MuseScore 3's peak on the same file.
  # Once each: MuseScore's conversion of the 2,000 measures takes half a minute.
  run bench_import_xmlmemory bench_import --benchmark_filter=BM_ImportMusicXmlMemory --benchmark_repetitions=1
  run bench_import_gpmemory bench_import --benchmark_filter=BM_ImportGuitarProMemory --benchmark_repetitions=1
  # A process's first Guitar Pro read, and first read of 80,000 OBJ groups, three processes each (the
  # later reads of a process are faster: what the reader sets up once and the pages it reuses).
  for i in 1 2 3; do
    run bench_import_gpfirst$i bench_import --benchmark_filter=BM_ImportGuitarProFirst --benchmark_repetitions=1
    run bench_readers_objfirst$i bench_readers --benchmark_filter=BM_ObjGroupsFirst --benchmark_repetitions=1
  done
  run bench_import_gp bench_import --benchmark_filter='^BM_ImportGuitarPro(/|$)'
  run bench_import_gpmscore bench_import --benchmark_filter=BM_MuseScoreConvertGuitarPro --benchmark_repetitions=1
  run bench_import_gpbars bench_import --benchmark_filter='^BM_ImportGuitarProBars/'
  # The two-staff piano score of 2,000 measures read again and again, beside MuseScore 3 converting it once.
  run bench_import_piano bench_import --benchmark_filter='^BM_ImportMusicXmlPiano/'
  run bench_import_pianomscore bench_import --benchmark_filter=BM_MuseScoreConvertPiano --benchmark_repetitions=1
  # The OBJ groups from N to 16 N beside assimp's reader of the same files (alone: the heap the other
  # readers leave behind slows the later ones).
  run bench_readers bench_readers --benchmark_filter='BM_ObjGroups/|BM_ObjGroupsAssimp'
  # The memory of one read of 80,000 OBJ groups, a process of its own, beside assimp's peak on the file.
  run bench_readers_objmemory bench_readers --benchmark_filter=BM_ObjGroupsMemory --benchmark_repetitions=1
  # The quad-edge cell of a pyramid at 5,000 and 20,000 faces (its apex on every one) beside assimp's
  # reading of the same file.
  run bench_readers_pyramid bench_readers --benchmark_filter='BM_QeCellPyramid(BesideAssimp|Assimp)/'
  # The sequencer's read of a Standard MIDI File of many one-note tracks, beside mido's, repeated in a
  # heap that keeps its pages, and as a process's first read, each size in three processes of its own.
  run bench_zuza_readers bench_zuza_readers --benchmark_filter='BM_SmfTracks(/|Mido)'
  for i in 1 2 3; do
    for n in 500 2000 8000; do
      run bench_zuza_readers_first$n-$i bench_zuza_readers --benchmark_filter="BM_SmfTracksFirst/$n/" --benchmark_repetitions=1
    done
  done
  for bench in bench_render bench_export bench_matrix bench_rtf bench_zuza_midifile bench_staff; do
    run $bench $bench
  done
fi
# The view's frames. With QV_BENCH_REFERENCE=<build folder> (another build with its bench_view, such
# as a release build of the code before a change), that build's frames are drawn in the same run,
# its rounds taking turns with ours, so that the load weighs on both alike; each state is printed
# beside the same state of the reference.
view_filter='^BM_View/|^BM_Floor|^BM_ViewColourOnly'
if [ -n "${QV_BENCH_REFERENCE:-}" ]; then
  reference=$QV_BENCH_REFERENCE/bench/bench_view
  [ -x "$reference" ] || { echo "QV_BENCH_REFERENCE: no benchmark $reference" >&2; exit 1; }
  echo "the view's frames beside the reference build $QV_BENCH_REFERENCE, rounds taking turns"
  for i in 1 2 3; do
    run bench_view_round$i bench_view --benchmark_filter="$view_filter" --benchmark_repetitions=3
    run_binary bench_view_reference$i "$reference" --benchmark_filter="$view_filter" --benchmark_repetitions=3
  done
else
  run bench_view bench_view
fi
if [ -z "${QV_BENCH_VIEW_ONLY:-}" ]; then
  # The program's start, ten times under an X server of its own, beside the floor of a bare Qt window
  # with an OpenGL view (bench/bench_startup.py).
  "${pin[@]}" /usr/bin/python3 bench/bench_startup.py build-release/linux/quirabelle build-release/bench/bench_startup_floor \
    --runs "${QV_START_RUNS:-10}" --json "$out/bench_startup.json" >/dev/null
/usr/bin/python3 - "$out" <<'PY'
import json, sys, os
out = sys.argv[1]
def medians(name):
    with open(os.path.join(out, name + '.json')) as f:
        data = json.load(f)
    result = {}
    for b in data['benchmarks']:
        if b.get('aggregate_name') == 'median':
            # Benchmarks timed by the wall clock carry "/real_time" in their names.
            result[b['run_name'].removesuffix('/real_time')] = b
    return result
def ms(b):
    scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b['time_unit']]
    return b['real_time'] * scale
def linear(big, one):
    # The growth of a run of 16 times the size of the first beside 16 of the first, and its goal.
    growth = ms(big) / (16 * ms(one))
    return f"16x costs {growth:.2f} times 16 of 1x, goal linear (at most 1.25): {'met' if growth <= 1.25 else 'MISSED'}"
def three(runs, digits):
    return ', '.join(f'{ms(r):.{digits}f}' for r in runs[:2]) + f' and {ms(runs[2]):.{digits}f}'
p = medians('bench_project')
if 'BM_OpenLesson/slides:100' in p:
    print(f"the lesson of 100 slides: {p['BM_OpenLesson/slides:100']['lesson_KB']:.0f} KB on disk")
# Opening: under 300 ms for 100 slides, within 25 times a plain pugixml parse of the same files, and
# linear (400 slides under 1.2 s).
for slides, goal in ((10, None), (100, 300.0), (400, 1200.0)):
    run = f'BM_OpenLesson/slides:{slides}'
    if run not in p:
        print(f'open the lesson of {slides} slides: not measured'); continue
    t = ms(p[run])
    line = f'open the lesson of {slides} slides: median {t:.1f} ms ({t / slides:.2f} ms a slide)'
    parse = p.get(f'BM_ParseLessonPugixml/slides:{slides}')
    if parse:
        ratio = t / ms(parse)
        line += f', plain pugixml parse {ms(parse):.1f} ms, ratio {ratio:.1f}'
        if slides == 100:
            line += f"; goal within 25 times: {'met' if ratio <= 25 else 'MISSED'}"
    if goal:
        line += f"; goal under {goal:.0f} ms: {'met' if t < goal else 'MISSED'}"
    print(line)
# The first open after a save of every slide: within 1.2 times a plain open of the same size, each
# paired in the benchmark with a plain open made just before it.
for slides in (10, 100, 400):
    after = p.get(f'BM_OpenLessonAfterSave/slides:{slides}/iterations:3')
    if not after or 'ratio' not in after:
        print(f'the first open of {slides} slides after a save of every slide: not measured'); continue
    ratio = after['ratio']
    print(f"the first open of {slides} slides after a save of every slide: median {after['after_ms']:.1f} ms, plain open "
          f"just before it {after['plain_ms']:.1f} ms, ratio {ratio:.2f}; goal within 1.2: {'met' if ratio <= 1.2 else 'MISSED'}")
large = p.get('BM_ReadLargeSlide')
if large:
    t = ms(large)
    parse = p.get('BM_ParseLargeSlidePugixml')
    beside = f', plain pugixml parse {ms(parse):.1f} ms, ratio {t / ms(parse):.0f}' if parse else ''
    print(f"read a slide of 16,000 tracks and 32,000 changes: median {t:.0f} ms{beside}; goal under 500 ms: {'met' if t < 500 else 'MISSED'}")
else:
    print('read a slide of 16,000 tracks and 32,000 changes: not measured')
lm = medians('bench_project_largememory').get('BM_ReadLargeSlidePeakMemory/iterations:1')
if lm:
    grown = lm['peak_MB'] - lm['start_MB']
    print(f"  its peak resident memory: {grown:.0f} MB over the {lm['start_MB']:.0f} MB the empty program held; "
          f"goal under 100 MB: {'met' if grown < 100 else 'MISSED'}")
pugi_save = p.get('BM_SaveLessonPugixml')
for run, label, goal in (('BM_SaveLesson/edited:0', 'save it unchanged', 1000),
                         ('BM_SaveLesson/edited:1', 'save it after one edit', 1000),
                         ('BM_SaveLesson/edited:100', 'save it with every slide edited', 500)):
    if run not in p:
        print(f'{label}: not measured'); continue
    t = ms(p[run])
    verdict = 'met' if t < goal else 'MISSED'
    beside = ''
    if run.endswith(':100') and pugi_save:
        beside = f', pugixml save_file of the same slides {ms(pugi_save):.1f} ms, ratio {t / ms(pugi_save):.1f}'
    print(f'{label}: median {t:.1f} ms ({t / 100:.2f} ms a slide){beside}; goal under {goal} ms: {verdict}')
peak = medians('bench_project_memory').get('BM_OpenLessonPeakMemory/iterations:1')
if peak:
    mb = peak['peak_MB']
    before = f" (the process held {peak['start_MB']:.0f} MB before the open)" if 'start_MB' in peak else ''
    print(f"peak resident memory of the open lesson: {mb:.0f} MB{before}; goal under 100 MB: {'met' if mb < 100 else 'MISSED'}")
saved = medians('bench_project_savedmemory').get('BM_OpenLessonAfterSavePeakMemory/iterations:1')
if saved:
    mb = saved['peak_MB']
    plain = f", a plain open {peak['peak_MB']:.0f} MB" if peak else ''
    print(f"peak resident memory of the first open after a save of every slide: {mb:.0f} MB{plain}; "
          f"goal under 100 MB: {'met' if mb < 100 else 'MISSED'}")
# The tenth open in one process no slower than the first: met within 5 %, the spread of one open
# from run to run; the heap kept after ten closes shows whether closing leaves anything behind.
ten = medians('bench_project_tenopens').get('BM_OpenLessonTenTimes/iterations:1/manual_time')
if ten:
    first, tenth = ten['first_ms'], ten['tenth_ms']
    ratio = tenth / first
    print(f"open the lesson of 100 slides ten times in one process: first open median {first:.1f} ms, tenth {tenth:.1f} ms, "
          f"ratio {ratio:.2f}, heap kept from the first close to the tenth {ten['heap_growth_MB']:.2f} MB; "
          f"goal tenth no slower than first: {'met' if ratio <= 1.05 else 'MISSED'}")
else:
    print('open the lesson ten times in one process: not measured')
# Ten saves of every slide in one process: the second and the tenth cost what the first does (within
# 5 %), and the tenth grows with the slides alone from 25 to 400.
saves = {n: p.get(f'BM_SaveLessonRepeatedly/slides:{n}/saves:10/iterations:1/manual_time') for n in (25, 50, 100, 200, 400)}
if all(saves.values()):
    for n, b in saves.items():
        print(f"save the lesson of {n} slides ten times in one process: first {b['first_ms']:.1f} ms, second "
              f"{b['second_ms']:.1f}, tenth {b['last_ms']:.1f} ({b['last_ms'] / n:.2f} ms a slide), second and tenth "
              f"to first {b['second_to_first']:.2f} and {b['last_to_first']:.2f}; goal at most 1.05: "
              f"{'met' if max(b['second_to_first'], b['last_to_first']) <= 1.05 else 'MISSED'}")
    print(f'  the tenth save from 25 to 400 slides: {linear(saves[400], saves[25])}')
else:
    print('save the lesson ten times in one process: not measured')
m = medians('bench_matrix')
for ours, eigen, label in (('BM_Product_QvMatrix4f', 'BM_Product_EigenMatrix4d', '4x4 product'),
                           ('BM_MultVec_QvMatrix4f/1000', 'BM_MultVec_EigenMatrix4d/1000', 'MultVec, 1000 points in cache'),
                           ('BM_MultVec_QvMatrix4f/1000000', 'BM_MultVec_EigenMatrix4d/1000000',
                            'MultVec, a million points (48-byte vectors to 32)')):
    if ours in m and eigen in m:
        ratio = m[ours]['real_time'] / m[eigen]['real_time']
        print(f"{label}: {ratio:.2f} times Eigen's time; goal at most 1.0: {'met' if ratio <= 1.0 else 'MISSED'}")
r = medians('bench_render')
prog, cli = r.get('BM_RenderProgram'), r.get('BM_RenderCommandLine')
if prog and cli:
    tp, tc = ms(prog), ms(cli)
    ratio = tp / tc
    verdict = 'met' if ratio <= 1.1 else 'MISSED'
    print(f'render the 3-minute song to WAV: median {tp:.0f} ms, fluidsynth command line {tc:.0f} ms, '
          f'ratio {ratio:.2f}; goal within 1.10: {verdict}')
    print(f'  real-time factor: program {prog["x_realtime"]:.0f}x, command line {cli["x_realtime"]:.0f}x')
else:
    print('render the 3-minute song to WAV: not measured')
e = medians('bench_export')
midi, csv, audio = e.get('BM_ExportMidi'), e.get('BM_ExportCsvmidi'), e.get('BM_ExportAudio')
if midi:
    t = ms(midi)
    verdict = 'met' if t < 50 else 'MISSED'
    beside = f', csvmidi {ms(csv):.1f} ms, ratio {t / ms(csv):.2f}' if csv else ', csvmidi not measured'
    print(f'export the 96-second slide as MIDI: median {t:.1f} ms{beside}; goal under 50 ms: {verdict}')
else:
    print('export the 96-second slide as MIDI: not measured')
if audio:
    t, x = ms(audio), audio['x_realtime']
    verdict = 'met' if x > 20 else 'MISSED'
    beside = f', csvmidi {ms(csv):.1f} ms, ratio {t / ms(csv):.0f}' if csv else ''
    print(f'export it as audio: median {t:.0f} ms, {x:.0f}x real time{beside}; goal over 20x real time: {verdict}')
else:
    print('export it as audio: not measured')
x = medians('bench_rtf')
for size in (1, 4, 16):
    ours, unrtf = x.get(f'BM_RtfToHtml/size:{size}'), x.get(f'BM_Unrtf/size:{size}')
    if not ours or not unrtf:
        print(f'convert {size}x the RTF notes to HTML: not measured'); continue
    ratio = ms(ours) / ms(unrtf)
    line = (f"convert {size}x the RTF notes ({ours['KB']:.0f} KB) to HTML: median {ms(ours):.1f} ms, unrtf --html "
            f"{ms(unrtf):.1f} ms, ratio {ratio:.2f}")
    one = x.get('BM_RtfToHtml/size:1')
    if size == 16 and one:
        line += f"; {linear(ours, one)}"
    print(line)
bt = medians('bench_staff')
runs = [bt.get(f'BM_BarTable/bars:{n}') for n in (240, 960, 3840)]
if all(runs):
    print(f"rebuild the bar table of 240, 960 and 3,840 bars (a change and a lyric line a bar): median "
          f"{three(runs, 2)} ms; {linear(runs[2], runs[0])}")
else:
    print('rebuild the bar table at 240, 960 and 3,840 bars: not measured')
runs = [bt.get(f'BM_BarTableCold/bars:{n}/iterations:60') for n in (240, 960, 3840)]
if all(runs):
    print(f"  rebuilt once with the cache cold, as after an import: median {three(runs, 2)} ms; "
          f"{linear(runs[2], runs[0])}")
for name, label in (('bench_import_xmlmemory', 'import a MusicXML piano score of 2,000 measures'),
                    ('bench_import_gpmemory', 'import a Guitar Pro file of 512 bars')):
    with open(os.path.join(out, name + '.json')) as f:
        m = next(iter(json.load(f)['benchmarks']), None)
    if not m or m.get('mscore_peak_MiB', -1) <= 0:
        print(f'{label}: memory not measured'); continue
    ms3 = m['mscore_peak_MiB']
    met = m['peak_MiB'] < ms3 and m['held_MiB'] < ms3
    print(f"{label}: peak resident memory {m['peak_MiB']:.0f} MiB ({m['start_MiB']:.0f} before the read), "
          f"{m['held_MiB']:.0f} MiB held after it, MuseScore 3's peak converting the same file {ms3:.0f} MiB; "
          f"goal both under MuseScore's: {'met' if met else 'MISSED'}")
import statistics
with open(os.path.join(out, 'bench_startup.json')) as f:
    st = json.load(f)
frame, panel = statistics.median(st['frame_ms']), statistics.median(st['panel_ms'])
floor, xdpy = statistics.median(st['floor_frame_ms']), statistics.median(st['xdpyinfo_ms'])
seen = statistics.median(st['frame_seen_ms'])
print(f"start to the first frame, {st['runs']} starts: median {frame:.0f} ms (range {min(st['frame_ms'])} to "
      f"{max(st['frame_ms'])}), a bare Qt window's first frame {floor:.0f} ms, ratio {seen / floor:.2f} "
      f"(xdpyinfo {xdpy:.0f} ms); goal under 300 ms: {'met' if frame < 300 else 'MISSED'}")
print(f"start to the set-up panel usable: median {panel:.0f} ms (range {min(st['panel_ms'])} to {max(st['panel_ms'])}), "
      f"{panel / floor:.1f} times the bare window's first frame; goal under 800 ms: {'met' if panel < 800 else 'MISSED'}")
z = medians('bench_zuza_midifile')
sched, mido = z.get('BM_ScheduleSong'), z.get('BM_MidoReadAndIterate/manual_time')
if sched and mido:
    ratio = ms(sched) / ms(mido)
    print(f"schedule the 100,000-event song through the transport: median {ms(sched):.1f} ms, mido reading and "
          f"iterating the same file {ms(mido):.1f} ms, ratio {ratio:.2f}; goal at most 1.0: {'met' if ratio <= 1.0 else 'MISSED'}")
else:
    print('schedule the 100,000-event song: not measured')
midicsv = z.get('BM_Midicsv')
for kind in ('Write', 'Read'):
    runs = [z.get(f'BM_SongFile{kind}/tracks:{n}') for n in (4, 16, 64)]
    if not all(runs):
        print(f'{kind.lower()} the song file at 4, 16 and 64 tracks: not measured'); continue
    beside = ''
    if midicsv:
        # Per event, beside midicsv's pass over the 100,000-event Standard MIDI File.
        per_event = ms(runs[2]) / (64 * 2 * 2500)
        beside = f', {per_event * 1e6:.0f} ns an event where midicsv takes {ms(midicsv) / 100000 * 1e6:.0f}'
    print(f"{kind.lower()} the song file at 4, 16 and 64 tracks of 2,500 notes: median "
          f"{three(runs, 1)} ms{beside}; {linear(runs[2], runs[0])}")
def single(name, run_name):
    # A run of one repetition has no aggregates: its one result.
    with open(os.path.join(out, name + '.json')) as f:
        for b in json.load(f)['benchmarks']:
            if b['run_name'].removesuffix('/real_time') == run_name and not b.get('error_occurred'):
                return b
    return None
def firsts(prefix, run_name):
    # The one read of each of the three processes.
    return [ms(b) for b in (single(f'{prefix}{i}', run_name) for i in (1, 2, 3)) if b]
zr = medians('bench_zuza_readers')
runs = [zr.get(f'BM_SmfTracks/{n}') for n in (500, 2000, 8000)]
midos = [zr.get(f'BM_SmfTracksMido/{n}') for n in (500, 2000, 8000)]
smf_firsts = [firsts(f'bench_zuza_readers_first{n}-', f'BM_SmfTracksFirst/{n}/iterations:1') for n in (500, 2000, 8000)]
if all(runs) and all(midos):
    # mido's time includes its Python start, as a program reading the file would pay it.
    ratios = ', '.join(f'{ms(r) / ms(m):.2f}' for r, m in zip(runs, midos))
    first = ''
    if all(len(f) == 3 for f in smf_firsts):
        medians_first = [statistics.median(f) for f in smf_firsts]
        first = (f"; a process's first read (median of three processes, each page touched for the first time) "
                 f"{', '.join(f'{m:.1f}' for m in medians_first[:2])} and {medians_first[2]:.1f} ms, "
                 f"16x costs {medians_first[2] / (16 * medians_first[0]):.2f} times 16 of 1x")
    print(f"read a Standard MIDI File of 500, 2,000 and 8,000 one-note tracks into a song and end it: median "
          f"{three(runs, 1)} ms, mido {three(midos, 0)} ms, ratios {ratios}; {linear(runs[2], runs[0])}{first}")
else:
    print('read a Standard MIDI File of 500, 2,000 and 8,000 tracks: not measured')
gp_first = firsts('bench_import_gpfirst', 'BM_ImportGuitarProFirst/iterations:1')
gp = medians('bench_import_gp').get('BM_ImportGuitarPro')
gp_mscore = single('bench_import_gpmscore', 'BM_MuseScoreConvertGuitarPro/iterations:1')
if len(gp_first) == 3 and gp:
    beside = f", MuseScore 3 converting the same file {ms(gp_mscore):.0f} ms" if gp_mscore else ''
    first = statistics.median(gp_first)
    print(f"read a Guitar Pro file of 512 bars, a process's first read: median of three processes {first:.0f} ms "
          f"(range {min(gp_first):.0f} to {max(gp_first):.0f}), a later read {ms(gp):.0f} ms{beside}; goal under 300 ms: "
          f"{'met' if first < 300 else 'MISSED'}")
else:
    print('read a Guitar Pro file of 512 bars: not measured')
gpb = medians('bench_import_gpbars')
gp_bars = [gpb.get(f'BM_ImportGuitarProBars/bars:{n}') for n in (240, 960, 3840)]
if all(gp_bars):
    print(f"read a Guitar Pro file of 240, 960 and 3,840 bars (the song holds 999 of them, the tablature all): median "
          f"{three(gp_bars, 1)} ms; 960 costs {ms(gp_bars[1]) / (4 * ms(gp_bars[0])):.2f} times 4 of 240; {linear(gp_bars[2], gp_bars[0])}")
else:
    print('read a Guitar Pro file of 240, 960 and 3,840 bars: not measured')
piano = medians('bench_import_piano').get('BM_ImportMusicXmlPiano/measures:2000')
piano_mscore = single('bench_import_pianomscore', 'BM_MuseScoreConvertPiano/measures:2000/iterations:1')
if piano and piano_mscore:
    print(f"read a MusicXML piano score of 2,000 measures on two staves (the song its first 999 bars): median "
          f"{ms(piano):.0f} ms, MuseScore 3 converting it {ms(piano_mscore):.0f} ms, ratio {ms(piano) / ms(piano_mscore):.2f}")
else:
    print('read a MusicXML piano score of 2,000 measures: not measured')
om = single('bench_readers_objmemory', 'BM_ObjGroupsMemory/80000/iterations:1')
if om and om.get('assimp_peak_MiB', -1) > 0:
    met = om['peak_MiB'] <= om['assimp_peak_MiB'] and om['held_MiB'] <= om['assimp_peak_MiB']
    print(f"read 80,000 OBJ groups, the memory: the process's peak {om['peak_MiB']:.0f} MiB, {om['held_MiB']:.0f} MiB held after it "
          f"({om['heap_MiB']:.0f} MiB of heap, {om['heap_MiB'] * 1048576 / 80000 / 1024:.1f} kB a group), assimp's peak on the same file "
          f"{om['assimp_peak_MiB']:.0f} MiB; goal at most assimp's: {'met' if met else 'MISSED'}")
else:
    print('read 80,000 OBJ groups, the memory: not measured')
rd = medians('bench_readers')
runs = [rd.get(f'BM_ObjGroups/{n}') for n in (5000, 20000, 80000)]
assimps = [rd.get(f'BM_ObjGroupsAssimp/{n}') for n in (5000, 20000, 80000)]
obj_first = firsts('bench_readers_objfirst', 'BM_ObjGroupsFirst/80000/iterations:1')
if all(runs) and all(assimps):
    ratios = ', '.join(f'{ms(r) / ms(a):.2f}' for r, a in zip(runs, assimps))
    first = f", a process's first read of 80,000 {statistics.median(obj_first):.0f} ms" if len(obj_first) == 3 else ''
    worst = max([ms(runs[2])] + ([statistics.median(obj_first)] if len(obj_first) == 3 else []))
    print(f"read 5,000, 20,000 and 80,000 OBJ groups: median {three(runs, 0)} ms{first}, assimp {three(assimps, 0)} ms, "
          f"ratios {ratios}; {linear(runs[2], runs[0])}; goal 80,000 under 1 s: {'met' if worst < 1000 else 'MISSED'}")
else:
    print('read 5,000, 20,000 and 80,000 OBJ groups: not measured')
PY
fi
# The view's frames, beside the reference build's when there is one.
/usr/bin/python3 - "$out" <<'PY'
import json, sys, os
out = sys.argv[1]
def medians(name):
    with open(os.path.join(out, name + '.json')) as f:
        data = json.load(f)
    return {b['run_name'].removesuffix('/real_time'): b for b in data['benchmarks'] if b.get('aggregate_name') == 'median'}
def ms(b):
    return b['real_time'] * {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b['time_unit']]
def rounds(prefix):
    # The runs of a benchmark in rounds of its own (prefix1, prefix2, ...): for each run, the round
    # whose median is the median of the rounds' (the middle one, by time).
    by_run = {}
    i = 1
    while os.path.exists(os.path.join(out, f'{prefix}{i}.json')):
        for name, b in medians(f'{prefix}{i}').items():
            by_run.setdefault(name, []).append(b)
        i += 1
    return {name: sorted(bs, key=ms)[(len(bs) - 1) // 2] for name, bs in by_run.items()}
reference = rounds('bench_view_reference')
v = rounds('bench_view_round') if reference else medians('bench_view')
floor = v.get('BM_Floor')
states = ('empty slide', 'page cells', 'Timeline', 'Instrument box', '3D guitar')
if floor:
    f = ms(floor)
    for i, label in enumerate(states):
        s = v.get(f'BM_View/state:{i}')
        if not s:
            print(f'a frame of the view, {label}: not measured')
            continue
        ratio = ms(s) / f
        # Goals: within 3 times the floor (the clear and one full-view quad), and each pixel drawn
        # about once: at most 1.3 views of fragments shaded (the floor shades one).
        line = (f"a frame of the view at 1280x800, one llvmpipe thread, {label}: median {ms(s):.1f} ms, "
                f"{ratio:.2f} times the floor's {f:.1f} ms; goal within 3: {'met' if ratio <= 3 else 'MISSED'}")
        if 'views_shaded' in s:
            shaded = s['views_shaded']
            line += f"; {shaded:.2f} views shaded, goal at most 1.3: {'met' if shaded <= 1.3 else 'MISSED'}"
        print(line)
        r = reference.get(f'BM_View/state:{i}')
        if r:
            rf = reference.get('BM_Floor')
            beside = f", its floor {ms(rf):.1f} ms" if rf else ''
            line = (f"  beside the reference build, {label}: median {ms(r):.1f} ms{beside}; this build takes "
                    f"{ms(s) / ms(r):.2f} times the reference's time")
            if 'views_shaded' in r and 'views_shaded' in s:
                line += f"; views shaded {s['views_shaded']:.2f} here, {r['views_shaded']:.2f} there"
            print(line)
    # The same floor in a frame of colour alone (no depth buffer): the renderer's fast path for 2D,
    # which any bound depth buffer turns off; then copied into the window, as a view drawn so
    # would be; and the Timeline drawn so, with how many of its pixels differ from the direct frame.
    colour_only, copied_in = v.get('BM_FloorColourOnly'), v.get('BM_FloorCopiedIn')
    if colour_only and copied_in:
        print(f"the floor in a frame of colour alone: {ms(colour_only):.2f} ms ({ms(colour_only) / f:.2f} times the "
              f"window's); copied into the window {ms(copied_in):.1f} ms ({ms(copied_in) / f:.2f} times)")
    t = v.get('BM_ViewColourOnly/state:2')
    if t:
        print(f"the Timeline drawn into a frame of colour alone and copied in: {ms(t):.1f} ms, {ms(t) / f:.2f} times "
              f"the floor; {t.get('px_differ', 0):.0f} pixels differ from its direct frame, by up to "
              f"{t.get('max_level', 0):.0f} levels")
else:
    print('a frame of the view: the floor was not measured')
PY
echo "load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
