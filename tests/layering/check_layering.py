#!/usr/bin/env python3
"""Fails when the core breaks its layering.

Three rules, all read straight from the sources:
- a file of a core library includes only headers of its own library or of one listed before it in
  QV_CORE_LAYERS (common/CMakeLists.txt), so each library links against the ones below it alone;
- inside a library that lists its sub-folders (QV_GENERIC_FOLDERS in common/generic/CMakeLists.txt),
  every file sits in one of them, and a header includes only headers of its own sub-folder or of one
  listed before it: the sources are one library and may include any of them;
- nothing in common/ includes a windowing, sound, MIDI or other platform header: those live in linux/
  behind our own interfaces, so the core builds and tests without a display or a device.

Usage: check_layering.py <repository root>. Prints one line per violation and exits 1 if there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Headers the core must never see. OpenGL itself (GL/gl.h, GL/glext.h, GLU) is the drawing API of the
# core and stays allowed; the window-system bindings of GL are platform.
PLATFORM = [
    (re.compile(r'^Qt[A-Za-z]*/'), 'Qt'),
    (re.compile(r'^Q[A-Z][A-Za-z]*(\.h)?$'), 'Qt'),
    (re.compile(r'^q[a-z]+\.h$'), 'Qt'),
    (re.compile(r'^(X11|xcb|wayland|Xm)/|^X11|^wayland-|^xcb'), 'X11/Wayland'),
    (re.compile(r'^GL/(glx|glxext|glut|freeglut)\.h$|^EGL/|^GLES|^GLFW/|^SDL'), 'window-system GL'),
    (re.compile(r'^alsa/|^asoundlib\.h$|^sys/(soundcard|asoundlib)\.h$'), 'ALSA'),
    (re.compile(r'^(rtmidi/)?RtMidi\.h$|^rtmidi/'), 'RtMidi'),
    (re.compile(r'^(rtaudio/)?RtAudio\.h$|^rtaudio/'), 'RtAudio'),
    (re.compile(r'^(portmidi|porttime)\.h$|^portaudio\.h$'), 'PortMidi/PortAudio'),
    (re.compile(r'^(jack|pulse|pipewire-[0-9.]+|spa)/'), 'sound server'),
    (re.compile(r'^(gtk|gdk|glib|gio|dbus)[-/]|^glib\.h$|^gtk/'), 'desktop toolkit'),
    (re.compile(r'^linux/|^sys/(ioctl|inotify|epoll)\.h$'), 'Linux kernel'),
    (re.compile(r'^(windows|winsock2?|objbase)\.h$|^(Cocoa|AppKit|Carbon|CoreFoundation|CoreAudio|CoreMIDI'
                r'|AudioToolbox|AudioUnit|QuickTime|CoreVideo|OpenGL)/', re.I), 'other platform'),
]

SOURCE_EXT = ('.h', '.hpp', '.hh', '.cpp', '.cc', '.cxx', '.c', '.inl', '.ipp')


def core_layers(root):
    text = open(os.path.join(root, 'common', 'CMakeLists.txt'), encoding='utf-8').read()
    m = re.search(r'set\(\s*QV_CORE_LAYERS\s+([^)]*)\)', text)
    if not m:
        sys.exit('check_layering: no QV_CORE_LAYERS in common/CMakeLists.txt')
    return m.group(1).split()


def sub_folders(root, layer):
    """The ordered sub-folders of a layer that lists them, or None."""
    path = os.path.join(root, 'common', layer, 'CMakeLists.txt')
    if not os.path.isfile(path):
        return None
    m = re.search(r'set\(\s*QV_' + layer.upper() + r'_FOLDERS\s+([^)]*)\)', open(path, encoding='utf-8').read())
    return m.group(1).split() if m else None


def sub_folder_of(path, common, layer):
    parts = os.path.relpath(path, common).split(os.sep)
    return parts[1] if len(parts) > 2 and parts[0] == layer else None


def include_roots(common):
    # "basics/X.h" resolves from common/; a library with its own src/ tree ("zuza/Song.h") from there.
    roots = [common]
    for layer in os.listdir(common):
        src = os.path.join(common, layer, 'src')
        if os.path.isdir(src):
            roots.append(src)
    return roots


def layer_of(path, common):
    rel = os.path.relpath(path, common)
    return rel.split(os.sep)[0] if not rel.startswith('..') else None


def resolve(name, including_file, roots):
    for base in [os.path.dirname(including_file)] + roots:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def strip_block_comments(text):
    return re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)


def check(root):
    common = os.path.join(root, 'common')
    layers = core_layers(root)
    rank = {name: i for i, name in enumerate(layers)}
    roots = include_roots(common)
    linux_headers = set()
    linux_dir = os.path.join(root, 'linux')
    if os.path.isdir(linux_dir):
        for _, _, files in os.walk(linux_dir):
            linux_headers.update(f for f in files if f.endswith(('.h', '.hpp')))
    folders = {layer: sub_folders(root, layer) for layer in layers}
    folder_rank = {layer: {name: i for i, name in enumerate(names)} for layer, names in folders.items() if names}
    problems = []
    checked = 0
    for dirpath, _, files in os.walk(common):
        for f in sorted(files):
            if not f.endswith(SOURCE_EXT):
                continue
            path = os.path.join(dirpath, f)
            own = layer_of(path, common)
            if own not in rank:
                problems.append(f'{os.path.relpath(path, root)}: folder "{own}" is not in QV_CORE_LAYERS')
                continue
            checked += 1
            own_folder = None
            if own in folder_rank:
                own_folder = sub_folder_of(path, common, own)
                if own_folder not in folder_rank[own]:
                    problems.append(f'{os.path.relpath(path, root)}: not in one of {own}\'s sub-folders '
                                    f'({" ".join(folders[own])})')
                    continue
            text = strip_block_comments(open(path, encoding='utf-8', errors='replace').read())
            for lineno, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(2).strip()
                where = f'{os.path.relpath(path, root)}:{lineno}'
                target = resolve(name, path, roots)
                if target is not None:
                    to = layer_of(target, common)
                    if to in rank and rank[to] > rank[own]:
                        problems.append(f'{where}: {own} includes "{name}" of {to}, a higher layer '
                                        f'(order: {" ".join(layers)})')
                    elif to == own and own_folder is not None and f.endswith(('.h', '.hpp')):
                        to_folder = sub_folder_of(target, common, own)
                        ranks = folder_rank[own]
                        if to_folder in ranks and ranks[to_folder] > ranks[own_folder]:
                            problems.append(f'{where}: a header of {own}/{own_folder} includes "{name}" of '
                                            f'{own}/{to_folder}, a later sub-folder '
                                            f'(order: {" ".join(folders[own])})')
                    continue
                if os.path.basename(name) in linux_headers:
                    problems.append(f'{where}: includes "{name}" of the platform layer linux/')
                    continue
                for pattern, kind in PLATFORM:
                    if pattern.search(name):
                        problems.append(f'{where}: includes {kind} header <{name}>; the core reaches the '
                                        f'platform only through its own interfaces')
                        break
    return checked, problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    checked, problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if checked == 0:
        print('check_layering: no sources found under common/')
        return 1
    print(f'check_layering: {checked} files, {len(problems)} violation(s)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
