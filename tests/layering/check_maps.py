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
  "`files/`"), every Qv*Host class common/ defines (in backticks, "`QvItemHost`") and every source file
  of common/ (by its name or its stem as a word, "`QvUtf8`", "`GGENERIC_SLIDE_CELL_DRAW.cpp`", by the
  header beside it that it implements, X.h for "X_Y.cpp", or by a family's pattern in the map's text, "`images/QvUniDrawer*`", by its ending beside its family's
  stem in one section, "`GGENERIC_COMMAND`" ... "`_CREATE`", but not by a pattern of its "File
  names" table, "`Qv*`", "`GGENERIC_COMMAND_*`"), so that a new folder, host or file cannot arrive without its place
  in the map;
- the counts common/README.md states are the tree's: "`QvSlide`, in 29 .cpp files" (the .cpp files
  that define members of it), "(10 files: `_A`, `_B`, ...)" (the names listed), "There are 15
  interfaces" (the rows of the hosts' table), "18 more `*Host` classes answer them: 16 real answers
  and 2 named defaults" (the Qv*Host classes of common/ derived from another one, and the sum), and
  "110 questions" in an interface's row (its virtual functions). A count no check reads is not written;
- every class and struct the sequencer (common/zuza/) defines has a comment line above it (above its
  template line) that says what it is for.
- each limit and default of the music and the views is declared once and read from there (LIMITS
  below: the copies each one looks for). A line of code elsewhere in common/ or linux/ (comments
  left out, string literals kept) is a copy when it:
  - the slide's tempo range (QV_BPM_MIN, QV_BPM_MAX, QvClampedBpm in geometry/GSITEM_ENUMS_MUSIC.h):
    holds 40 and 280 together, or declares a constant of its own for either end;
  - the default tempo (QV_BPM_DEFAULT there; the sequencer's DefaultTempo in zuza/Clock.h): holds 120
    and a word of tempo ("bpm", "tempo");
  - the default meter (QV_TIMESIGNATURE_DEFAULT, QV_METER_BEATS_DEFAULT and QV_METER_UNIT_DEFAULT in
    music/GMUSIC_UTILS_SEQ.h; the sequencer's TimeSig keeps 4/4 as its members' defaults): starts a
    meter pair "[2] = {4, 4}", builds TimeSig(4, 4), or writes the text "4/4" (or "4 / 4") on its own,
    not in a table of such texts;
  - the meter's range (QV_METER_BEATS_MIN/MAX, QV_METER_UNIT_MAX, QvIsMeterBeats, QvIsMeterUnit there):
    tests a power of two "(n & (n - 1))" beside 64, or compares a beat count with 99;
  - the MIDI data byte's range, so the notes' and velocities' (QV_MIDI_DATA_MAX, QV_MIDI_NOTE_MIN/MAX,
    QvIsMidiNote in geometry/GSITEM_ENUMS_MUSIC.h, QV_MIDI_VELOCITY_MIN/MAX in music/GMUSIC_UTILS_SEQ.h;
    the sequencer's MidiDataMax in zuza/Midi.h): compares with 127, clamps to it or scales by it,
    starts a velocity at 127, or declares a note's, velocity's or data byte's constant of 127;
  - the velocity defaults (QV_ITEMBEAT_VELOCITY_DEFAULT in geometry/GSITEM_TYPES.h,
    QvControllerInstrument::m_fDefaultVelocity in music/GMUSIC_CONTROLLER_INSTRUMENT.h): sets an
    item's beat-box velocity or the instrument's velocity to 0.5, or declares a velocity constant
    for 1 or 127 of its own;
  - the view's zoom (QvControlView::m_fInitialZoom, m_fMinZoom, m_fMaxZoom in
    generic/controllers/GGENERIC_CONTROLVIEW.h): holds a word of zoom and 0.15 or 0.9, or 0.5 as a
    value given (after "=", "(", "," or "{"), or declares a zoom constant of its own.
- the floating boxes' refresh codes and kinds are named, qvUIUpdate and qvFloatingBox in
  basics/QvFloatingBoxEnums.h, in common/ and linux/ alike: no call of Update, UpdateFloatingBoxes,
  UpdateFloatingBox or UpdateBoxes passes a number as the code, nor as the kind beside a code that
  reads one (RESET_DISPLISTS_CAPTION, RESET_DISPLISTS_VIEW, NEED_REPOSITION); no PopFloatingBox,
  CloseFloatingBox, Get_bPopupFloatingBox, Get_bShownFloatingBox or Get_pFloatingBoxInfo is given a
  number; the work box and the active box are not compared with one; and no constant of its own
  stands for a code or a kind ("kUpdateMarkBox = 7", "kBoxTimeline = 2", "kWorkFrame3D = 3"); a switch on
  the work box, the active box or a box kind member has no bare number for a case label. tests/ is
  read as well: a test names the kind it means (a negative kind, one outside the table, is let through);
