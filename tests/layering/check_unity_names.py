#!/usr/bin/env python3
"""Fails when two batched sources of one target define the same file-local name.

The unity build (cmake/QvTargets.cmake) compiles a library's or test program's sources eight to a
translation unit. Two sources that both define, at namespace scope, a constant, a helper, an
enumerator or a type of one name then fail to compile, but only once a batch holds both: adding a
file shifts the batches and breaks a build that compiled the day before. This check finds every such
pair now, whichever batch they land in.

What counts, read at namespace scope only (class members and function locals are skipped):
- everything defined in an anonymous namespace: variables, functions, types, enumerators;
- `static` variables and functions;
- `const`/`constexpr` variables and unqualified variable definitions;
- type definitions, and the enumerators of an unscoped enum;
- unqualified function definitions (two functions clash when one call could take either: their
  numbers of arguments, defaults counted, overlap).
Names are keyed by their enclosing named namespaces. Sources listed in cmake/QvUnitySeparate.cmake are
compiled alone and not compared.

Usage: check_unity_names.py <repository root>. Prints one line per clash and exits 1 if there is any.
"""
import os
import re
import sys

KEYWORDS = {
    'alignas', 'auto', 'bool', 'char', 'char16_t', 'char32_t', 'const', 'constexpr', 'decltype', 'double',
    'explicit', 'extern', 'float', 'friend', 'inline', 'int', 'long', 'mutable', 'noexcept', 'operator',
    'register', 'return', 'short', 'signed', 'sizeof', 'static', 'thread_local', 'typename', 'unsigned',
    'virtual', 'void', 'volatile', 'wchar_t', 'class', 'struct', 'union', 'enum', 'template', 'typedef',
    'using', 'namespace', 'static_assert', 'const_cast', 'static_cast', 'reinterpret_cast',
    'dynamic_cast', 'new', 'delete', 'this', 'true', 'false', 'nullptr', 'if', 'while', 'for', 'switch',
    'do', 'else', 'case', 'default', 'try', 'catch', 'throw', 'asm',
}
TYPE_KEYS = ('class', 'struct', 'union', 'enum')
TOKEN = re.compile(r'[A-Za-z_][A-Za-z_0-9]*|\d[\w.\']*|::|->|"|\S')


