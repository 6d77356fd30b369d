#!/usr/bin/env python3
"""Fails when the maps inside the core's files no longer match them.

Two rules, read straight from the sources of common/ (the sequencer's src/zuza/ included: it is our
own code, written in our voice, and its large files are read like the rest):
- a file over 300 lines opens with a map of its sections, and a file that has a map keeps it true:
  in the comment block at its top, "// Sections:" and under it one "// ---- Title ----" line per
  divider, word for word the titles of its "// ---- Title ----" dividers and in their order, so that a
  search for a title lands on both. A divider is one line in that one form; the older forms (a bare
  rule over a title, "// Title ------") are reported, and a map lists at least two sections;
- a header names every .cpp file, other than the one of its own name, that implements some of it: a
  .cpp that defines members of a class or namespace declared in that header alone (out of line, or
  inside its "namespace X {"), and "X_Y.cpp" without an "X_Y.h" that defines nothing of the kind
  (it implements X.h, the longest such X). Then whoever opens a header finds its code in one step;
  the usual place is the divider of the section the file implements, "---- Drawing (X_DRAW.cpp) ----";
- common/README.md, the map of the core, names every folder of common/ (its path from common/ followed
  by "/" in backticks, "`generic/files/...`", a "### folder" heading, or a sub-folder's own name as
  "`files/`") and every Qv*Host class common/ defines (in backticks, "`QvItemHost`"), so that a new
  folder or host cannot arrive without its place in the map.

Usage: check_maps.py <repository root>. Prints one line per problem and exits 1 if there is any.
"""
import os
import re
import sys

LARGE = 300
SOURCE_EXT = ('.h', '.cpp')
HEADER_EXT = ('.h',)

# "// ---- Title ----", indented inside a class or not, the closing dashes filling the line or not.
DIVIDER = re.compile(r'^\s*// ---- (\S.*?) -{4,}\s*$')
# Anything else that starts like a divider: a title without closing dashes, or one broken over lines.
DIVIDER_LIKE = re.compile(r'^\s*// ----')
# A bare rule "// ------" with the title on the next line: the older form, written as a divider now.
BARE_RULE = re.compile(r'^\s*//\s*-{10,}\s*$')
# "// Title ------": the title before the dashes, the other older form.
TRAILING_RULE = re.compile(r'^\s*// [^-].*? -{6,}\s*$')
MAP_HEAD = re.compile(r'^//\s*Sections:(.*)$')

TYPE_DECL = re.compile(r'^\s*(?:template\s*<[^;{]*>\s*)?(?:class|struct|namespace)\s+(?:\w+\s+)*?(\w+)\s*'
                       r'(?:final\s*)?(?::(?!:)[^;{]*)?(?:\{|$)')
# An out-of-line definition at the start of a line: "void QvSlide::Reset(", "QvSlide::~QvSlide(",
# "boost::shared_ptr<QvItem> QvSlide::Copy(", "bool QvVec::operator==(".
MEMBER_DEF = re.compile(r'^(?:\w[\w:<>,*&\s]*?[\s*&>])?((?:\w+(?:<[^<>()]*>)?::)+)(?:~?\w+|operator\s*\S+?)\s*\(')


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r'//[^\n]*', '', text)


def opening_block(lines):
    """The number of lines of the comment block a file opens with (blank lines included)."""
    n = 0
    while n < len(lines) and (not lines[n].strip() or lines[n].lstrip().startswith('//')):
        n += 1
    return n


def check_map(rel, lines):
    problems = []
    head = opening_block(lines)
    map_at = None
    entries = []
    for i in range(head):
        m = MAP_HEAD.match(lines[i])
        if not m:
            continue
        map_at = i
        if m.group(1).strip():
            problems.append(f'{rel}:{i + 1}: the map is written on one line; list one "// ---- Title ----" a line '
                            f'under "// Sections:"')
        j = i + 1
        while j < head and DIVIDER.match(lines[j]) and not lines[j].startswith(' '):
            entries.append((j + 1, DIVIDER.match(lines[j]).group(1)))
            j += 1
        break
    dividers = []
    for i in range(head, len(lines)):
        line = lines[i]
        m = DIVIDER.match(line)
        if m:
            dividers.append((i + 1, m.group(1)))
        elif DIVIDER_LIKE.match(line):
            problems.append(f'{rel}:{i + 1}: a divider without its closing dashes; a divider is one line, '
                            f'"// ---- Title ----"')
        elif BARE_RULE.match(line):
            problems.append(f'{rel}:{i + 1}: a bare rule; write the section\'s title as "// ---- Title ----"')
        elif TRAILING_RULE.match(line):
            problems.append(f'{rel}:{i + 1}: a divider in another form; write it "// ---- Title ----"')
    if map_at is None:
        if len(lines) > LARGE:
            if len(dividers) < 2:
                problems.append(f'{rel}: {len(lines)} lines and {len(dividers)} "// ---- Title ----" divider(s); '
                                f'divide it into its sections and map them under "// Sections:" at its top')
            else:
                problems.append(f'{rel}: {len(lines)} lines and no "// Sections:" map at its top')
        return problems
    if len(dividers) < 2:
        problems.append(f'{rel}:{map_at + 1}: a map needs at least two "// ---- Title ----" dividers in the file; '
                        f'it has {len(dividers)}')
    mapped = [t for _, t in entries]
    titles = [t for _, t in dividers]
    if mapped == titles:
        return problems
    missing = [(n, t) for n, t in dividers if t not in mapped]
    stale = [(n, t) for n, t in entries if t not in titles]
    for n, t in missing:
        problems.append(f'{rel}:{n}: divider "{t}" is not in the map')
    for n, t in stale:
        problems.append(f'{rel}:{n}: the map lists "{t}", which no divider has')
    if not missing and not stale:
        for (n, m), t in zip(entries, titles):
            if m != t:
                problems.append(f'{rel}:{n}: the map lists "{m}" where the dividers have "{t}"; '
                                f'keep the dividers\' order (or count)')
                break
        else:
            problems.append(f'{rel}:{map_at + 1}: the map lists {len(mapped)} titles, the dividers '
                            f'{len(titles)}; a title listed or divided twice')
    return problems