- the other codes are named too, in common/, linux/ and tests/ (each declared once, one comment line a
  value): the special-UI tags (qvSpecialUI, glui/BGLUI_WIDGETTAGS.h) are not assigned, compared or switched
  on as numbers, nor given constants of their own ("kTagSwitchBar = 17"); the item's boxes (qvItemBBox,
  geometry/GSITEM_ENUMS.h) are not cast from numbers or asked for by one, an item's own array of them
  ("std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox") is not indexed by one in its header or a source named
  after it, and their count is
  QV_ITEMBBOX_COUNT, not 13 (in an array of boxes, a count constant or a Get_pbbox bound); the box rows'
  guides (qvGuideX, qvGuideY, geometry/GGEO_ENUMS_DRAW.h) are not set or read as numbers; the switch bar's
  buttons (qvSwitchbarBBox) are not cast from numbers, nor compared with them in the switch bar's code; an
  inspector entry (m_ziEntry, and ziEntry in an item's inspector code) is not compared with a number, and
  a switch on an entry (on m_ziEntry, ziEntry or a local that a function copies m_ziEntry into) has no
  bare number for a case label, nor is a local a function copies m_ziEntry into compared with one; a sheet's
  SetInspectorPageEntry_* call takes neither its page nor its entry as a number (the sheet's own tests
  number its slots); and
  ApplyInspectorPageEntry is not passed true or false for its three flags (QvItem::kRefill ...);
- the skin elements (qvGLSubTexture, geometry/GGEO_ENUMS_SKIN.h) are not passed to a skin call (Draw_GLTextureUI,
  a "Skin" helper, ElasticTexQuad_GL_2D, a toolbar item's or shaded button's element ...) as numbers, nor
  assigned, cast or given constants of their own ("kSkinBar = 150", "kShadowElement = 149"); the tooltips
  (qvToolTip, basics/QvToolTipEnums.h, which every layer sees) are not cast from numbers, given to a
  tooltip box, popup hit, dot or shaded icon button as one, listed by number in a table of tooltips
  ("eToolTip_CELLS[6] = {8, 9, ...}"), nor given constants of their own ("kTipBpm = 84"); the slots of a box's view
  controls (qvViewControl, glui/BGLUI_WIDGETTAGS.h) are not asked for or indexed by numbers, nor, in the
  view controls' own code, written as numbers in "c[...]" or compared with a control number;
- the exceptions to the file-name rule ("X_Y.cpp without an X_Y.h implements the class of X.h"), the
  files whose classes are all declared in another header, are each named in common/README.md's list.
- the table of file formats (generic/files/GGENERIC_UIFILEIO_FORMATS.h and .cpp) holds every reader:
  each qvFormatReader but NONE is named by some format's row, each qvFileFormat has its row, and a
  row whose reader is not NONE names a fuzz target, fuzz/<name>.cpp, registered with qv_add_fuzz in
  fuzz/CMakeLists.txt; so that a new reader cannot arrive without its format's row, nor a format
  without the fuzz target that feeds its reader any bytes.

- the notation cell's drawing, the page's and its cells' drawing, and the drawings of the item nodes,
  the rhythm patterns, the instrument controller and the set-up panel (STATIC_FREE below: their
  files), and every other file of the core named as a drawing ("..._DRAW.cpp", "..._DRAWING.cpp":
  the 3D frame's, the item nodes', the panels'), keep no static they write, a function's or one at namespace scope alike (a variable not
  const nor constexpr declared outside any function, "QvSegment s_segment;"), nor write a class's
  static data member ("QvGeoUtils::m_wszCurrentMesh = ...", "++m_nSkipped" in a member of its
  class, or as the output of a copy or a fill, "std::copy(a, a + 4, QvCopiedPicture::m_aiLeaveOut)";
  any still written would be listed in STATIC_WRITES_PENDING, which only shrinks): what one
  drawing leaves there the next one reads. Each of them reaches the slide shown read-only, through
  Get_spShownSlide(), never through Get_spTargetSlide() or Get_spTargetNotation() (an entry
  still calling them would be listed in TARGET_REACH_PENDING, empty now, which only shrinks).
- the notation cell's drawing, and the page's with every cell's and a rhythm pattern's grid
  (PAGE_DRAW_ONLY, read as a part of DRAW_ONLY below: their files), only reads: a slide reached there is a
  `const QvSlide&` or `const QvSlide*`, in a parameter or a draw record's field alike, and a shared
  pointer to it a `shared_ptr<const QvSlide>` (a writable one held only to enter the slide's drawing
  entries, DRAW_ENTRIES below); no function
  there keeps a static variable that is not const nor records an item's box (SaveScreenBBox, or a
  function of its own that writes a box it is handed: the boxes are written from the layout record
  before the drawing); and every QvSlide member named Draw... defined
  there is const (or static) but the entries that lay the cell out first and hand the drawing the
  slide read-only (DRAW_ENTRIES). What a drawing needs from before is laid out ahead of it, and
  what is read after it is laid out again by its reader. The Timeline's drawing (its frame, its
  section blocks with their lyric rows, the rhyme cell) is held to the same rule: the boxes a click,
  a drop, a popup or a cable finds, and the table of the sub-changes shown while the song plays, are
  written from the frame's record before it draws, and its entries (the slide's draw as an item,
  the panel's, a section's or a lyric row's drawn alone, the node view's) keep what their readers
  need and lay out first, then draw through const members. Every other file of the core named as a
  drawing is held to the rule by its name, a new one with it (the instrument controller's, the
  panels', the item nodes': each lays its boxes out before it draws); and every definition of a
  cell kind's drawing (QvSlide::DrawSlideCell_GL_*),
  wherever it is, takes its cell and its notation read-only ("const QvSlideCell&",
  "shared_ptr<const QvNotation>"), so that the compiler refuses a write to either: what the kind's
  drawing needs of them beyond their fields is laid out first, from the writable cell, by its entry
  (the page cells' layout record, which holds no writable item either).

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
    for path in sorted(sources):
        if not map_names_file(readme, os.path.basename(path), implemented_header(path, sources)):
            problems.append(f'common/README.md: the file {os.path.relpath(path, common).replace(os.sep, "/")} is not in '
                            f'the map; give it its line in its folder\'s section')
    return problems


# A family of files by a pattern in backticks, "`GMUSIC_CHORD_*`", "`glui/BGLUI_FLOATINGBOX*`".
FAMILY = re.compile(r'`(?:[\w.]+/)*(\w+)\*`')


def implemented_header(path, sources):
    """The stem of the header X.h beside "X_Y.cpp" without an "X_Y.h" (the longest such X): the map
    that names X names the files that implement it, as X.h itself names them."""
    folder, name = os.path.split(path)
    own = os.path.splitext(name)[0]
    # A file with a header of its own stem implements that header.
    if name.endswith('.h') or os.path.join(folder, own + '.h') in sources:
        return None
    parts = own.split('_')
    for n in range(len(parts) - 1, 0, -1):
        stem = '_'.join(parts[:n])
        if os.path.join(folder, stem + '.h') in sources:
            return stem
    return None


def map_names_file(readme, name, header=None):
    """Whether common/README.md names a source file: by its name or its stem as a word, by the header
    it implements (X.h for "X_Y.cpp"), by the pattern of its family in the map's text, or by its
    ending beside its family's stem in one section ("`GGENERIC_COMMAND`" ... "`_CREATE`"); the "File
    names" table's patterns, a layer's ("`Qv*`") or a family's ("`GGENERIC_COMMAND_*`"), tell how
    files are named and name no one file, there or in the text."""
    stem = os.path.splitext(name)[0]
    for word in (stem, header):
        if word and re.search(r'(?<!\w)' + re.escape(word) + r'(?!\w)', readme):
            return True
    outside_tables = re.sub(r'^\|.*$', '', readme, flags=re.M)
    naming = set(FAMILY.findall('\n'.join(re.findall(r'^\|.*$', readme, flags=re.M))))
    if any(stem.startswith(prefix) for prefix in set(FAMILY.findall(outside_tables)) - naming):
        return True
    # "`GGENERIC_COMMAND` ... `_CREATE`, `_DELETE`", "`GGENERIC_ENUMS_CELLS`, `_DOCUMENT`": a family's
    # stem, alone or as a member's name, and its members' endings, in one section of the map.
    for section in re.split(r'^#+ .*$', outside_tables, flags=re.M):
        for ending in re.findall(r'`(_\w+)(?:\.(?:h|cpp))?`', section):
            if stem.endswith(ending) and len(stem) > len(ending) and re.search(
                    r'(?<!\w)' + re.escape(stem[:-len(ending)]) + r'(?![A-Za-z0-9])', section):
                return True
    return False


# A file a list of README.md's "Adding a kind" names: a path in backquotes with a source's ending.
ADDING_PATH = re.compile(r'`([\w./<>-]+\.(?:h|cpp|txt|cmake|py))`')


def check_adding(root):
    """The files README.md's "Adding a kind" lists name, each of which must exist: from common/,
    or from the top for fuzz/, resources/, tests/, linux/, cmake/, scripts/ and packaging/ (a placeholder such as <target> names no one file)."""
    readme_path = os.path.join(root, 'README.md')
    if not os.path.isfile(readme_path):
        return []
    text = open(readme_path, encoding='utf-8', errors='replace').read()
    m = re.search(r'^## Adding a kind\s*$(.*?)(?=^## |\Z)', text, re.M | re.S)
    if not m:
        return ['README.md: no "## Adding a kind" section; it lists the files each kind touches']
    problems = []
    for rel in ADDING_PATH.findall(m.group(1)):
        if '<' in rel:
            continue
        top = rel.split('/', 1)[0] in ('fuzz', 'resources', 'tests', 'linux', 'cmake', 'scripts', 'packaging')
        path = os.path.join(root, rel) if top else os.path.join(root, 'common', rel)
        if not os.path.isfile(path):
            problems.append(f'README.md: "Adding a kind" names {rel}, which is not a file of the tree')
    problems += check_instrument_list(root, m.group(1))
    problems += check_cell_list(root, m.group(1))
    return problems


# What a new instrument kind needs that neither the compiler nor a failing build points to, each a
# declaration found by its pattern: the file that holds it must be in README.md's "An instrument
# kind" list, wherever it moves. (A kind without its Row does not link; a neck whose tab staff has
# other strings, or a slide instrument past the count of them that sizes its gallery and change
# flag, fails the row table's static_assert.)
INSTRUMENT_SILENT = [
    (re.compile(r'\benum\s+qvSlideTemplate\s*:\s*int\s*\{'), 'the slide templates\' numbers'),
    (re.compile(r'\bconst\s+qvTemplateRow\s+kTemplates\b'), 'the slide templates\' rows'),
]
# The lists of an instrument kind: from its heading to the next kind's ("A page cell kind ...:").
INSTRUMENT_LIST = re.compile(r'^An instrument kind[^\n]*:\s*\n(.*?)(?=\n\nAn? [^\n]*:\s*\n\n|\Z)', re.M | re.S)

# What a page cell kind that keeps something of its own needs and no build error or test points to:
# a member the cell's defaults, copy, save or read leave out compiles and passes every test (the
# kinds' walk reads a cell back as it was written, and a member never written reads back the same).
# Each is found by its definition, and its file must be in README.md's "A page cell kind" list.
# (A kind without its Row does not link; a created name, a page pair or a page drawing missing
# fails a static_assert; a created kind, a create name, a Create > Cell row, a drawing or an
# inspector page missing fails the kinds' walk in the unit tests.)
CELL_SILENT = [
    (re.compile(r'^\s*void\s+QvSlideCell::Reset_\w*\s*\([^;]*$', re.M), 'a cell\'s defaults'),
    (re.compile(r'^\s*void\s+QvSlideCell::Copy_\w*\s*\([^;]*$', re.M), 'a cell\'s copy'),
    (re.compile(r'^\s*void\s+QvXmlBlock::Write_CELL\s*\(', re.M), 'a cell\'s save'),
    (re.compile(r'\bRead_Enum\(\s*cell\s*,\s*cell\.m_eSlideCell\b'), 'a cell\'s read'),
]
CELL_LIST = re.compile(r'^A page cell kind[^\n]*:\s*\n(.*?)(?=\n\nAn? [^\n]*:\s*\n\n|\Z)', re.M | re.S)


def silent_homes(root, silent):
    """For each (pattern, what) row of silent, the files of common/ (from common/) that hold it."""
    texts = {}
    for dirpath, _, files in os.walk(os.path.join(root, 'common')):
        for f in files:
            if f.endswith(('.h', '.cpp')):
                path = os.path.join(dirpath, f)
                rel = os.path.relpath(path, os.path.join(root, 'common')).replace(os.sep, '/')
                # Comments out, strings kept: a preference is found by its name.
                with open(path, encoding='utf-8', errors='replace') as text:
                    texts[rel] = re.sub(r'//[^\n]*', '', text.read())
    return [(what, sorted(rel for rel, text in texts.items() if pattern.search(text))) for pattern, what in silent]


def instrument_homes(root):
    """For each INSTRUMENT_SILENT row, the files of common/ (from common/) that hold it."""
    return silent_homes(root, INSTRUMENT_SILENT)


def check_kind_list(root, section, silent, heading, kind):
    """Every file holding what a new kind needs and no build error points to is named in the
    section's list of that kind (a tree that holds none of them has nothing to list)."""
    homes = silent_homes(root, silent)
    if not any(files for _, files in homes):
        return []
    m = heading.search(section)
    if not m:
        return [f'README.md: "Adding a kind" has no "{kind}:" list']
    listed = set(ADDING_PATH.findall(m.group(1)))
    problems = []
    for what, files in homes:
        if not files:
            problems.append(f'check_maps.py: no file holds {what} any more; say where they went')
        problems += [f'README.md: "{kind}" does not name {rel}, which holds {what}'
                     for rel in files if rel not in listed]
    return problems


def check_instrument_list(root, section):
    """Every file holding what a new instrument kind needs and no build error points to is named in
    the section's "An instrument kind" list."""
    return check_kind_list(root, section, INSTRUMENT_SILENT, INSTRUMENT_LIST, 'An instrument kind')


def check_cell_list(root, section):
    """Every file holding what a page cell kind's own fields need and no build error or test points
    to is named in the section's "A page cell kind" list."""
    return check_kind_list(root, section, CELL_SILENT, CELL_LIST, 'A page cell kind')


# "`QvSlide`, in 29 .cpp files": the .cpp files of common/ that define members of the class.
CLASS_FILES = re.compile(r'`(\w+)`, in (\d+) \.cpp files')
# "(10 files: `_ANIM`, `_GEOMETRY`, ...)": the count of the names listed up to the closing bracket.
LISTED_FILES = re.compile(r'\((\d+) files: ([^)]*)\)')
INTERFACES = re.compile(r'There are (\d+) interfaces')
ANSWERS = re.compile(r'(\d+) more `\*Host` classes answer them: (\d+) real answers\s+and (\d+) named defaults')
# A row of the hosts' table: "| `QvItemHost` | ... | 110 questions ...".
QUESTIONS = re.compile(r'^\| `(Qv\w*Host)` \|[^|]*\| (\d+) questions\b', re.M)
# Any other count of files, headers or classes: one the check cannot read goes stale unseen.
LOOSE_COUNT = re.compile(r'\b\d+ (?:\.cpp files|\.h files|headers|classes)\b')
HOST_BASES = re.compile(r'^\s*(?:class|struct)\s+(Qv\w*Host)\b\s*(?:final\s*)?:([^{;]*)\{', re.M)


def class_body(text, name):
    """The text between the braces of the definition of class name, or None."""
    m = re.search(r'^\s*(?:class|struct)\s+' + re.escape(name) + r'\b[^;{]*\{', text, flags=re.M)
    if not m:
        return None
    depth, i = 1, m.end()
    while i < len(text) and depth:
        depth += {'{': 1, '}': -1}.get(text[i], 0)
        i += 1
    return text[m.end():i - 1]


def check_counts(root, sources):
    """The counts common/README.md states that the tree does not bear out."""
    readme_path = os.path.join(root, 'common', 'README.md')
    if not os.path.isfile(readme_path):
        return []
    with open(readme_path, encoding='utf-8', errors='replace') as f:
        readme = f.read()
    problems = []
    read = []

    def wrong(claim, actual, what):
        problems.append(f'common/README.md: "{claim}", but {what} {actual}; write the count the tree holds '
                        f'(or drop the count)')

    stripped = {p: strip_comments(t) for p, t in sources.items()}
    owners = [defined_owners(t) for p, t in sources.items() if p.endswith('.cpp')]
    for m in CLASS_FILES.finditer(readme):
        read.append(m.span())
        actual = sum(1 for o in owners if m.group(1) in o)
        if actual != int(m.group(2)):
            wrong(m.group(0), actual, f'the .cpp files defining members of {m.group(1)} are')
    for m in LISTED_FILES.finditer(readme):
        read.append(m.span())
        actual = len(re.findall(r'`[^`]+`', m.group(2)))
        if actual != int(m.group(1)):
            wrong(m.group(0)[:40] + '...', actual, 'the names listed are')
    table = re.search(r'^\| Interface \|.*\n\|[-|]+\|\n((?:\|.*\n)*)', readme, flags=re.M)
    rows = len(table.group(1).splitlines()) if table else 0
    for m in INTERFACES.finditer(readme):
        read.append(m.span())
        if rows != int(m.group(1)):
            wrong(m.group(0), rows, "the hosts' table's rows are")
    derived = set()
    for text in stripped.values():
        for name, bases in HOST_BASES.findall(text):
            if re.search(r'\bQv\w*Host\b', bases):
                derived.add(name)
    for m in ANSWERS.finditer(readme):
        read.append(m.span())
        n, real, defaults = (int(g) for g in m.groups())
        claim = m.group(0).replace('\n', ' ')
        if n != len(derived):
            wrong(claim, len(derived), 'the Qv*Host classes of common/ derived from another are')
        elif real + defaults != n:
            wrong(claim, real + defaults, 'the real answers and the defaults add up to')
    for m in QUESTIONS.finditer(readme):
        read.append(m.span())
        name = m.group(1)
        body = next((b for b in (class_body(t, name) for t in stripped.values()) if b is not None), None)
        actual = len(re.findall(r'\bvirtual\s+(?!~)[^;{]*\(', body)) if body is not None else 0
        if actual != int(m.group(2)):
            wrong(f'`{name}` ... {m.group(2)} questions', actual, f'the virtual functions of {name} are')
    for m in LOOSE_COUNT.finditer(readme):
        if not any(start <= m.start() < end for start, end in read):
            problems.append(f'common/README.md: "{m.group(0)}" is a count no check reads; write it in a form the maps '
                            f'check knows (check_maps.py) or drop it')
    return problems


def file_name_exceptions(sources):
    """The X_Y.cpp files of common/ without an X_Y.h that implement nothing of X.h (X the longest
    prefix with a header): the exceptions to the file-name rule. Qv* files and the sequencer's are
    named by rules of their own."""
    headers = [p for p in sources if p.endswith(HEADER_EXT)]
    by_stem = {}
    for h in headers:
        by_stem.setdefault(os.path.splitext(os.path.basename(h))[0], []).append(h)
    declared = {}
    for h in headers:
        for name in declared_names(sources[h]):
            declared.setdefault(name, set()).add(h)
    found = []
    for c in sorted(p for p in sources if p.endswith('.cpp')):
        stem = os.path.splitext(os.path.basename(c))[0]
        if stem in by_stem or '_' not in stem or stem.startswith('Qv') or os.sep + 'zuza' + os.sep in c:
            continue
        words = stem.split('_')
        prefix = next(('_'.join(words[:k]) for k in range(len(words) - 1, 0, -1) if '_'.join(words[:k]) in by_stem),
                      None)
        homes = set()
        for name in defined_owners(sources[c]) | opened_namespaces(sources[c]):
            if len(declared.get(name, ())) == 1:
                homes |= declared[name]
        if prefix is None or (homes and not homes & set(by_stem[prefix])):
            found.append(c)
    return found


def check_exceptions(root, sources):
    """The exceptions to the file-name rule that common/README.md's list does not name."""
    readme_path = os.path.join(root, 'common', 'README.md')
    if not os.path.isfile(readme_path):
        return []
    with open(readme_path, encoding='utf-8', errors='replace') as f:
        readme = f.read()
    start, end = readme.find('**The rule:'), readme.find('A few files also define')
    listed = readme[start:end] if start >= 0 and end > start else ''
    problems = []
    for c in file_name_exceptions(sources):
        name = os.path.basename(c)
        stem = os.path.splitext(name)[0]
        family = re.findall(r'`(?:\w+/)*(\w+?)_\*\.cpp`', listed)
        in_family = any(stem.startswith(f + '_') and '`_' + stem[len(f) + 1:] + '`' in listed for f in family)
        if '`' + name + '`' not in listed and not re.search(r'`(?:\w+/)*' + re.escape(name) + '`', listed) and not in_family:
            problems.append(f'common/README.md: {os.path.relpath(c, root)} is an exception to the file-name rule '
                            f'(it implements nothing of the header its name points to) and the list of exceptions '
                            f'does not name it')
    return problems


# A class or struct defined, not only declared: "class Song : public Playable {", "struct Tempo {".
CLASS_DEF = re.compile(r'^\s*(?:class|struct)\s+(\w+)\b(?!\s*;)[^;]*$')
TEMPLATE_LINE = re.compile(r'^\s*template\s*<')


def check_class_lines(root, sources):
    """The classes of the sequencer without a comment line above them."""
    problems = []
    zuza = os.path.join(root, 'common', 'zuza') + os.sep
    for path in sorted(p for p in sources if p.startswith(zuza)):
        lines = sources[path].splitlines()
        for i, line in enumerate(lines):
            m = CLASS_DEF.match(line)
            if not m:
                continue
            j = i - 1
            while j >= 0 and TEMPLATE_LINE.match(lines[j]):
                j -= 1
            if j < 0 or not lines[j].lstrip().startswith('//'):
                problems.append(f'{os.path.relpath(path, root)}:{i + 1}: {m.group(1)} has no line above it saying '
                                f'what it is for')
    return problems


def code_lines(text):
    """The lines of a file without its comments, string literals kept (a copy of "4/4" is a copy)."""
    def keep(m):
        t = m.group(0)
        return t if t.startswith('"') else '\n' * t.count('\n')
    return re.sub(r'"(?:\\.|[^"\\\n])*"|/\*.*?\*/|//[^\n]*', keep, text, flags=re.S).splitlines()


def number(n):
    """The literal n, as an integer or a float, with or without a suffix, and not part of another."""
    return r'(?<![\w.])' + n + r'(?:\.0*)?[uUfFlL]?(?![\w.])'


GEOMETRY_MUSIC = 'common/geometry/GSITEM_ENUMS_MUSIC.h'
MUSIC_SEQ = 'common/music/GMUSIC_UTILS_SEQ.h'
# One row per limit: what it is, the files that declare it (nowhere else may hold it), what a copy
# of it looks like on a line of code, and where to read it from instead.
LIMITS = [
    ('the tempo range', (GEOMETRY_MUSIC,),
     lambda l: ((re.search(number('40'), l) and re.search(number('280'), l))
                or re.search(r'\b\w*(?:Min\w*Bpm|Max\w*Bpm|Bpm\w*(?:Min|Max))\w*\s*=\s*\d', l)),
     'read QV_BPM_MIN and QV_BPM_MAX (geometry/GSITEM_ENUMS_MUSIC.h) or QvClampedBpm'),
    ('the default tempo', (GEOMETRY_MUSIC, 'common/zuza/src/zuza/Clock.h'),
     lambda l: re.search(number('120'), l) and re.search(r'(?i)bpm|tempo', l),
     'read QV_BPM_DEFAULT (geometry/GSITEM_ENUMS_MUSIC.h; the sequencer: DefaultTempo in zuza/Clock.h)'),
    ('the default meter', (MUSIC_SEQ, 'common/zuza/src/zuza/TimeSigTrack.h'),
     lambda l: (re.search(r'\[2\]\s*=\s*\{\s*4u?\s*,\s*4u?\s*\}', l) or re.search(r'TimeSig\(\s*4\s*,\s*4\s*\)', l)
                or (re.search(r'"\s*4 ?/ ?4"', l) and len(re.findall(r'"\s*\d+ ?/ ?\d+"', l)) == 1)),
     'read QV_TIMESIGNATURE_DEFAULT, QV_METER_BEATS_DEFAULT and QV_METER_UNIT_DEFAULT (music/GMUSIC_UTILS_SEQ.h)'),
    ('the meter range', (MUSIC_SEQ,),
     lambda l: ((re.search(r'&\s*\(\s*\w+\s*-\s*1\s*\)', l) and re.search(number('64'), l))
                or (re.search(r'[<>]=?\s*99\b|\b99\s*[<>]', l) and re.search(r'(?i)beat|numer|meter|shown', l))),
     'read QV_METER_BEATS_MIN/MAX and QV_METER_UNIT_MAX, or QvIsMeterBeats and QvIsMeterUnit (music/GMUSIC_UTILS_SEQ.h)'),
    ('the MIDI data range', (GEOMETRY_MUSIC, MUSIC_SEQ, 'common/zuza/src/zuza/Midi.h'),
     lambda l: (re.search(r'[<>]=?\s*-?127\b|\b127[uU]?\s*[<>]', l)
                or re.search(r'\b(?:clamp|min|max)\s*\([^;]*' + number('127'), l)
                or re.search(r'\*\s*' + number('127') + r'|' + number('127') + r'\s*\*', l)
                or re.search(r'(?i)veloc\w*\s*(?:=|\()\s*127\b', l)
                or re.search(r'(?i)\b(?:constexpr|const)\b[^=;]*(?:note|veloc|midi|data)\w*\s*=\s*127\b', l)),
     'read QV_MIDI_DATA_MAX, QV_MIDI_NOTE_MIN/MAX or QvIsMidiNote (geometry/GSITEM_ENUMS_MUSIC.h), '
     'QV_MIDI_VELOCITY_MIN/MAX (music/GMUSIC_UTILS_SEQ.h) or QV_GMSOUND_COUNT; the sequencer: MidiDataMax (zuza/Midi.h)'),
    ('the default velocity', ('common/geometry/GSITEM_TYPES.h', 'common/music/GMUSIC_CONTROLLER_INSTRUMENT.h'),
     lambda l: (re.search(r'\[QV_ITEMBEAT_VELOCITY\]\s*=\s*' + number(r'0\.5'), l)
                or re.search(r'\bm_fVelocity\s*(?:=|\()\s*' + number(r'0\.5'), l)
                or re.search(r'\b\w*Velocity\w*\s*=\s*(?:1|127)\s*;', l)),
     'read QV_ITEMBEAT_VELOCITY_DEFAULT (geometry/GSITEM_TYPES.h), QvControllerInstrument::m_fDefaultVelocity '
     'or QV_MIDI_VELOCITY_MIN/MAX'),
    ('the zoom range', ('common/generic/controllers/GGENERIC_CONTROLVIEW.h',),
     lambda l: re.search(r'(?i)zoom', l) and (re.search(number(r'0\.15') + '|' + number(r'0\.9'), l)
                                              or re.search(r'[=(,{]\s*' + number(r'0\.5'), l)
                                              or re.search(r'\b\w*(?:Min|Max|Initial|Default)\w*Zoom\w*\s*=\s*\d', l)),
     'read QvControlView::m_fInitialZoom, m_fMinZoom and m_fMaxZoom (generic/controllers/GGENERIC_CONTROLVIEW.h)'),
]


def check_limits(root, sources):
    """The lines of code, outside each limit's home, that copy it."""
    problems = []
    for path in sorted(sources):
        rel = os.path.relpath(path, root).replace(os.sep, '/')
        lines = code_lines(sources[path])
        for what, homes, copies, advice in LIMITS:
            if rel in homes:
                continue
            for n, line in enumerate(lines, 1):
                if copies(line):
                    problems.append(f'{rel}:{n}: {what} copied; {advice}')
    return problems


# The refresh codes and box kinds' one home, what a number in their place looks like, and the codes
# whose second argument is a box kind.
CODES_HOME = os.path.join('common', 'basics', 'QvFloatingBoxEnums.h')
CODES_FOLDERS = ('common', 'linux', 'tests')
CODE_ARG = r'((?:[^(),;]|\([^()]*\))*)'
NUMBER = re.compile(r'^\s*[-+]?\d+[uUlL]*\s*$')
KIND_CODES = {'QV_UIUPDATE_RESET_DISPLISTS_CAPTION', 'QV_UIUPDATE_RESET_DISPLISTS_VIEW', 'QV_UIUPDATE_NEED_REPOSITION'}
# QvFloatingBox::Update and the hosts' forwarders: (code, value), or (code) alone. A bare "Update(" is
# the dispatcher called from inside its class; "x->Update(" and "x.Update(" are other classes' (the
# layout's, a vertex buffer's).
CODE_CALL = re.compile(r'(?:QvFloatingBox::Update|(?<![\w>.:])Update|\bUpdateFloatingBoxes|\bUpdateBoxes)\(' + CODE_ARG +
                       r'(?:,' + CODE_ARG + r')?\)')
# UpdateFloatingBox takes (kind, code) from the document's host and (code, kind) from the controllers'.
BOX_CALL = re.compile(r'\bUpdateFloatingBox\(' + CODE_ARG + r',' + CODE_ARG + r'\)')
# A negative kind is one outside the table, which the tests pass to see it refused.
KIND_CALL = re.compile(r'\b(?:PopFloatingBox|CloseFloatingBox|Get_bPopupFloatingBox|Get_bShownFloatingBox|'
                       r'Get_pFloatingBoxInfo)\(\s*\+?\d+\s*\)')
KIND_COMPARED = re.compile(r'(?:\bGet_eFloatingBoxWork(?:Shown)?\(\)|\bm_e(?:Previous)?ActiveFloatingBox)\s*[!=]=\s*\d'
                           r'|\d\s*[!=]=\s*(?:[\w:>.-]*Get_eFloatingBoxWork(?:Shown)?\(\)|[\w:>.-]*m_e(?:Previous)?ActiveFloatingBox\b)')
KIND_WORDS = ('SwitchBar|Transport|Timeline|3DFrame|Frame3D|Slides|Instrument|Inspector|Preferences|ExportMovie|SlidePanel'
              '|ObjectPanel|ActionPopup|Splash')
# A switch on the work box or the active box: its case labels are box kinds.
KIND_SWITCH = re.compile(r'\bswitch\s*\(\s*(?:[\w:>.-]|\(\))*(?:Get_eFloatingBox(?:Work(?:Shown)?)?\(\)'
                         r'|\bm_e(?:Previous)?ActiveFloatingBox|\bm_eFloatingBox)\s*\)\s*\{')
CODE_CONSTANT = re.compile(r'\b(?:kUpdate\w*|k(?:Box|WorkBox|Work)?(?:' + KIND_WORDS + r')(?:Box)?)\s*=\s*[-+]?\d')


def check_codes(root, sources):
    """The calls and constants, in common/ and linux/, that write a refresh code or a box kind as a number."""
    texts = {p: t for p, t in sources.items()}
    for folder in CODES_FOLDERS[1:]:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in sorted(files):
                if f.endswith(SOURCE_EXT):
                    path = os.path.join(dirpath, f)
                    texts[path] = open(path, encoding='utf-8', errors='replace').read()
    problems = []
    for path in sorted(texts):
        rel = os.path.relpath(path, root)
        if rel == CODES_HOME:
            continue
        text = strip_comments(texts[path])
        found = []
        for m in CODE_CALL.finditer(text):
            code, value = m.group(1), m.group(2)
            if NUMBER.match(code) or (value is not None and NUMBER.match(value) and code.strip() in KIND_CODES):
                found.append((m.start(), 'a refresh code or box kind passed as a number'))
        for m in BOX_CALL.finditer(text):
            a, b = m.group(1).strip(), m.group(2).strip()
            code = a if a.startswith('QV_UIUPDATE_') else b if b.startswith('QV_UIUPDATE_') else None
            other = b if code == a else a if code == b else None
            if code is None and (NUMBER.match(a) or NUMBER.match(b)):
                found.append((m.start(), 'a refresh code or box kind passed as a number'))
            elif other is not None and NUMBER.match(other) and code in KIND_CODES:
                found.append((m.start(), 'a box kind passed as a number'))
        for m in KIND_CALL.finditer(text):
            found.append((m.start(), 'a box kind passed as a number'))
        for m in KIND_COMPARED.finditer(text):
            found.append((m.start(), 'a box kind compared as a number'))
        for m in KIND_SWITCH.finditer(text):
            a, b = block_after(text, m.end())
            inner = [block_after(text, n.end()) for n in SWITCH_ON.finditer(text, a, b)]
            found += [(a + c.start(), 'a box kind as a bare case label') for c in BARE_CASE.finditer(text[a:b])
                      if not any(x <= a + c.start() < y for x, y in inner)]
        for m in CODE_CONSTANT.finditer(text):
            found.append((m.start(), 'a constant of its own for a refresh code or box kind'))
        for offset, what in sorted(found):
            n = text.count('\n', 0, offset) + 1
            problems.append(f'{rel}:{n}: {what}; name it (qvUIUpdate, qvFloatingBox in '
                            f'{CODES_HOME.replace(os.sep, "/")})')
    return problems


# The codes of the widgets, the items' boxes, the box rows' guides, the switch bar's buttons and the
# inspector's entries, each declared once with a comment line a value: a number in a name's place is
# reported in common/, linux/ and tests/ alike.
NAMED_HOMES = {
    'the special-UI tags': ('common/glui/BGLUI_WIDGETTAGS.h', 'qvSpecialUI'),
    "the item's boxes": ('common/geometry/GSITEM_ENUMS.h', 'qvItemBBox'),
    "the box rows' guides": ('common/geometry/GGEO_ENUMS_DRAW.h', 'qvGuideX and qvGuideY'),
    "the switch bar's buttons": ('common/generic/controllers/GGENERIC_BILLBOARDS.h', 'qvSwitchbarBBox'),
    "the inspector's entries": (None, "the item's own entry names, beside its page"),
    "the inspector's pages": (None, "the item's own page names, beside its entries"),
    "ApplyInspectorPageEntry's flags": ('common/geometry/GSITEM.h', 'QvItem::kRefill, kKeepSheet, kSpareFlag, kPanelEdit, '
                                        'kReplayedEdit'),
    'the skin elements': ('common/geometry/GGEO_ENUMS_SKIN.h', 'qvGLSubTexture'),
    'the tooltips': ('common/basics/QvToolTipEnums.h', 'qvToolTip'),
    "the view controls' slots": ('common/glui/BGLUI_WIDGETTAGS.h', 'qvViewControl'),
}
NAMED_FOLDERS = ('common', 'linux', 'tests')
N = r'[-+]?\d+[uUlL]*'
# A choice written before the value: "b ? " or "e == 3 ? 7 : " in the same argument.
CHOICE = r'(?:[^,();]*\?\s*(?:[^,();?]*:\s*)?)?'
NAMED_PATTERNS = [
    ('the special-UI tags', re.compile(r'\bm_eSpecialUI\s*(?:==|!=|<=|>=|<|>|=)\s*' + N + r'(?![\w.])'
                                       r'|(?<![\w.])' + N + r'\s*(?:==|!=)\s*[\w.>-]*\bm_eSpecialUI\b'
                                       r'|\beTag\s*(?:==|!=)\s*' + N + r'(?![\w.])'
                                       r'|\b(?:EXPECT|ASSERT)_(?:EQ|NE)\(\s*[\w.>-]*\bm_eSpecialUI\s*,\s*' + N + r'\s*\)'
                                       r'|\bkTag(?!s[A-Z])\w*\s*=\s*' + N)),
    ("the item's boxes", re.compile(r'\bstatic_cast<qvItemBBox>\(\s*\d+\s*\)|\bqvItemBBox\(\s*\d+\s*\)'
                                    r'|\bGet_pbbox\(\s*\d+\s*\)'
                                    r'|std::array<QvBBox,\s*13\s*>|QvBBoxSlots<\s*13\s*>|\bQvBBox\s+\w+\[\s*13\s*\]'
                                    r'|\b\w*B[Bb]ox\w*\s*=\s*13\s*;')),
    ("the box rows' guides", re.compile(r'\bm_eGuide(?:X1|X2|Y1|Y2|YView)\s*=\s*(?:[^;,=]*\?\s*)?' + N + r'(?![\w.])'
                                        r'|(?<![\w>.])Guide[XY]\(\s*\d+\s*[,)]|\bGet_fLayoutGuide[XY]\(\s*\d'
                                        r'|\bstatic_cast<qvGuide[XY]>\(\s*\d')),
    ("the switch bar's buttons", re.compile(r'\bstatic_cast<qvSwitchbarBBox>\(\s*\d')),
    ("the inspector's entries", re.compile(r'\bm_ziEntry\s*(?:==|!=)\s*\d+(?![\w.])')),
    # An element passed first (or a choice of elements, "b ? 115 : 116"), or second after a caption.
    ('the skin elements', re.compile(r'\b(?:Draw_GLTextureUIs?|ElasticTexQuad_GL_2D|Skin|Get_iBaseRegion|Get_iPattern'
                                     r'|UITex_SubTexture_To_TextureUI|Get_eUITex_Of_SubTexture)\(\s*' + CHOICE + N + r'\s*[,:)]'
                                     r'|\b(?:Draw_ShadedIconButton|Draw_NSToolbarItem|SetTextureUIIcon)\(\s*[^,()]+,\s*' + CHOICE + N
                                     + r'\s*[,:]'
                                     r'|\bm_e(?:GL)?SubTexture\s*(?:==|!=|=)\s*' + N + r'(?![\w.])'
                                     r'|\bstatic_cast<qvGLSubTexture>\(\s*\d'
                                     r'|\bk(?:Skin(?!\w*(?:Frame|Scale|Region))\w*|\w*Element)\s*=\s*' + N + r'(?![\w.])')),
    ("the view controls' slots", re.compile(r'\bGet_pViewControl\(\s*\d|\bm_apViewControls\[\s*\d')),
]
# The tooltips are named in every layer (their names live in the lowest one); the maths library
# lays none.
TOOLTIP_BLIND = re.compile(r'^common/maths/')
# The registry's own tests number its records.
TOOLTIP_TESTS = re.compile(r'^tests/glui/BGLUI_TOOLTIPTest\.cpp$')
TOOLTIP_NUMBER = re.compile(r'\bstatic_cast<qvToolTip>\(\s*\d'
                            r'|\b(?:Set_fToolTipBox|Clear_ToolTipBox|TryHitPopupMenu|ToolTip|Tooltip)\(\s*' + CHOICE + N + r'\s*[-+,:)]'
                            r'|\bDraw_DotPopup_GL\(\s*[^,()]+,\s*' + CHOICE + N + r'\s*[,:]'
                            r'|\bk(?:Tool)?Tip[A-Z]\w*\s*=\s*' + N + r'(?![\w.])'
                            # The shaded icon button's tooltip, after its caption, element and frame.
                            r'|\bDraw_ShadedIconButton\(\s*[^,()]+,\s*[^,()]+,\s*' + CHOICE + r'[^,()]+,\s*' + CHOICE + N + r'\s*,'
                            # A table of tooltips by number: "eToolTip_CELLS[6] = {8, 9, ...}" (-1 stands for none).
                            r'|\b\w*(?:[Tt]ool[Tt]ips?|Tips?)(?:_\w+)?\[[^\]]*\]\s*=\s*\{\s*\d+[uUlL]*\s*[,}]')
# In the view controls' own code, the set "c" and a widget's control number are slots.
VIEWCONTROL_FILES = re.compile(r'^common/glui/BGLUI_FLOATINGBOX_VIEW\.cpp$')
VIEWCONTROL_LOCAL = re.compile(r'\bc\[\s*\d+\s*\]|\bm_iControlId\s*(?:==|!=|<=|>=|<|>|-)\s*\d')
# In the switch bar's code an "eBox" is one of its buttons (0 and below are the no-button checks).
SWITCHBAR_FILES = re.compile(r'(?:GGENERIC_SWITCHBAR\w*\.cpp|GGENERIC_SWITCHBARTest\.cpp)$')
SWITCHBAR_BOX = re.compile(r'\beBox\s*(?:==|!=|<=|>=|<|>)\s*[1-9]\d*(?![\w.])')
# In an item's inspector code a bare "ziEntry" is an entry of its sheet too.
ENTRY_FILES = re.compile(r'(?:INSPECTOR|_CELLS)\w*\.cpp$')
ENTRY_LOCAL = re.compile(r'\bziEntry\s*(?:==|!=)\s*\d+(?![\w.])')
# A sheet's fill call takes the page and then the entry: "sheet.SetInspectorPageEntry_NoYes(0, 3, b)"
# writes both as numbers (a row worked out, "2 * i + 1", is let through). The sheet's own tests address
# its slots, not an item's entries, and may number them.
ENTRY_FILL = re.compile(r'(?:\.|->)SetInspectorPageEntry_\w+\(\s*(?:[^,()]|\([^()]*\))+?\s*,\s*[-+]?\d+[uUlL]*\s*[,)]')
PAGE_FILL = re.compile(r'(?:\.|->)SetInspectorPageEntry_\w+\(\s*[-+]?\d+[uUlL]*\s*,')
SHEET_TESTS = re.compile(r'^tests/geometry/QvInspectorSheet\w*Test\.cpp$')
# "const int zi = spEntry->m_ziEntry;": up to the end of its function the local is an entry, compared with
# names only.
ENTRY_COPY = re.compile(r'\b(\w+)\s*=\s*[\w.>-]*\bm_ziEntry\s*;')
# A switch on a tag: its case labels are tags.
TAG_SWITCH = re.compile(r'\bswitch\s*\(\s*[\w.>-]*\b(?:m_eSpecialUI|eTag)\s*\)\s*\{')
# A switch on an entry: on m_ziEntry or ziEntry (alone or in a sum such as "ziPage * kPageKey + ziEntry"),
# or on a local the function copied m_ziEntry into ("const int zi = e.m_ziEntry;"). Its case labels are
# entries; the text looked back through for the copy starts after the last function's closing brace.
SWITCH_ON = re.compile(r'\bswitch\s*\(([^(){};]*)\)\s*\{')
ENTRY_NAME = re.compile(r'\b(?:m_)?ziEntry\b')
FUNCTION_END = re.compile(r'\n\}')
BARE_CASE = re.compile(r'\bcase\s+[-+]?\d+[uUlL]*\s*:')
BBOX_FUNCTION = re.compile(r'::Get_pbbox\(qvItemBBox\s+\w+\)\s*\{')
APPLY_CALL = re.compile(r'\bApplyInspectorPageEntry\(((?:[^()]|\((?:[^()]|\([^()]*\))*\))*)\)')
BARE_FLAG = re.compile(r'^\s*(?:true|false)\s*$')


def block_after(text, start):
    """The text of the braces that open just before start."""
    depth, i = 1, start
    while i < len(text) and depth:
        depth += {'{': 1, '}': -1}.get(text[i], 0)
        i += 1
    return start, i


def entry_switch(text, m):
    """Whether the switch matched by m (SWITCH_ON) is on an inspector entry."""
    expression = m.group(1)
    if ENTRY_NAME.search(expression):
        return True
    name = re.fullmatch(r'\s*(\w+)\s*', expression)
    if not name:
        return False
    ends = [e.end() for e in FUNCTION_END.finditer(text, 0, m.start())]
    body = text[ends[-1] if ends else 0:m.start()]
    return re.search(r'\b' + re.escape(name.group(1)) + r'\s*=\s*[\w.>-]*\bm_ziEntry\b', body) is not None


def named_code_hits(rel, text):
    """(offset, kind) for each number written in the place of a named code in text (comments removed)."""
    found = []
    for kind, pattern in NAMED_PATTERNS:
        if NAMED_HOMES[kind][0] == rel:
            continue
        found += [(m.start(), kind) for m in pattern.finditer(text)]
    if not TOOLTIP_BLIND.search(rel) and not TOOLTIP_TESTS.search(rel) and rel != NAMED_HOMES['the tooltips'][0]:
        found += [(m.start(), 'the tooltips') for m in TOOLTIP_NUMBER.finditer(text)]
    if VIEWCONTROL_FILES.search(rel):
        found += [(m.start(), "the view controls' slots") for m in VIEWCONTROL_LOCAL.finditer(text)]
    if SWITCHBAR_FILES.search(rel):
        found += [(m.start(), "the switch bar's buttons") for m in SWITCHBAR_BOX.finditer(text)]
    if ENTRY_FILES.search(rel):
        found += [(m.start(), "the inspector's entries") for m in ENTRY_LOCAL.finditer(text)]
    if not SHEET_TESTS.search(rel):
        found += [(m.start(), "the inspector's entries") for m in ENTRY_FILL.finditer(text)]
        found += [(m.start(), "the inspector's pages") for m in PAGE_FILL.finditer(text)]
    for m in ENTRY_COPY.finditer(text):
        end = FUNCTION_END.search(text, m.end())
        compared = re.compile(r'\b' + re.escape(m.group(1)) + r'\s*(?:==|!=)\s*[-+]?\d+(?![\w.])')
        stop = end.start() if end else len(text)
        found += [(c.start(), "the inspector's entries") for c in compared.finditer(text, m.end(), stop)]
    for m in TAG_SWITCH.finditer(text):
        a, b = block_after(text, m.end())
        found += [(a + c.start(), 'the special-UI tags') for c in re.finditer(r'\bcase\s+\d+\s*:', text[a:b])]
    for m in SWITCH_ON.finditer(text):
        if entry_switch(text, m):
            a, b = block_after(text, m.end())
            inner = [block_after(text, n.end()) for n in SWITCH_ON.finditer(text, a, b)]
            found += [(a + c.start(), "the inspector's entries") for c in BARE_CASE.finditer(text[a:b])
                      if not any(x <= a + c.start() < y for x, y in inner)]
    if rel != NAMED_HOMES["the item's boxes"][0]:
        for m in BBOX_FUNCTION.finditer(text):
            a, b = block_after(text, m.end())
            found += [(a + c.start(), "the item's boxes") for c in re.finditer(r'(?<![\w.])13(?![\w.])', text[a:b])]
    for m in APPLY_CALL.finditer(text):
        args = [x for x in re.split(r',(?![^(]*\))', m.group(1))]
        if len(args) == 6 and not re.search(r'\bbool\b', m.group(1)) and any(BARE_FLAG.match(x) for x in args[3:]):
            found.append((m.start(), "ApplyInspectorPageEntry's flags"))
    return found


# An item's own array of its boxes ("std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;"), indexed by a number in
# the header that declares it or a source named after that header ("m_abbox[0]" for m_abbox[QV_ITEMBBOX_HIT]).
BBOX_ARRAY = re.compile(r'(?:std::array<QvBBox,\s*QV_ITEMBBOX_COUNT>|QvBBoxSlots<QV_ITEMBBOX_COUNT>)\s+(\w+)\s*;'
                        r'|\bQvBBox\s+(\w+)\[QV_ITEMBBOX_COUNT\]\s*;')


def bbox_arrays(texts):
    """{path stem of a header: the names of its item-box arrays}, from texts {relative path: text}."""
    arrays = {}
    for rel, text in texts.items():
        if rel.endswith('.h'):
            names = {a or b for a, b in BBOX_ARRAY.findall(text)}
            if names:
                arrays[rel[:-2]] = names
    return arrays


def bbox_index_hits(rel, text, arrays):
    """(offset, kind) for each item-box array of rel's class indexed by a number."""
    names = set()
    for stem, found in arrays.items():
        if rel == stem + '.h' or (rel.startswith(stem) and rel.endswith('.cpp')):
            names |= found
    return [(m.start(), "the item's boxes") for n in sorted(names)
            for m in re.finditer(r'(?<!QvBBox )\b' + n + r'\[\s*\d+\s*\]', text)]


def check_named_codes(root):
    """The numbers, in common/, linux/ and tests/, written where a tag, box, guide, button, entry or flag has a name."""
    problems = []
    texts = {}
    for folder in NAMED_FOLDERS:
        for dirpath, dirnames, files in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith('.'))
            for f in sorted(files):
                if f.endswith(SOURCE_EXT):
                    path = os.path.join(dirpath, f)
                    with open(path, encoding='utf-8', errors='replace') as source:
                        texts[os.path.relpath(path, root).replace(os.sep, '/')] = strip_comments(source.read())
    arrays = bbox_arrays(texts)
    for rel in sorted(texts):
        text = texts[rel]
        for offset, kind in sorted(set(named_code_hits(rel, text) + bbox_index_hits(rel, text, arrays))):
            home, names = NAMED_HOMES[kind]
            where = f' in {home}' if home else ''
            problems.append(f'{rel}:{text.count(chr(10), 0, offset) + 1}: {kind} written as a number; '
                            f'name it ({names}{where})')
    return problems


