#!/usr/bin/env python3
"""The program's description has one source, packaging/description.txt: its first line the summary,
then its paragraphs. The build makes the desktop entry's Comment, the AppStream metadata, the manual
page and the package's Description from it; README.md, which no build writes, opens with the same
paragraphs, and this check holds it to them (the words, whatever their wrapping).
Usage: check_description.py SOURCE_DIR"""
import os
import re
import sys


def paragraphs(text):
    return [re.sub(r'\s+', ' ', p).strip() for p in re.split(r'\n\s*\n', text) if p.strip()]


def check(description, readme):
    """The problems: the README's opening paragraphs other than the description's."""
    wanted = paragraphs(description)[1:]
    if not wanted:
        return ['packaging/description.txt: no paragraph after its summary line']
    body = readme.split('\n', 1)[1] if readme.startswith('# ') else readme
    body = body.split('\n## ', 1)[0]
    found = paragraphs(body)[:len(wanted)]
    return [f'README.md: opening paragraph {i + 1} is not packaging/description.txt\'s:\n  {w}\n  {f}'
            for i, (w, f) in enumerate(zip(wanted, found + [''] * len(wanted))) if w != f]


def main():
    top = sys.argv[1]
    with open(os.path.join(top, 'packaging', 'description.txt'), encoding='utf-8') as f:
        description = f.read()
    with open(os.path.join(top, 'README.md'), encoding='utf-8') as f:
        readme = f.read()
    problems = check(description, readme)
    print('\n'.join(problems) if problems else 'README.md opens with the program\'s description')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
