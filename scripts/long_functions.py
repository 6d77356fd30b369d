#!/usr/bin/env python3
"""Counts the functions of common/ and linux/ longer than a limit (60 lines unless given), by a brace counter.

A function runs from the line of its name to the line of its closing brace. Comments, strings and
preprocessor lines are blanked first; lambdas and local classes count with the function they stand
in. A report, not a check: the long ones are split where they draw, place widgets or write files,
and the published numerical routines stay whole. Usage: long_functions.py [ROOT] [LIMIT] [--list]
"""
import os
import re
import sys

SCOPE_WORDS = re.compile(r'\b(namespace|class|struct|union|enum)\b')
CONTROL = re.compile(r'^\s*(if|for|while|switch|catch|do|else|return)\b')
QUALIFIERS = re.compile(r'^(\s*(const|override|final|noexcept(\s*\([^)]*\))?|mutable|volatile|&|&&|->\s*[\w:<>,\s\*&]+|try))*\s*$')


def blank(text):
    """Comments, strings, char literals and preprocessor lines turned to spaces, newlines kept."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == '#':
            # a preprocessor line, with its continuations
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    out.append(' \n')
                    i += 2
                    continue
                out.append(' ')
                i += 1
            continue
        if c == '/' and i + 1 < n and text[i + 1] == '/':
            while i < n and text[i] != '\n':
                out.append(' ')
                i += 1
            continue
        if c == '/' and i + 1 < n and text[i + 1] == '*':
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
            continue
        if c == 'R' and i + 1 < n and text[i + 1] == '"':
            m = re.match(r'R"([^(]*)\(', text[i:])
            if m:
                end = text.find(')' + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append(re.sub(r'[^\n]', ' ', text[i:end]))
                i = end
                continue
        if c in '"\'':
            # a digit separator (1'000) is no char literal
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() and \
                    not re.match(r"[LuU8]", text[i - 1]):
                out.append(' ')
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j += 1
            out.append(c + ' ' * max(0, j - i - 2) + c)
            i = j
            continue
        out.append(c)
        at_line_start = c == '\n' or (at_line_start and c in ' \t')
        i += 1
    return ''.join(out)


def functions(text):
    """(name, first line, last line) of every function body outside another function."""
    t = blank(text)
    line_of = []
    ln = 1
    for ch in t:
        line_of.append(ln)
        if ch == '\n':
            ln += 1
    found = []
    header_start = 0
    i, n = 0, len(t)

    def skip_block(k):
        depth = 0
        while k < n:
            if t[k] == '{':
                depth += 1
            elif t[k] == '}':
                depth -= 1
                if depth == 0:
                    return k
            k += 1
        return n - 1

    while i < n:
        c = t[i]
        if c in ';':
            header_start = i + 1
        elif c == '}':
            header_start = i + 1
        elif c == '{':
            header = t[header_start:i]
            flat = ' '.join(header.split())
            if SCOPE_WORDS.search(flat) and '(' not in flat.split('{')[0].split('=')[0] or flat.startswith('extern'):
                header_start = i + 1  # a scope: look inside it
            elif ')' in flat and not CONTROL.match(flat) and '=' not in flat.split('(')[0]:
                close = flat.rfind(')')
                tail = flat[close + 1:]
                body = None
                if QUALIFIERS.match(tail):
                    body = i
                elif tail.strip().startswith(':') or re.match(r'^\s*(const\s*)?(noexcept\s*)?:', tail):
                    # constructor initialisers: braces after a name belong to them
                    k = i
                    while k < n:
                        if t[k] == '{':
                            prev = t[:k].rstrip()
                            if prev and (prev[-1].isalnum() or prev[-1] in '_>'):
                                k = skip_block(k) + 1
                                continue
                            body = k
                            break
                        k += 1
                if body is not None:
                    end = skip_block(body)
                    name_part = flat.split('(')[0].split()
                    name = name_part[-1] if name_part else '?'
                    # the line of the name: where the header's first '(' is
                    paren = header.find('(')
                    first = line_of[header_start + paren] if paren >= 0 else line_of[i]
                    found.append((name, first, line_of[end]))
                    i = end + 1
                    header_start = i
                    continue
                i = skip_block(i) + 1
                header_start = i
                continue
            else:
                i = skip_block(i) + 1
                header_start = i
                continue
        i += 1
    return found


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    limit = int(args[1]) if len(args) > 1 else 60
    rows = []
    for top in ('common', 'linux'):
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if not f.endswith(('.cpp', '.h', '.hpp', '.cc')):
                    continue
                p = os.path.join(d, f)
                with open(p, encoding='utf-8', errors='replace') as fh:
                    text = fh.read()
                for name, a, b in functions(text):
                    if b - a + 1 > limit:
                        rows.append((b - a + 1, os.path.relpath(p, root), a, name))
    rows.sort(key=lambda r: (-r[0], r[1], r[2]))
    if '--list' in sys.argv:
        for length, p, a, name in rows:
            print(f'{length:5d} {p}:{a} {name}')
    print(f'{len(rows)} functions over {limit} lines')


if __name__ == '__main__':
    main()
