#!/usr/bin/env python3
"""Compares our HTML page of an RTF file with what Debian's unrtf reads in the same file.

Usage: compare_page.py <file.rtf> <page.html>. The page's text (tags stripped, entities decoded by
html.parser, a line or paragraph break read as white space) must equal unrtf --text's body, and its
title unrtf's "TITLE:" line, white space normalised. Every picture the page shows must hold the
bytes of the fixture's hex digits, and those unrtf extracted. Prints what differs; exits 1 then.
A fixture whose name ends in "_html" is compared with unrtf --html's body instead: its text mode
prints bytes of other code pages as they stand, its HTML decodes them by the font's charset.
"""
import glob
import html.parser
import os
import re
import subprocess
import sys
import tempfile


class PageText(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.body, self.title, self.pictures, self.in_title = [], [], [], False

    def handle_starttag(self, tag, attrs):
        if tag == 'title':
            self.in_title = True
        elif tag in ('br', 'p'):
            self.body.append(' ')
        elif tag == 'img':
            self.pictures.append(dict(attrs)['src'])

    def handle_endtag(self, tag):
        if tag == 'title':
            self.in_title = False

    def handle_data(self, data):
        (self.title if self.in_title else self.body).append(data)


def normal(text):
    return ' '.join(text.split())


def main():
    rtf, page = os.path.abspath(sys.argv[1]), sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run(['/usr/bin/unrtf', '--text', rtf], cwd=folder, capture_output=True, check=True).stdout
        unrtf_pictures = [open(p, 'rb').read() for p in sorted(glob.glob(os.path.join(folder, 'pict*')))]
    title, body = '', []
    for line in out.decode('latin-1').splitlines():
        if line.startswith('###') or re.fullmatch(r'-+', line) or re.fullmatch(r'pict\d+\.\w+', line):
            continue
        if line.startswith('TITLE: '):
            title = line[len('TITLE: '):]
        elif not re.match(r'(AUTHOR|KEYWORDS|SUBJECT|COMMENT): ', line):
            body.append(line)
    if os.path.splitext(rtf)[0].endswith('_html'):
        with tempfile.TemporaryDirectory() as folder:
            theirs = PageText()
            theirs.feed(subprocess.run(['/usr/bin/unrtf', '--html', rtf], cwd=folder, capture_output=True,
                                       check=True).stdout.decode('utf-8', 'replace'))
        body, title = [''.join(theirs.body).split('-->')[-1]], ''.join(theirs.title)
    parser = PageText()
    parser.feed(open(page, encoding='utf-8').read())
    if normal(''.join(parser.body)) != normal(' '.join(body)):
        problems.append('text: ours %r, unrtf %r' % (normal(''.join(parser.body)), normal(' '.join(body))))
    if normal(''.join(parser.title)) != normal(title):
        problems.append('title: ours %r, unrtf %r' % (normal(''.join(parser.title)), normal(title)))
    source = open(rtf, encoding='latin-1').read()
    expected = [bytes.fromhex(h) for h in re.findall(r'\{\\pict(?:\\[a-z]+-?\d*)*\s+([0-9a-fA-F\s]+)\}', source)]
    ours = [open(p, 'rb').read() for p in parser.pictures]
    if ours != expected:
        problems.append('pictures: ours %r, the fixture %r' % (ours, expected))
    if unrtf_pictures and unrtf_pictures != expected:
        problems.append('pictures: unrtf %r, the fixture %r' % (unrtf_pictures, expected))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
