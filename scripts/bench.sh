#!/usr/bin/env bash
# Builds Quirabelle in release mode into build-release/ and runs the benchmarks of the lesson road,
# printing one line per figure: the median time, the outside tool's time from the same run where
# there is one, their ratio, and the goal. Benchmarks are measured by hand, never by CI.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup.sh build-release -DCMAKE_BUILD_TYPE=Release
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for bench in bench_project bench_render bench_export; do
  build-release/bench/$bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/$bench.json" --benchmark_out_format=json >/dev/null
done
/usr/bin/python3 - "$out" <<'PY'
import json, sys, os
out = sys.argv[1]
def medians(name):
    with open(os.path.join(out, name + '.json')) as f:
        data = json.load(f)
    result = {}
    for b in data['benchmarks']:
        if b.get('aggregate_name') == 'median':
            result[b['run_name']] = b
    return result
def ms(b):
    scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b['time_unit']]
    return b['real_time'] * scale
p = medians('bench_project')
for run, label in (('BM_OpenLesson', 'open the lesson of 100 slides'),
                   ('BM_SaveLesson/edited:0', 'save it unchanged'),
                   ('BM_SaveLesson/edited:1', 'save it after one edit')):
    if run not in p:
        print(f'{label}: not measured'); continue
    t = ms(p[run])
    verdict = 'met' if t < 1000 else 'MISSED'
    print(f'{label}: median {t:.1f} ms ({t / 100:.2f} ms a slide); goal under 1000 ms: {verdict}')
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
for run, label, goal in (('BM_ExportMidi', 'export the 96-second slide as MIDI', None),
                         ('BM_ExportAudio', 'export it as audio', 20.0)):
    if run not in e:
        print(f'{label}: not measured'); continue
    t = ms(e[run])
    if goal is None:
        verdict = 'met' if t < 50 else 'MISSED'
        print(f'{label}: median {t:.1f} ms; goal under 50 ms: {verdict}')
    else:
        x = e[run]['x_realtime']
        verdict = 'met' if x > goal else 'MISSED'
        print(f'{label}: median {t:.0f} ms, {x:.0f}x real time; goal over {goal:.0f}x: {verdict}')
PY