FORMATS_H = os.path.join('common', 'generic', 'files', 'GGENERIC_UIFILEIO_FORMATS.h')
FORMATS_CPP = os.path.join('common', 'generic', 'files', 'GGENERIC_UIFILEIO_FORMATS.cpp')
FORMAT_ROW = re.compile(r'^QvFileFormat FormatRow<(QV_FILEFORMAT_\w+)>\(\) \{\n(.*?)^\}', re.M | re.S)
# The row's maker call, Format(format, name, media, reader, fuzz target), and later assignments.
ROW_MAKER = re.compile(r'Format\(\s*QV_FILEFORMAT_\w+,\s*L"[^"]*",\s*QV_MEDIA_\w+,\s*(QV_FORMATREADER_\w+),\s*'
                       r'("(\w+)"|nullptr)\s*\)')


def enumerators(text, enum, prefix):
    m = re.search(r'enum ' + enum + r'\b[^{]*\{(.*?)\};', strip_comments(text), re.S)
    return [] if not m else [e for e in re.findall(r'\b(' + prefix + r'\w+)', m.group(1))
                             if not e.endswith('_COUNT')]


def check_formats(root, sources):
    """Every reader has a format's row, every format its row, every read row its fuzz target."""
    h, cpp = os.path.join(root, FORMATS_H), os.path.join(root, FORMATS_CPP)
    if h not in sources or cpp not in sources:
        return []
    problems = []
    rows = {}
    # String literals kept: the fuzz target is one.
    for m in FORMAT_ROW.finditer(sources[cpp]):
        body = m.group(2)
        maker = ROW_MAKER.search(body)
        reader = maker.group(1) if maker else None
        fuzz = maker.group(3) if maker else None
        for r in re.findall(r'\.m_eReader = (QV_FORMATREADER_\w+);', body):
            reader = r
        for f in re.findall(r'\.m_szFuzzTarget = (?:"(\w+)"|nullptr);', body):
            fuzz = f or None
        rows[m.group(1)] = (reader, fuzz, sources[cpp].count('\n', 0, m.start()) + 1)
    for fmt in enumerators(sources[h], 'qvFileFormat', 'QV_FILEFORMAT_'):
        if fmt not in rows:
            problems.append(f'{FORMATS_CPP}: the format {fmt} has no row (FormatRow<{fmt}>)')
    named = {reader for reader, _, _ in rows.values()}
    for reader in enumerators(sources[h], 'qvFormatReader', 'QV_FORMATREADER_'):
        if reader != 'QV_FORMATREADER_NONE' and reader not in named:
            problems.append(f'{FORMATS_H}: the reader {reader} is named by no format\'s row in {FORMATS_CPP}')
    fuzz_dir = os.path.join(root, 'fuzz')
    try:
        with open(os.path.join(fuzz_dir, 'CMakeLists.txt'), encoding='utf-8') as f:
            registered = set(re.findall(r'^qv_add_fuzz\((\w+)', f.read(), re.M))
    except OSError:
        registered = set()
    for fmt, (reader, fuzz, line) in sorted(rows.items()):
        if reader in (None, 'QV_FORMATREADER_NONE'):
            continue
        if not fuzz:
            problems.append(f'{FORMATS_CPP}:{line}: the row of {fmt} names no fuzz target for {reader}')
        elif not os.path.isfile(os.path.join(fuzz_dir, fuzz + '.cpp')) or fuzz not in registered:
            problems.append(f'{FORMATS_CPP}:{line}: the row of {fmt} names the fuzz target {fuzz}, which is not '
                            f'fuzz/{fuzz}.cpp registered with qv_add_fuzz in fuzz/CMakeLists.txt')
    return problems


