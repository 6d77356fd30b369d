#!/usr/bin/python3
"""The program's start, measured N times under a virtual X server of its own.

    bench/bench_startup.py PROGRAM FLOOR [--runs N] [--json FILE] [--beside OTHER]

Each run starts PROGRAM (the optimised quirabelle) with a home of its own, as a user's first start,
and reads its log as it comes: "first frame drawn after N ms" and "set-up panel usable after N ms"
are the program's own times since its process started. The run then asks the window's "_QV_SYNC"
answer, which must list the set-up panel (box 9) among the shown boxes, and ends the program. Beside
it, in the same round, FLOOR (bench_startup_floor: a Qt window with a cleared OpenGL view of the same
kind) and xdpyinfo run against the same server: the floor's first frame and a plain X client's
connect-query-exit, both timed here from their start. The runs of each kind alternate, so that a
load that comes and goes weighs on all of them alike. With --beside, OTHER (another build of the
program, the one before a change) starts in the same rounds, after PROGRAM, and is measured alike.

The program's own figures count from its start as the kernel keeps it, in whole clock ticks (10 ms
here): they read up to a tick late. Each round's first frame is therefore set beside the floor's as
both are timed here, from the start of each process to its line's arrival, and the ratio of each
round is printed (the program's own figure beside it).
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCALE = float(os.environ.get('QV_TEST_TIME_SCALE', '1'))
WAIT = 60.0 * SCALE


class Run:
    """A started program whose output lines are kept with the time each arrived (ms since its start)."""

    def __init__(self, argv, env):
        self.lines = []
        self.cond = threading.Condition()
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                     env=env)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            t = (time.monotonic() - self.t0) * 1000.0
            with self.cond:
                self.lines.append((t, raw.decode(errors='replace').rstrip('\n')))
                self.cond.notify_all()
        with self.cond:
            self.lines.append((None, None))  # the end of the output
            self.cond.notify_all()

    def await_line(self, pattern, what):
        """The first line matching the pattern and its arrival time; fails past the bound or at the program's end."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + WAIT
        seen = 0
        with self.cond:
            while True:
                for t, line in self.lines[seen:]:
                    if line is None:
                        fail(f'the program ended while the benchmark waited for {what}', self)
                    m = regex.search(line)
                    if m:
                        return t, m
                seen = len(self.lines)
                left = deadline - time.monotonic()
                if left <= 0:
                    fail(f'waited {WAIT:.0f} s for {what}', self)
                self.cond.wait(left)

    def end(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(WAIT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.reader.join(5)


def fail(why, run=None):
    print(f'Failure: {why}')
    if run:
        print('---- the output, its last 40 lines')
        for _, line in run.lines[-40:]:
            if line is not None:
                print(line)
        run.end()
    sys.exit(1)


def start_server():
    """An Xvfb that picks its own display and says its number once it takes connections."""
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write_fd), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp',
                               '-noreset'], pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b''
    deadline = time.monotonic() + WAIT
    with os.fdopen(read_fd, 'rb') as pipe:
        while not number.endswith(b'\n') and time.monotonic() < deadline:
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        fail('the virtual X server did not start')
    return server, ':' + number.decode().strip()


def main_window(pid, env):
    """The program's large window, as the front-end scripts find it."""
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(pid)], env=env, capture_output=True,
                           text=True).stdout.split()
    for wid in found:
        geometry = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', wid], env=env, capture_output=True,
                                  text=True).stdout
        width = re.search(r'WIDTH=(\d+)', geometry)
        if width and int(width.group(1)) >= 800:
            return wid
    return None


def program_run(program, env):
    run = Run([program], env)
    t_frame, m_frame = run.await_line(r'first frame drawn after (\d+) ms', 'the first frame')
    t_panel, m_panel = run.await_line(r'set-up panel usable after (\d+) ms', 'the set-up panel')
    # The interface-state report: every event handled and a frame shown, the panel among the boxes.
    deadline = time.monotonic() + WAIT
    wid = None
    while not wid and time.monotonic() < deadline:
        wid = main_window(run.proc.pid, env)
    if not wid:
        fail('the Quirabelle window was not found', run)
    subprocess.run(['xprop', '-id', wid, '-f', '_QV_SYNC', '32c', '-set', '_QV_SYNC', '1'], env=env, check=True)
    _, m_sync = run.await_line(r'^sync 1 (.*)$', 'the answer "sync 1"')
    if not re.search(r'(^| )9:', m_sync.group(1)):
        fail(f'the set-up panel is not among the shown boxes: {m_sync.group(1)}', run)
    run.end()
    return {'frame_ms': int(m_frame.group(1)), 'panel_ms': int(m_panel.group(1)), 'frame_seen_ms': t_frame,
            'panel_seen_ms': t_panel}