def strip(text):
    """The text without comments, preprocessor lines and the contents of literals."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == '#':
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    i += 1
                i += 1
            continue
        if c in ' \t':
            out.append(c)
            i += 1
            continue
        if c == '\n':
            out.append(c)
            line_start = True
            i += 1
            continue
        line_start = False
        if text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            i = n if end < 0 else end + 2
            out.append(' ')
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            open_paren = text.find('(', i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(')' + delim + '"', open_paren)
            i = n if end < 0 else end + len(delim) + 2
            out.append(' "" ')
        elif c == '"' or (c == "'" and not _digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            out.append(' "" ' if c == '"' else " 0 ")
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def _digit_separator(text, i):
    """A quote inside a number (1'000) separates digits and opens no character literal."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_.'"):
        j -= 1
    return j < i and text[j].isdigit()


class Scanner:
    """Walks a source's tokens at namespace scope and collects the names it defines there."""

    def __init__(self, tokens):
        self.t = tokens
        self.i = 0
        self.names = {}  # (namespace, name) -> (kind, parameters or None)

    def add(self, ns, name, kind, params=None):
        if name and name not in KEYWORDS and re.match(r'[A-Za-z_]', name):
            self.names.setdefault(('::'.join(ns), name), (kind, params))

    def skip_block(self):
        """From an opening brace to just past its closing one."""
        depth = 0
        while self.i < len(self.t):
            tok = self.t[self.i]
            self.i += 1
            if tok == '{':
                depth += 1
            elif tok == '}':
                depth -= 1
                if depth == 0:
                    return

    def block(self):
        """The tokens inside a brace block, the scanner left past it."""
        start = self.i + 1
        self.skip_block()
        return self.t[start:self.i - 1]

    def scan(self, ns=(), anon=False):
        """Reads declarations until the closing brace of the current namespace (or the end)."""
        head = []
        while self.i < len(self.t):
            tok = self.t[self.i]
            if tok == '}':
                self.i += 1
                return
            if tok == ';':
                self.i += 1
                self.statement(head, ns, anon)
                head = []
            elif tok == '{':
                head = self.brace(head, ns, anon)
            else:
                head.append(tok)
                self.i += 1

    def brace(self, head, ns, anon):
        """A brace after `head` at namespace scope: returns the statement's tokens still open."""
        if 'namespace' in head and 'using' not in head:
            names = head[head.index('namespace') + 1:]
            names = [x for x in names if x != '::']
            self.i += 1
            self.scan(ns + tuple(names), anon or not names)
            return []
        if head[:1] == ['extern'] and head[1:2] == ['"']:
            self.i += 1
            self.scan(ns, anon)
            return []
        core = _without_template(head)
        if _top_level(core, '='):
            self.skip_block()
            return head + ['{}']
        kind = next((k for k in TYPE_KEYS if k in core[:4]), None)
        if kind and '(' not in core:
            self.type_definition(core, kind, ns)
            return head + ['{}']
        if '(' in core:
            self.function(core, ns, anon)
            self.skip_block()
            return []
        self.skip_block()  # a variable initialised in braces
        return head + ['{}']

    def type_definition(self, core, kind, ns):
        at = core.index(kind)
        rest = core[at + 1:]
        scoped = kind == 'enum' and rest[:1] in (['class'], ['struct'])
        if scoped:
            rest = rest[1:]
        rest = [x for x in rest if x not in ('final', 'alignas')]
        name = rest[0] if rest and re.match(r'[A-Za-z_]', rest[0]) else None
        qualified = len(rest) > 1 and rest[1] in ('::', '<')
        body = self.block()
        if name and not qualified:
            self.add(ns, name, 'type')
        if kind == 'enum' and not scoped:
            for entry in _split_top(body, ','):
                if entry:
                    self.add(ns, entry[0], 'enumerator')

    def function(self, core, ns, anon):
        name, params, qualified, has_type = _function_name(core)
        if name and not qualified and has_type:
            self.add(ns, name, 'function', params)

    def statement(self, head, ns, anon):
        core = _without_template(head)
        if not core or core[0] in ('using', 'typedef', 'friend', 'static_assert', 'template', 'namespace',
                                   'asm', 'extern'):
            return
        if any(k in core[:3] for k in TYPE_KEYS):
            if '{}' not in core:
                return  # a forward declaration
            core = core[core.index('{}') + 1:]  # the variables declared after a type's body
        if '{}' not in core and not _top_level(core, '=') and '(' in _declarator_tokens(core):
            return  # a function's declaration, or a macro call
        for declarator in _split_top(core, ',', angles_before_equals=True):
            name = _declarator_name(declarator)
            if name:
                self.add(ns, name, 'variable')


def _without_template(head):
    """The tokens after a leading `template <...>` and any attributes."""
    core = list(head)
    while core[:1] == ['template'] and core[1:2] == ['<']:
        depth, j = 0, 1
        while j < len(core):
            depth += {'<': 1, '>': -1}.get(core[j], 0)
            j += 1
            if depth == 0:
                break
        core = core[j:]
    while core[:2] == ['[', '[']:
        end = next((j for j in range(2, len(core) - 1) if core[j] == ']' and core[j + 1] == ']'), len(core))
        core = core[end + 2:]
    return core


def _top_level(tokens, wanted):
    depth = 0
    for tok in tokens:
        if tok in '([{':
            depth += 1
        elif tok in ')]}':
            depth -= 1
        elif tok == wanted and depth == 0:
            return True
    return False


def _split_top(tokens, sep, angles_before_equals=False):
    parts, current, depth, angle, seen_equals = [], [], 0, 0, False
    for tok in tokens:
        if tok in ('(', '[', '{'):
            depth += 1
        elif tok in (')', ']', '}'):
            depth -= 1
        elif angles_before_equals and not seen_equals and depth == 0 and tok in ('<', '>'):
            angle += 1 if tok == '<' else -1
        elif tok == '=' and depth == 0:
            seen_equals = True
        if tok == sep and depth == 0 and angle <= 0:
            parts.append(current)
            current, seen_equals, angle = [], False, 0
        else:
            current.append(tok)
    parts.append(current)
    return parts


def _declarator_tokens(core):
    """The first declarator's tokens before its initialiser."""
    out = []
    for tok in core:
        if tok in ('=', '{}'):
            break
        out.append(tok)
    return out


def _declarator_name(tokens):
    """The name a declarator defines: the last identifier before its initialiser or bounds."""
    before = []
    for tok in tokens:
        if tok in ('=', '[', '{}', ':'):
            break
        before.append(tok)
    for j in range(len(before) - 1, -1, -1):
        tok = before[j]
        if re.match(r'[A-Za-z_]', tok) and tok not in KEYWORDS:
            if j > 0 and before[j - 1] == '::':
                return None  # a member defined out of its class
            if j + 1 < len(before) and before[j + 1] in ('<', '::', '('):
                return None
            return tok
        if tok not in ('*', '&', '&&', 'const', 'constexpr', 'volatile'):
            return None
    return None


def _function_name(core):
    """(name, parameter types, qualified, has a return type) of a function's head."""
    depth = 0
    for j, tok in enumerate(core):
        if tok == '(' and depth == 0 and j > 0:
            name_at = j - 1
            name = core[name_at]
            if name_at >= 1 and core[name_at - 1] == 'operator':
                name_at -= 1
                name = 'operator'
            elif name_at >= 2 and core[name_at - 1] not in KEYWORDS and core[name_at - 2] == 'operator' \
                    and not re.match(r'[A-Za-z_]', name):
                name_at -= 2
                name = 'operator' + core[name_at + 1] + core[name_at + 2]
            elif not re.match(r'[A-Za-z_]', name) or name in KEYWORDS:
                depth += 1
                continue
            end, d = j, 0
            for k in range(j, len(core)):
                d += {'(': 1, ')': -1}.get(core[k], 0)
                if d == 0:
                    end = k
                    break
            parts = [p for p in _split_top(core[j + 1:end], ',') if p and p != ['void']]
            params = (len(parts), sum(1 for p in parts if '=' not in p and p != ['...']))
            qualified = name_at > 0 and core[name_at - 1] == '::'
            return name, params, qualified, name_at > 0
        if tok in '([{<':
            depth += 1 if tok != '<' else 0
        elif tok in ')]}':
            depth -= 1
    return None, None, False, False



def _callable_alike(first, second):
    """Whether one call could match both functions, (parameters, required) each: their numbers of
    arguments overlap. Overloads on the parameters' types are counted too, since in one unit a call
    that converts its arguments then finds two candidates and is ambiguous."""
    return max(first[1], second[1]) <= min(first[0], second[0])


def file_names(text):
    """The names a source defines at namespace scope: {(namespace, name): (kind, parameters)}."""
    scanner = Scanner(TOKEN.findall(strip(text)))
    while scanner.i < len(scanner.t):
        scanner.scan()
    return scanner.names


def clashes(sources):
    """Pairs of sources that define one name: [(file, file, name)], sources as {path: text}."""
    seen = {}
    found = []
    for path in sorted(sources):
        for key, (kind, params) in sorted(file_names(sources[path]).items()):
            for other, other_kind, other_params in seen.get(key, []):
                if kind == 'function' and other_kind == 'function' and not _callable_alike(params, other_params):
                    continue
                found.append((other, path, (key[0] + '::' if key[0] else '') + key[1]))
                break
            seen.setdefault(key, []).append((path, kind, params))
    return found


def separate_list(root):
    path = os.path.join(root, 'cmake', 'QvUnitySeparate.cmake')
    with open(path, encoding='utf-8') as f:
        text = f.read()
    return set(re.findall(r'^\s*((?:common|tests)/\S+\.cpp)\s*$', text, re.M))


def targets(root):
    """{target: [sources relative to root]} for every library and test program built in batches."""
    found = {}
    for top, call in (('common', 'qv_add_library'), ('tests', 'qv_add_test')):
        base = os.path.join(root, top)
        for folder in sorted(os.listdir(base)):
            cmake = os.path.join(base, folder, 'CMakeLists.txt')
            if not os.path.isfile(cmake):
                continue
            with open(cmake, encoding='utf-8') as f:
                text = f.read()
            if not re.search(r'^\s*' + call + r'\(', text, re.M):
                continue
            dirs = [os.path.join(base, folder)]
            if top == 'common' and 'SUBFOLDERS' in text:
                dirs += [os.path.join(base, folder, d) for d in sorted(os.listdir(os.path.join(base, folder)))
                         if os.path.isdir(os.path.join(base, folder, d))]
            found[top + '/' + folder] = sorted(
                os.path.relpath(os.path.join(d, f), root) for d in dirs for f in os.listdir(d)
                if f.endswith('.cpp'))
    return found


PENDING = os.path.join('tests', 'layering', 'unity_names_pending.txt')


def pending_list(root):
    """The clashes known and not yet mended: {(file, file, name)}, from PENDING."""
    path = os.path.join(root, PENDING)
    if not os.path.isfile(path):
        return set()
    with open(path, encoding='utf-8') as f:
        return {tuple(line.split()) for line in f if line.strip() and not line.startswith('#')}


def check(root):
    """Problems: a clash not in the pending list, or a pending entry that no longer clashes."""
    separate = separate_list(root)
    pending = pending_list(root)
    problems = []
    found = set()
    for target, files in targets(root).items():
        sources = {}
        for rel in files:
            if rel not in separate:
                with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                    sources[rel] = f.read()
        for first, second, name in clashes(sources):
            found.add((first, second, name))
            if (first, second, name) in pending:
                continue
            problems.append(f'{first} and {second} both define `{name}` at file scope: batched into one '
                            f'unit they do not compile; give one a name of its own, or the shared value a '
                            f'header')
    for entry in sorted(pending - found):
        problems.append(f'{PENDING}: `{entry[2]}` of {entry[0]} and {entry[1]} no longer clashes: take the '
                        f'line out')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    problems = check(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
