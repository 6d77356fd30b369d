#!/usr/bin/env python3
"""Moves the document model's files into the sub-folders of common/generic by family and rewrites
every include that names them ("generic/GGENERIC_SLIDE.h" becomes "generic/slide/GGENERIC_SLIDE.h").

Run once from the repository root; a second run finds nothing left to move. The families, lowest
first, are the order that tests/layering/check_layering.py holds the sub-folders' headers to.
"""
import os
import re
import subprocess
import sys

FAMILIES = [
    ('base', r'GGENERIC_(ENUMS_.*|NAMETABLE|UTILS|UTILS_.*|FSPATH|HOST|SONG_HOST|SOUND_HOST)'),
    ('parameters', r'GGENERIC_(PARAMETER|PREFERENCES|SYNTHCONTEXT|CONTROLLER_PREFERENCES|CONTROLLER_SPANEL'
                   r'|OSPANELS)'),
    ('items', r'GGENERIC_(CLIP|TAGS|EXERCISE|BARENTRY|CAPTIONTAB)'),
    ('document', r'GGENERIC_(LIBRARY.*|PROJECT.*|MEDIAENTRY.*|TRACK.*)'),
    ('controllers', r'GGENERIC_(CONTROLLER_MOVIE.*|CONTROLVIEW|DRAGHANDLE.*|ANIMATOR|BILLBOARDS|TURNTABLE'
                    r'|UISKIN|FLOATINGBOX_STATICS)'),
    ('slide', r'GGENERIC_(SLIDE.*|SLIDECANVAS|TEXTCELL|TEXTELEMENT|LAYERSTYLE)'),
    ('files', r'GGENERIC_UIFILEIO.*'),
    ('commands', r'GGENERIC_COMMAND.*'),
]


def family(stem):
    for folder, pattern in FAMILIES:
        if re.fullmatch(pattern, stem):
            return folder
    return None


def main():
    generic = os.path.join('common', 'generic')
    moved = {}
    for name in sorted(os.listdir(generic)):
        stem, ext = os.path.splitext(name)
        if ext not in ('.h', '.cpp'):
            continue
        folder = family(stem)
        if folder is None:
            sys.exit(f'move-generic-folders: {name} belongs to no family; add it to FAMILIES')
        os.makedirs(os.path.join(generic, folder), exist_ok=True)
        subprocess.check_call(['git', 'mv', os.path.join(generic, name), os.path.join(generic, folder, name)])
        if ext == '.h':
            moved[stem] = folder
    include = re.compile(r'(#\s*include\s*")generic/(GGENERIC_\w+)\.h"')
    files = subprocess.check_output(['git', 'ls-files', 'common', 'linux', 'tests', 'bench', 'fuzz'], text=True)
    for path in files.split():
        if not path.endswith(('.h', '.cpp', '.hpp', '.cc', '.inl')):
            continue
        text = open(path, encoding='utf-8', errors='surrogateescape').read()
        new = include.sub(lambda m: f'{m.group(1)}generic/{moved.get(m.group(2), "")}/{m.group(2)}.h"'
                          if m.group(2) in moved else m.group(0), text)
        if new != text:
            open(path, 'w', encoding='utf-8', errors='surrogateescape').write(new)
    print(f'moved {len(moved)} headers and their sources')


if __name__ == '__main__':
    main()