def floor_run(floor, env):
    run = Run([floor], env)
    t_frame, _ = run.await_line(r'^first frame drawn$', "the floor's first frame")
    run.end()
    return t_frame


def xdpyinfo_run(env):
    t0 = time.monotonic()
    subprocess.run(['xdpyinfo'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.monotonic() - t0) * 1000.0


def print_rounds(result, prefix='', bound=1.5):
    """Each round's first frame against the floor's of the same round, both timed from their start here."""
    within = 0
    rounds = zip(result[prefix + 'frame_seen_ms'], result[prefix + 'frame_ms'], result['floor_frame_ms'])
    for i, (seen, own, floor) in enumerate(rounds):
        ratio = seen / floor
        within += ratio <= bound
        print(f"round {i + 1}: first frame {seen:.0f} ms (its own clock {own} ms), floor {floor:.0f} ms: "
              f"{ratio:.2f} times")
    print(f"first frame within {bound} times the floor's in {within} of {len(result['floor_frame_ms'])} rounds")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('floor')
    parser.add_argument('--runs', type=int, default=10)
    parser.add_argument('--json')
    parser.add_argument('--beside', help='another build of the program, started in the same rounds')
    args = parser.parse_args()
    server, display = start_server()
    work = tempfile.mkdtemp()
    try:
        program, floor, outside, beside = [], [], [], []
        for i in range(args.runs):
            home = os.path.join(work, f'home{i}')
            os.makedirs(os.path.join(home, '.config'))
            env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                       QUIRABELLE_LOG_TO_STDERR='1')
            env.pop('QUIRABELLE_PANEL_SCRIPT', None)
            floor.append(floor_run(args.floor, env))
            outside.append(xdpyinfo_run(env))
            program.append(program_run(args.program, env))
            if args.beside:
                home = os.path.join(work, f'beside{i}')
                os.makedirs(os.path.join(home, '.config'))
                env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'))
                beside.append(program_run(args.beside, env))
        result = {
            'runs': args.runs,
            'frame_ms': [r['frame_ms'] for r in program],
            'panel_ms': [r['panel_ms'] for r in program],
            'frame_seen_ms': [r['frame_seen_ms'] for r in program],
            'panel_seen_ms': [r['panel_seen_ms'] for r in program],
            'floor_frame_ms': floor,
            'xdpyinfo_ms': outside,
        }
        if args.beside:
            result['beside_frame_ms'] = [r['frame_ms'] for r in beside]
            result['beside_panel_ms'] = [r['panel_ms'] for r in beside]
            result['beside_frame_seen_ms'] = [r['frame_seen_ms'] for r in beside]
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    if args.json:
        with open(args.json, 'w') as f:
            json.dump(result, f)
    med = {k: statistics.median(v) for k, v in result.items() if isinstance(v, list)}
    print(f"{args.runs} starts: first frame median {med['frame_ms']:.0f} ms (seen here {med['frame_seen_ms']:.0f}), "
          f"set-up panel usable {med['panel_ms']:.0f} ms (seen here {med['panel_seen_ms']:.0f}); "
          f"floor's first frame {med['floor_frame_ms']:.0f} ms, xdpyinfo {med['xdpyinfo_ms']:.0f} ms")
    print_rounds(result)
    if args.beside:
        print(f"beside it, {args.beside}: first frame median {med['beside_frame_ms']:.0f} ms "
              f"({min(result['beside_frame_ms'])} to {max(result['beside_frame_ms'])}), set-up panel usable "
              f"{med['beside_panel_ms']:.0f} ms ({min(result['beside_panel_ms'])} to {max(result['beside_panel_ms'])}); "
              f"this program {min(result['frame_ms'])} to {max(result['frame_ms'])} and "
              f"{min(result['panel_ms'])} to {max(result['panel_ms'])}")
        print_rounds(result, 'beside_')


if __name__ == '__main__':
    main()