def declared_names(text):
    names = set()
    for line in strip_comments(text).splitlines():
        if re.match(r'^\s*enum\b', line):
            continue
        m = TYPE_DECL.match(line)
        if m and not line.rstrip().endswith(';'):
            names.add(m.group(1))
    return names


def defined_owners(text):
    owners = set()
    for line in strip_comments(text).splitlines():
        m = MEMBER_DEF.match(line)
        if m:
            for qualifier in m.group(1).split('::'):
                qualifier = re.sub(r'<.*', '', qualifier).strip()
                if qualifier:
                    owners.add(qualifier)
    return owners


def opened_namespaces(text):
    return set(re.findall(r'^namespace\s+(\w+)\s*\{', strip_comments(text), flags=re.M))


def implementers(sources):
    """header path -> set of .cpp paths, other than its namesake, that implement some of it."""
    headers = [p for p in sources if p.endswith(HEADER_EXT)]
    by_stem = {}
    for h in headers:
        by_stem.setdefault(os.path.splitext(os.path.basename(h))[0], []).append(h)
    declared = {}
    for h in headers:
        for name in declared_names(sources[h]):
            declared.setdefault(name, set()).add(h)
    found = {h: set() for h in headers}
    for c in sources:
        if not c.endswith('.cpp'):
            continue
        stem = os.path.splitext(os.path.basename(c))[0]
        own = by_stem.get(stem, [])
        homes = set()
        for name in defined_owners(sources[c]) | opened_namespaces(sources[c]):
            if len(declared.get(name, ())) == 1:
                homes |= declared[name]
        if not homes and not own:
            # Defines nothing of a header's classes: X_Y.cpp without X_Y.h implements X.h, the longest X.
            words = stem.split('_')
            for k in range(len(words) - 1, 0, -1):
                prefix = '_'.join(words[:k])
                if prefix in by_stem:
                    homes = set(by_stem[prefix])
                    break
        for h in homes - set(own):
            found[h].add(c)
    return found


# A class or struct defined (not only declared) under a Qv*Host name, a template's or not.
HOST_CLASS = re.compile(r'^\s*(?:template\s*<[^;{]*>\s*)?(?:class|struct)\s+(Qv\w*Host)\b(?!\s*;)', re.M)


def check_readme(root, sources):
    """The folders of common/ and the Qv*Host classes defined in it that common/README.md does not name."""
    common = os.path.join(root, 'common')
    readme_path = os.path.join(common, 'README.md')
    if not os.path.isfile(readme_path):
        return ['common/README.md: missing; it is the map of the core']
    readme = open(readme_path, encoding='utf-8', errors='replace').read()
    problems = []
    for dirpath, dirnames, _ in os.walk(common):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.'))
        for d in dirnames:
            rel = os.path.relpath(os.path.join(dirpath, d), common).replace(os.sep, '/')
            named = ('`' + rel + '/' in readme
                     or re.search(r'^#+ ' + re.escape(rel) + r'\s*$', readme, flags=re.M)
                     or ('/' in rel and '`' + d + '/`' in readme))
            if not named:
                problems.append(f'common/README.md: the folder common/{rel}/ is not in the map; '
                                f'say what it holds')
    hosts = {}
    for path in sorted(sources):
        for name in HOST_CLASS.findall(strip_comments(sources[path])):
            hosts.setdefault(name, os.path.relpath(path, root))
    for name, where in sorted(hosts.items()):
        if not re.search(r'`' + re.escape(name) + r'\b', readme):
            problems.append(f'common/README.md: {name} ({where}) is not in the map; list it with the hosts')
    return problems


def check(root):
    common = os.path.join(root, 'common')
    sources = {}
    for dirpath, _, files in os.walk(common):
        for f in sorted(files):
            if f.endswith(SOURCE_EXT):
                path = os.path.join(dirpath, f)
                sources[path] = open(path, encoding='utf-8', errors='replace').read()
    problems = []
    for path in sorted(sources):
        problems += check_map(os.path.relpath(path, root), sources[path].splitlines())
    for h, cpps in sorted(implementers(sources).items()):
        text = sources[h]
        for c in sorted(cpps):
            name = os.path.basename(c)
            if not re.search(r'(?<![\w.])' + re.escape(name) + r'\b', text):
                problems.append(f'{os.path.relpath(h, root)}: {name} implements some of it and the header '
                                f'does not name it')
    problems += check_readme(root, sources)
    return len(sources), problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    checked, problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if checked == 0:
        print('check_maps: no sources found under common/')
        return 1
    print(f'check_maps: {checked} files, {len(problems)} problem(s)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