# The notation cell's drawing, from the layout record to the pixels, and the entries that lay out
# before their drawing starts (the cell, the bars' overlay, the chord strip, each collecting its
# changes first).
DRAW_ONLY = ('generic/slide/GGENERIC_SLIDE_NOTATION_DRAW.cpp', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_NOTATION.cpp')
DRAW_ENTRIES = {'DrawSlideCell_GL', 'Draw_ziBarMinMax', 'Draw_AGG'}
# The Timeline's drawing: its frame with the record it draws from, its section blocks with their
# lyric rows, and the rhyme cell.
DRAW_ONLY += ('generic/slide/GGENERIC_SLIDE_DRAW_TIMELINE.cpp', 'generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h',
              'generic/slide/GGENERIC_SLIDE_DRAW_TIMELINE_SECTION.cpp', 'generic/slide/GGENERIC_SLIDE_VOXLINE_DRAW.cpp')
# Its entries, each writing before it draws from a const member:
DRAW_ENTRIES |= {
    # the slide's draw as an item: it keeps the select context its pick pass reads;
    'Draw_GL',
    # the panel: it keeps the view the clicks lay the frame out from, lays the frame out, writes the
    # boxes and the playing sub-changes from it, and tells the scroll record the content's size;
    'Draw_GL_SLIDE_TIMELINE',
    # a section block drawn alone (the preview's picture) and a lyric row drawn alone: each lays its
    # record out and writes its boxes (the row counts the syllables waiting) before it draws;
    'Draw_GL_SECTION', 'Draw_GL_VOXLINE_ENTRIES',
    # the node view: it keeps the projection its pick pass draws again in, and tells the scroll
    # record the nodes' size.
    'DrawNodes_GL',
}


# A slide held writable by a shared pointer, or cast to one: "boost::shared_ptr<QvSlide> spSlide",
# "std::weak_ptr<QvSlide>", "static_pointer_cast<QvSlide>(...)"; the name it is given, if any.
SHARED_SLIDE = re.compile(r'(?<!\w)(?:(?:boost|std)::)?(shared_ptr|weak_ptr|(?:static_|dynamic_|const_)?pointer_cast)'
                          r'\s*<\s*QvSlide\s*>(?:\s*&?\s*(\w+)\s*=)?')


def entry_only(code, name, start):
    """Whether every later use of the pointer named name enters one of the slide's drawing entries
    (DRAW_ENTRIES: they lay out and write first, then draw through const members) or tests it."""
    # up to the name's next declaration
    end = re.search(r'(?<![\w.>])' + name + r'\s*=(?!=)', code[start:])
    rest = code[start:start + end.start()] if end else code[start:]
    uses = list(re.finditer(r'(?<![\w.>])' + name + r'\b', rest))
    return bool(uses) and all(re.match(r'->(\w+)\s*\(', code[start + u.end():]) and
                              re.match(r'->(\w+)', code[start + u.end():]).group(1) in DRAW_ENTRIES or
                              code[:start + u.start()].rstrip().endswith('!') for u in uses)


def box_free_hits(rel, code):
    """A slide reached writable, and an item's box recorded, in one source's code (comments blanked)."""
    problems = []
    for m in re.finditer(r'(?<![\w:])(const\s+)?QvSlide\s*([&*])', code):
        if not m.group(1):
            line = code.count('\n', 0, m.start()) + 1
            problems.append(f'{rel}:{line}: a drawing takes the slide as "QvSlide{m.group(2)}"; it reads it, '
                            f'as a const QvSlide{m.group(2)}')
    for m in SHARED_SLIDE.finditer(code):
        if m.group(2) and entry_only(code, m.group(2), m.end()):
            continue
        line = code.count('\n', 0, m.start()) + 1
        problems.append(f'{rel}:{line}: a drawing holds the slide writable by "{m.group(1)}<QvSlide>"; it reads '
                        f'it, through a {m.group(1)}<const QvSlide> (a writable one only to enter a drawing entry)')
    for m in re.finditer(r'\bSaveScreenBBox\s*\(', code):
        line = code.count('\n', 0, m.start()) + 1
        problems.append(f'{rel}:{line}: a drawing records an item\'s box; write it from the layout record before '
                        f'the drawing')
    for name, line in box_recorders(code):
        problems.append(f'{rel}:{line}: a drawing records boxes through its own {name}(), which writes the box it '
                        f'is handed; record them in a layout step before the drawing')
    return problems


# A box handed writable to a function: "QvBBox& box", "QvBBox* pBox" (not "const QvBBox&").
WRITABLE_BOX = re.compile(r'(?<![\w:])(?<!const )QvBBox\s*[&*]\s*(\w+)')


def box_recorders(code):
    """The functions a source defines that write a box handed to them ("void Record(QvBBox& box, ...)
    { box = ...; }", "pBox->Set(...)", "box.m_bEmpty = false"), each with the line it is defined on:
    the recordings the one spelling SaveScreenBBox does not name."""
    found = []
    for m in re.finditer(r'\b(\w+)\s*\(([^;{}()]*)\)\s*(?:const\s*)?\{', code):
        for p in WRITABLE_BOX.finditer(m.group(2)):
            depth, i = 1, m.end()
            while i < len(code) and depth:
                depth += {'{': 1, '}': -1}.get(code[i], 0)
                i += 1
            body, box = code[m.end():i], re.escape(p.group(1))
            if re.search(r'(?<![\w.>])' + box + r'\s*(?:=(?!=)|(?:\.|->)\s*(?:\w*Set\w*\s*\(|m_\w+\s*=(?!=)))', body):
                found.append((m.group(1), code.count('\n', 0, m.start()) + 1))
                break
    return found


# The page's drawing and its cells': the page over the frame with the grid around its notation
# cells (what it reads behind them kept by the frame's host, its screen boxes laid out before it
# draws), and the cells of every kind; and a rhythm pattern's grid, its box laid out before it.
PAGE_DRAW_ONLY = ('generic/slide/GGENERIC_SLIDE_CANVAS_DRAW.cpp', 'generic/slide/GGENERIC_SLIDE_CELL_DRAW.cpp',
                  'generic/slide/GGENERIC_SLIDE_DRAW_CELL.cpp', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_2DINSTR.cpp',
                  'generic/slide/GGENERIC_SLIDE_DRAW_CELL_POINTER.cpp', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_TABLE.cpp',
                  'generic/slide/GGENERIC_SLIDE_DRAW_CELL_TEXT.cpp', 'music/GMUSIC_PATTERN_DRAW.cpp')
DRAW_ONLY += PAGE_DRAW_ONLY
# Every other drawing of the core is held by its name (DRAWING_FILE below), a new one with it.
# The drawings that keep no static they write, at namespace scope as in a function: the notation
# cell's (a staff's gathered ink is its draw's own), those, and the other drawings of the item nodes,
# the controller and the set-up panel.
STATIC_FREE = ('generic/slide/GGENERIC_SLIDE_NOTATION_DRAW.cpp', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_NOTATION.cpp')
STATIC_FREE += PAGE_DRAW_ONLY + ('geometry/GSITEM_DRAW_NODES.cpp',
                                'music/GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp',
                                'generic/parameters/GGENERIC_CONTROLLER_SPANEL_DRAW.cpp')
# A variable declared at a line's start (outside any function, the code being indented inside one)
# that is neither const nor constexpr: "QvSegment s_segment;", "static int s_n = 0;", "qvInk s_a[4];".
NAMESPACE_STATIC = re.compile(
    r'(?m)^(?!(?:const|constexpr|using|namespace|struct|class|enum|typedef|template|extern|return|friend)\b)'
    r'(?!(?:static|inline)\s+(?:const|constexpr)\b)(?:static\s+|inline\s+)?[A-Za-z_][\w:]*(?:<[^;(){}]*>)?'
    r'(?:\s*[*&]+\s*|\s+)\w+\s*(?:\[[^\]]*\]\s*)?(?:=(?!=)|;|\{)')

# A static data member declared in a class body, not const nor constexpr: "static unsigned s_n;",
# "static std::wstring m_wszName;", "inline static int s_a[3] = {};" (a function, a type and a
# constant are not).
CLASS_STATIC = re.compile(r'(?m)^[ \t]*(?:inline\s+)?static\s+(?:inline\s+)?(?!const\b|constexpr\b|inline\b)'
                          r'(?:(?:unsigned|signed|long|short)\s+)*(?:[\w:]+(?:<[^;(){}]*>)?)(?:\s*\*+\s*|\s+)(\w+)\s*(?:\[[^\]]*\]\s*)?(?:=[^;]*)?;')
CLASS_HEAD = re.compile(r'\b(?:class|struct)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{')
# What writes a variable named just before it, or a field or an entry of it: an assignment, an
# increment, a container's change ("s_n = 0", "s_a[2] += 1", "s_info.m_af[0] = x", "s_v.clear()").
WRITE_AFTER = re.compile(r'(?:\s*(?:\[[^\]]*\]|(?:\.|->)\s*\w+))*\s*(?:(?:[-+*/%&|^]|<<|>>)?=(?!=)|\+\+|--'
                         r'|(?:\.|->)\s*(?:clear|push_back|emplace_back|emplace|insert|erase|assign|resize|swap|reset'
                         r'|append|pop_back)\s*\()')
WRITE_BEFORE = re.compile(r'(?:\+\+|--)\s*$')
# The start of a line that defines a variable at namespace scope: its type, unindented.
DEFINITION = re.compile(r'^(?:static\s+|inline\s+)?[A-Za-z_][\w:]*(?:<[^;(){}]*>)?(?:\s+[A-Za-z_][\w:]*)*[\s*&]+$')


# The calls that write through one of their arguments, by the argument's place: the destination
# of a copy, a fill or a memory write ("std::copy(a, a + 4, QvCopiedPicture::m_aiLeaveOut)",
# "std::fill_n(s_an, 3, 0)", "memset(s_a, 0, n)").
OUTPUT_ARGUMENT = {'copy': 2, 'copy_n': 2, 'copy_backward': 2, 'move': 2, 'move_backward': 2, 'transform': 2,
                   'fill': 0, 'fill_n': 0, 'iota': 0, 'memcpy': 0, 'memmove': 0, 'memset': 0}


def written_through_call(code, start):
    """Whether the name at start is the output argument of a call that writes it (OUTPUT_ARGUMENT),
    standing alone there or with an offset ("s_a", "&s_a[0]", "s_a + 1")."""
    depth, i, commas = 0, start - 1, 0
    while i >= 0:
        c = code[i]
        if c in ')]':
            depth += 1
        elif c in '([':
            if depth == 0:
                break
            depth -= 1
        elif c in ';{}':
            return False
        elif c == ',' and depth == 0:
            commas += 1
        i -= 1
    if i < 0 or code[i] != '(':
        return False
    call = re.search(r'(?:\bstd::)?(\w+)\s*$', code[:i])
    if not call or OUTPUT_ARGUMENT.get(call.group(1)) != commas:
        return False
    # std::move with one argument hands its argument on; it writes nothing.
    if call.group(1) == 'move' and commas == 0:
        return False
    before = code[code.rfind(',', 0, start) + 1 if commas else i + 1:start]
    return re.fullmatch(r'\s*&?\s*(?:\(\s*)?(?:[\w:]+::)?', before) is not None


def class_statics(sources):
    """The writable static data members of every class the core declares, by class name."""
    found = {}
    for text in sources.values():
        code = strip_comments(text)
        for m in CLASS_HEAD.finditer(code):
            depth, i = 1, m.end()
            while i < len(code) and depth:
                depth += {'{': 1, '}': -1}.get(code[i], 0)
                i += 1
            for d in CLASS_STATIC.finditer(code[m.end():i]):
                found.setdefault(m.group(1), set()).add(d.group(1))
    return found


def class_static_writes(rel, code, statics):
    """The writes a source makes to a class's static data member: named with its class anywhere
    ("QvGeoUtils::m_wszCurrentMesh = ...", "++QvPolyMesh::m_nSkipped"), or by its name alone in a
    member function of that class ("++m_nSkipped" in QvPolyMesh::Draw_GL)."""
    problems = []

    def report(pos, cls, name):
        line = code.count('\n', 0, pos) + 1
        problems.append(f'{rel}:{line}: a drawing writes the class static {cls}::{name}; keep it in the drawing call '
                        f'(a local or an out-parameter) or in the view\'s own state')

    def written(start, end):
        return (WRITE_AFTER.match(code, end) or WRITE_BEFORE.search(code[max(0, start - 4):start])
                or written_through_call(code, start))

    for m in re.finditer(r'(?<![\w:.>])(\w+)::(\w+)\b(?!\s*\()', code):
        if DEFINITION.search(code[code.rfind('\n', 0, m.start()) + 1:m.start()]):
            # its definition, "unsigned long QvPolyMesh::m_nSkipped = 0;": where it lives, not a write
            continue
        if m.group(2) in statics.get(m.group(1), ()) and written(m.start(), m.end()):
            report(m.start(), m.group(1), m.group(2))
    for m in re.finditer(r'(?<![\w:])(\w+)::~?\w+\s*\(', code):
        names = statics.get(m.group(1))
        if not names:
            continue
        depth, i = 1, m.end()
        while i < len(code) and depth:
            depth += {'(': 1, ')': -1}.get(code[i], 0)
            i += 1
        body = re.match(r'[^;{}]*?\{', code[i:])
        if not body:
            continue
        start = i + body.end()
        depth, j = 1, start
        while j < len(code) and depth:
            depth += {'{': 1, '}': -1}.get(code[j], 0)
            j += 1
        for u in re.finditer(r'(?<![\w:.>])(' + '|'.join(sorted(names)) + r')\b', code[start:j]):
            if written(start + u.start(), start + u.end()):
                report(start + u.start(), m.group(1), u.group(1))
    return problems


def written_static_hits(rel, text, statics=None):
    """The statics a drawing writes in one source's text (comments and strings blanked): a function's
    (the drawing-only rule's own finding), those at namespace scope (a class's defined there among
    them), and a class's static data members (statics: by class name) it writes."""
    code = strip_comments(text)
    problems = [p for p in draw_only_hits(rel, text) if 'a static it writes' in p]
    for m in NAMESPACE_STATIC.finditer(code):
        line = code.count('\n', 0, m.start()) + 1
        problems.append(f'{rel}:{line}: a drawing keeps a static it writes at namespace scope; make it the '
                        f'drawing\'s own or let its reader keep it')
    return problems + class_static_writes(rel, code, statics or {})


# Every source of the core whose name says it draws ("..._DRAW.cpp", "..._DRAWING.cpp"), the 3D
# frame's and the panels' alike, is held to the rule too; a command that sets a drawing mode is not a
# drawing.
DRAWING_FILE = re.compile(r'_DRAW(?:ING)?(?:_\w+)?\.cpp$')
NOT_A_DRAWING = ('generic/commands/GGENERIC_COMMAND_DRAWMODE.cpp',)


# The class statics drawing files still write, each to be given a home of its own; a mended one
# leaves the list (the check says so), and none is added.
STATIC_WRITES_PENDING = set()


# A drawing reaches the slide shown read-only (QvLibrary::Get_spShownSlide, the item host's
# alike), never through the calls that hand the lesson's slide or notation writable. What it needs
# of them writable is laid out before it (a page's notation cells and its chord strip with the
# page); the entries still reaching them would be listed here, each to leave, and none is added.
TARGET_REACH = re.compile(r'(?<![\w.])(Get_spTargetSlide|Get_spTargetNotation)\s*\(')
TARGET_REACH_PENDING = set()


def check_target_reach(root, sources, pending=frozenset()):
    """Every drawing file (STATIC_FREE, DRAW_ONLY and those named as drawings) reaches the slide
    and its notation read-only: no call of Get_spTargetSlide() or Get_spTargetNotation(), but the
    pending (file, call) pairs, each of which must still occur."""
    common = os.path.join(root, 'common')
    named = sorted(os.path.relpath(path, common).replace(os.sep, '/') for path in sources
                   if path.startswith(common + os.sep) and DRAWING_FILE.search(os.path.basename(path)))
    rels = list(dict.fromkeys(list(STATIC_FREE) + list(DRAW_ONLY) + named))
    problems, met = [], set()
    for rel in rels:
        path = os.path.join(common, rel)
        if rel in NOT_A_DRAWING or path not in sources:
            continue
        code = strip_comments(sources[path])
        for m in TARGET_REACH.finditer(code):
            if ('common/' + rel, m.group(1)) in pending:
                met.add(('common/' + rel, m.group(1)))
                continue
            line = code.count('\n', 0, m.start()) + 1
            problems.append(f'common/{rel}:{line}: a drawing reaches the slide writable through {m.group(1)}(); it '
                            f'reads the slide shown, Get_spShownSlide() (a const slide), and is handed what it needs')
    for rel, name in sorted(set(pending) - met):
        if os.path.join(root, rel) in sources:
            problems.append(f'{rel}: no longer calls {name}(); take it off TARGET_REACH_PENDING')
    return problems


def check_static_free(root, sources, pending=frozenset()):
    """The written statics over STATIC_FREE and every drawing file by its name, but the class
    statics still pending (pending: (file, "Class::name") pairs, STATIC_WRITES_PENDING for the tree)."""
    problems = []
    common = os.path.join(root, 'common')
    named = sorted(os.path.relpath(path, common).replace(os.sep, '/') for path in sources
                   if path.startswith(common + os.sep) and DRAWING_FILE.search(os.path.basename(path)))
    statics = class_statics(sources)
    for rel in list(STATIC_FREE) + [r for r in named if r not in STATIC_FREE and r not in NOT_A_DRAWING]:
        path = os.path.join(root, 'common', rel)
        if path not in sources:
            problems.append(f'common/{rel}: the written statics\' rule names it and it is gone; name its files anew')
            continue
        problems += written_static_hits('common/' + rel, sources[path], statics)
    kept, met = [], set()
    for p in problems:
        m = re.match(r'(\S+?):\d+: a drawing writes the class static (\S+);', p)
        if m and (m.group(1), m.group(2)) in pending:
            met.add((m.group(1), m.group(2)))
        else:
            kept.append(p)
    for rel, name in sorted(set(pending) - met):
        if os.path.join(root, rel) in sources:
            kept.append(f'{rel}: no longer writes the class static {name}; take it off STATIC_WRITES_PENDING')
    return kept


def draw_only_hits(rel, text):
    """The writes the drawing-only rule finds in one source's text (comments and strings blanked)."""
    code = strip_comments(text)
    problems = box_free_hits(rel, code)
    for m in re.finditer(r'(?m)^[ \t]+static\s+(?!const\b|constexpr\b)[\w:<>,\s*&]*?\b\w+\s*(=|;|\{|\(|\[)', code):
        # a local static declaration (indented); a function declared static at namespace scope starts
        # its line
        if m.group(1) == '(' and re.search(r'\)\s*(const\s*)?\{', code[m.end():m.end() + 400].split('\n')[0] or ''):
            continue
        line = code.count('\n', 0, m.start()) + 1
        problems.append(f'{rel}:{line}: a drawing keeps a static it writes; lay it out before the drawing or '
                        f'let its reader lay it out')
    for m in re.finditer(r'\bQvSlide::(Draw\w*)\s*\(', code):
        if m.group(1) in DRAW_ENTRIES:
            continue
        depth, i = 1, m.end()
        while i < len(code) and depth:
            depth += {'(': 1, ')': -1}.get(code[i], 0)
            i += 1
        rest = code[i:i + 80]
        if rest.lstrip().startswith(';'):
            continue
        if not re.match(r'\s*const\b', rest) and not re.search(r'\bstatic\b[^;{}]*\bQvSlide::' + m.group(1), code):
            # static members are declared static in the header only: a member that takes no this
            # is told apart by its header's declaration
            problems.append(f'{rel}: QvSlide::{m.group(1)} draws through a non-const slide; make it const, or '
                            f'lay out first and hand the drawing a const slide')
    return problems


# A parameter through which a drawing could write the cell it draws or the notation it reads:
# "QvSlideCell& cell", "QvNotation* p", "boost::shared_ptr<QvSlideCell> sp" (a const one,
# "const QvSlideCell&", and a shared pointer to one, "shared_ptr<const QvNotation>", are read-only).
WRITABLE_CELL = re.compile(r'(?<![\w:])(?:(?<!const )(QvSlideCell|QvNotation)\s*[&*]'
                           r'|(?:(?:boost|std)::)?shared_ptr\s*<\s*(QvSlideCell|QvNotation)\s*>)')


def writable_cell_hits(rel, code):
    """Every definition of a QvSlide::DrawSlideCell_GL_* (a cell kind's drawing, wherever it is
    defined) takes its cell read-only: the compiler then refuses a write to the cell in its body."""
    problems = []
    for m in re.finditer(r'\bQvSlide::(DrawSlideCell_GL_\w+)\s*\(', code):
        depth, i = 1, m.end()
        while i < len(code) and depth:
            depth += {'(': 1, ')': -1}.get(code[i], 0)
            i += 1
        if code[i:i + 80].lstrip().startswith(';'):
            continue
        for w in WRITABLE_CELL.finditer(code[m.end():i]):
            line = code.count('\n', 0, m.end() + w.start()) + 1
            kind = w.group(1) or w.group(2)
            what = 'cell' if kind == 'QvSlideCell' else 'notation'
            problems.append(f'{rel}:{line}: QvSlide::{m.group(1)} takes its {what} writable ("{w.group(0).strip()}"); '
                            f'lay the {what} out before and take it read-only (const {kind})')
    return problems


def page_layout_hits(header):
    """The page cells' layout record (QvSlide::qvPageCellLayout), which the kinds' drawings read,
    holds no writable item: each shared pointer in it is to a const one."""
    code = strip_comments(header)
    m = re.search(r'\bstruct\s+qvPageCellLayout\s*\{', code)
    if not m:
        return []
    depth, end = 1, m.end()
    while end < len(code) and depth:
        depth += {'{': 1, '}': -1}.get(code[end], 0)
        end += 1
    problems = []
    for w in re.finditer(r'(?:(?:boost|std)::)?(?:shared_ptr|weak_ptr)\s*<\s*(?!const\b)(\w+)\s*>', code[m.end():end]):
        line = code.count('\n', 0, m.end() + w.start()) + 1
        problems.append(f'common/generic/slide/GGENERIC_SLIDE.h:{line}: the page cells\' layout record holds a writable '
                        f'{w.group(1)}; the drawings read it, through a pointer to a const {w.group(1)}')
    return problems


def draw_only_files(root, sources):
    """The files of the drawing-only rule: those listed, and every source of the core named as a
    drawing."""
    common = os.path.join(root, 'common')
    named = sorted(os.path.relpath(path, common).replace(os.sep, '/') for path in sources
                   if path.startswith(common + os.sep) and DRAWING_FILE.search(os.path.basename(path)))
    rels = list(DRAW_ONLY)
    rels += [r for r in named if r not in rels and r not in NOT_A_DRAWING]
    return rels


def check_draw_only(root, sources):
    """The drawing-only rule over its files, the header telling static members from const ones; and
    the cell kinds' drawings, wherever they are defined, taking their cell read-only."""
    header = sources.get(os.path.join(root, 'common', 'generic', 'slide', 'GGENERIC_SLIDE.h'), '')
    statics = set(re.findall(r'\bstatic\s+[\w:<>,\s*&]+?\b(Draw\w*)\s*\(', strip_comments(header)))
    problems = page_layout_hits(header)
    for rel in draw_only_files(root, sources):
        path = os.path.join(root, 'common', rel)
        if path not in sources:
            problems.append(f'common/{rel}: the drawing-only rule names it and it is gone; name its files anew')
            continue
        for p in draw_only_hits('common/' + rel, sources[path]):
            if not any(f'QvSlide::{name} ' in p for name in statics):
                problems.append(p)
    common = os.path.join(root, 'common')
    for path in sorted(sources):
        if path.startswith(common + os.sep) and path.endswith('.cpp'):
            rel = 'common/' + os.path.relpath(path, common).replace(os.sep, '/')
            problems += writable_cell_hits(rel, strip_comments(sources[path]))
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
    problems += check_adding(root)
    problems += check_counts(root, sources)
    problems += check_exceptions(root, sources)
    problems += check_class_lines(root, sources)
    # The front end reads the limits too: its copies count as the core's do.
    front = {}
    for dirpath, _, files in os.walk(os.path.join(root, 'linux')):
        for f in sorted(files):
            if f.endswith(SOURCE_EXT):
                with open(os.path.join(dirpath, f), encoding='utf-8', errors='replace') as text:
                    front[os.path.join(dirpath, f)] = text.read()
    problems += check_limits(root, {**sources, **front})
    problems += check_codes(root, sources)
    problems += check_named_codes(root)
    problems += check_formats(root, sources)
    problems += check_draw_only(root, sources)
    problems += check_static_free(root, sources, STATIC_WRITES_PENDING)
    problems += check_target_reach(root, sources, TARGET_REACH_PENDING)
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
