#!/usr/bin/env python3
"""Every library table (a QvSharedLibrary the program opens by name while it runs) names a library
the package depends on: each file a table names, by a macro the build defines, by FFmpeg's
QvFFmpegLibraryName or by a literal, is in <build>/packaging/opened-libraries.txt, which
scripts/package.sh turns into the package's Depends. A library opened by name but left out of that
list would be missing on a user's machine, with nothing in the build to say so. A table that names
its file any other way (a variable, a call) is reported, as the check cannot tell its library, but
for the modules of ours in MODULES: built with the program and shipped in its package, they are no
Depends of it.
Usage: check_opened_libraries.py SOURCE_DIR BUILD_DIR"""
import json
import os
import re
import sys

TABLE = re.compile(r'QvSharedLibrary\(\s*[^,]+,\s*\{(?P<files>[^}]*)\}', re.S)
MACRO = re.compile(r'^[A-Z_][A-Z0-9_]*$')
FFMPEG = re.compile(r'^QvFFmpegLibraryName\(\s*"([a-z]+)"')
LITERAL = re.compile(r'^"([^"]+)"$')
DEFINE = re.compile(r'-D([A-Za-z_][A-Za-z0-9_]*)=\\*"([^"\\]+)\\*"')

# The tables that open a module of ours by the path it is found at, by their file and their entry:
# the sound units of STK and the sound devices of RtMidi and RtAudio (common/sound/CMakeLists.txt,
# linux/CMakeLists.txt build them as MODULE libraries).
MODULES = {
    ('common/sound/GSOUND_STK.cpp', 'szModule'),
    ('linux/QvSoundDevicesRtOpen.cpp', 'QvSoundDevicesRt::Get_szModulePath()'),
}


def tables(source_dir):
    """(path, the text of each file entry) for every library table in common/ and linux/."""
    for top in ('common', 'linux'):
        for folder, _, names in os.walk(os.path.join(source_dir, top)):
            for name in names:
                if not name.endswith(('.cpp', '.h')) or name.startswith('QvSharedLibrary.'):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for match in TABLE.finditer(text):
                    yield os.path.relpath(path, source_dir), match.group('files')


def entries(files):
    """The entries of a table's list of files, split at its commas outside parentheses."""
    found, depth, start = [], 0, 0
    for i, c in enumerate(files + ','):
        if c in '([':
            depth += 1
        elif c in ')]':
            depth -= 1
        elif c == ',' and depth == 0:
            entry = ' '.join(files[start:i].split())
            if entry:
                found.append(entry)
            start = i + 1
    return found


def defines(compile_commands):
    """The macros the build defines as strings, with their values."""
    found = {}
    for entry in compile_commands:
        for name, value in DEFINE.findall(entry.get('command', '')):
            found[name] = value
    return found


def check(found_tables, macros, opened, modules=MODULES):
    """The problems: a table's file that the package's list lacks, a macro the build never defines,
    a file named in a way the check cannot read, and a module of MODULES that no table opens."""
    problems = []
    seen = set()
    for path, files in found_tables:
        for entry in entries(files):
            ffmpeg, literal = FFMPEG.match(entry), LITERAL.match(entry)
            if MACRO.match(entry):
                if entry not in macros:
                    problems.append(f'{path}: {entry} is not defined by the build (cmake/QvOpenedLibraries.cmake)')
                elif macros[entry] not in opened:
                    problems.append(f'{path}: {macros[entry]} ({entry}) is not in opened-libraries.txt')
            elif ffmpeg:
                if not any(line.startswith(f'lib{ffmpeg.group(1)}.so.') for line in opened):
                    problems.append(f'{path}: FFmpeg\'s lib{ffmpeg.group(1)} is not in opened-libraries.txt')
            elif literal:
                if literal.group(1) not in opened:
                    problems.append(f'{path}: {literal.group(1)} is not in opened-libraries.txt')
            elif (path, entry) in modules:
                seen.add((path, entry))
            else:
                problems.append(f'{path}: the table names its library by {entry}, which the check cannot read; '
                                f'name it by its soname macro (cmake/QvOpenedLibraries.cmake)')
    for path, entry in sorted(set(modules) - seen):
        problems.append(f'{path}: no table opens the module {entry} that the check lets through (MODULES)')
    return problems


def main():
    source_dir, build_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(build_dir, 'compile_commands.json'), encoding='utf-8') as f:
        macros = defines(json.load(f))
    with open(os.path.join(build_dir, 'packaging', 'opened-libraries.txt'), encoding='utf-8') as f:
        opened = {line.strip() for line in f if line.strip()}
    found = list(tables(source_dir))
    problems = check(found, macros, opened)
    for problem in problems:
        print(problem)
    if not found:
        print('no library table found: the check reads nothing')
        return 1
    print(f'{len(found)} library tables, {len(opened)} libraries in the package\'s list')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
