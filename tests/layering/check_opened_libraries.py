#!/usr/bin/env python3
"""Every library table (a QvSharedLibrary the program opens by name while it runs) names a library
the package depends on: each file a table names, by a soname macro of the build, by FFmpeg's
QvFFmpegLibraryName or by a literal, is in <build>/packaging/opened-libraries.txt, which
scripts/package.sh turns into the package's Depends. A library opened by name but left out of that
list would be missing on a user's machine, with nothing in the build to say so.
Usage: check_opened_libraries.py SOURCE_DIR BUILD_DIR"""
import json
import os
import re
import sys

TABLE = re.compile(r'QvSharedLibrary\(\s*[^,]+,\s*\{(?P<files>[^}]*)\}', re.S)
MACRO = re.compile(r'\b(QV_[A-Z0-9_]+_SONAME)\b')
FFMPEG = re.compile(r'QvFFmpegLibraryName\(\s*"([a-z]+)"')
LITERAL = re.compile(r'"(lib[^"]+\.so[.0-9]*)"')
DEFINE = re.compile(r'-D(QV_[A-Z0-9_]+_SONAME)=\\*"([^"\\]+)\\*"')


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


def defines(compile_commands):
    """The soname macros the build defines, with their values."""
    found = {}
    for entry in compile_commands:
        for name, value in DEFINE.findall(entry.get('command', '')):
            found[name] = value
    return found


def check(found_tables, macros, opened):
    """The problems: a table's file that the package's list lacks, or a macro the build never defines."""
    problems = []
    for path, files in found_tables:
        for name in MACRO.findall(files):
            if name not in macros:
                problems.append(f'{path}: {name} is not defined by the build (cmake/QvOpenedLibraries.cmake)')
            elif macros[name] not in opened:
                problems.append(f'{path}: {macros[name]} ({name}) is not in opened-libraries.txt')
        for stem in FFMPEG.findall(files):
            if not any(line.startswith(f'lib{stem}.so.') for line in opened):
                problems.append(f'{path}: FFmpeg\'s lib{stem} is not in opened-libraries.txt')
        for literal in LITERAL.findall(files):
            if literal not in opened:
                problems.append(f'{path}: {literal} is not in opened-libraries.txt')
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
