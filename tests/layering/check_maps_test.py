#!/usr/bin/env python3
"""The maps check's README rules, on small trees written here: a folder of common/ or a Qv*Host class
that common/README.md does not name is reported, and one it names is not; a count the README states
that the tree does not bear out is reported, and so is one in a form the check cannot read. Beside
them, the rules on the code itself: the tempo range's one home, refresh codes and box kinds
written by name, and the table of file formats holding every reader with its fuzz target."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_maps  # noqa: E402

# The words of a problem of the rule that the map names every source file of the core.
FILE_UNMAPPED = 'common/README.md: the file '


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


class AddingRule(unittest.TestCase):
    def test_the_files_a_kind_touches_exist(self):
        section = ('# X\n\n## Adding a kind\n\n1. `basics/QvTune.h`: its row;\n2. `fuzz/<target>.cpp`;\n'
                   '3. `fuzz/CMakeLists.txt`: its line;\n{more}\n## What it does not do yet\n\n- `basics/Gone.h`\n')
        # (what, the extra line, the files of the tree, the paths the problems must name)
        cases = [
            ('every file there', '', ['common/basics/QvTune.h', 'fuzz/CMakeLists.txt'], []),
            ('a file renamed away', '4. `glui/BGLUI_OLD.cpp`: its title;', ['common/basics/QvTune.h',
                                                                             'fuzz/CMakeLists.txt'], ['glui/BGLUI_OLD.cpp']),
            ('a top-level file missing', '', ['common/basics/QvTune.h'], ['fuzz/CMakeLists.txt']),
        ]
        for what, more, files, expected in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write(root, 'README.md', section.format(more=more))
                for rel in files:
                    write(root, rel, '')
                found = check_maps.check_adding(root)
                self.assertEqual(len(found), len(expected), found)
                for problem, name in zip(found, expected):
                    self.assertIn(name, problem)
        with tempfile.TemporaryDirectory() as root:
            write(root, 'README.md', '# X\n')
            self.assertEqual(len(check_maps.check_adding(root)), 1, 'a README without the section is told')


    def test_an_instrument_kinds_list_names_what_no_build_error_points_to(self):
        files = {'common/b/ENUMS.h': 'enum qvSlideTemplate : int { QV_SLIDETEMPLATE_TITLE = 0 };\n',
                 'common/b/CELLS.cpp': 'const qvTemplateRow kTemplates[3] = {};\n',
                 'common/b/OTHER.cpp': '// const qvTemplateRow kTemplates: said in a comment, held nowhere\n'}
        listed = ['b/ENUMS.h', 'b/CELLS.cpp']
        readme = ('# X\n\n## Adding a kind\n\nAn instrument kind:\n\n1. `geometry/K.cpp`: its row;\n\n'
                  'When a slide plays it:\n\n{lines}\n\nA page cell kind:\n\n1. `b/OTHER.cpp`\n')
        # (what, the files listed, the files of the tree left out, the paths the problems must name)
        cases = [
            ('every home listed', listed, [], []),
            ('the templates\' rows forgotten', listed[:1], [], ['b/CELLS.cpp']),
            ('the templates\' numbers moved away unsaid', listed[1:], ['common/b/ENUMS.h'], ['numbers']),
        ]
        for what, names, left_out, expected in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                lines = '\n'.join(f'{i + 2}. `{n}`: its line;' for i, n in enumerate(names))
                write(root, 'README.md', readme.format(lines=lines))
                for rel in ['common/geometry/K.cpp'] + [n for n in files if n not in left_out]:
                    write(root, rel, files.get(rel, ''))
                found = check_maps.check_instrument_list(root, open(os.path.join(root, 'README.md')).read())
                self.assertEqual(len(found), len(expected), found)
                for problem, name in zip(found, expected):
                    self.assertIn(name, problem)
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/b/CELLS.cpp', files['common/b/CELLS.cpp'])
            self.assertEqual(len(check_maps.check_instrument_list(root, 'A page cell kind:\n\n1. `x.h`\n')), 1,
                             'a tree with instruments and no list of theirs is told')


    def test_a_page_cell_kinds_list_names_the_homes_of_its_own_members(self):
        files = {'common/s/CELL.cpp': 'void QvSlideCell::Reset_Table() {\n}\n\nvoid QvSlideCell::Copy_Table(const QvSlideCell& s) {\n}\n',
                 'common/f/PAGE.cpp': ('void QvXmlBlock::Write_CELL(QvUIFileIO& io) {\n}\n'
                                       'bool Read_CellText(QvSlideCell& cell) {\n  Read_Enum(cell, cell.m_eSlideCell, 12, a);\n}\n'),
                 # declared, called or said in a comment: no home
                 'common/s/CELL.h': '  void Reset_Table();\n  void Copy_Table(const QvSlideCell& s);\n',
                 'common/s/OTHER.cpp': '// void QvXmlBlock::Write_CELL(QvUIFileIO& io) {\nvoid f() { cell.Copy_Table(s); }\n'}
        readme = ('# X\n\n## Adding a kind\n\nAn instrument kind:\n\n1. `s/CELL.cpp`\n\n'
                  'A page cell kind (its row):\n\n1. `b/KIND.cpp`: its row;\n\nWhen it keeps members:\n\n{lines}\n\n'
                  'A panel:\n\n1. `f/PAGE.cpp`\n')
        # (what, the files listed, the files of the tree left out, the texts the problems must hold)
        cases = [
            ('both homes listed', ['s/CELL.cpp', 'f/PAGE.cpp'], [], []),
            # named in the instrument's and the panel's lists only: not the cell kind's
            ('the page forgotten', ['s/CELL.cpp'], [], ['f/PAGE.cpp', 'f/PAGE.cpp']),
            ('the copy and defaults moved away unsaid', ['f/PAGE.cpp'], ['common/s/CELL.cpp'], ['defaults', 'copy']),
        ]
        for what, names, left_out, expected in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                lines = '\n'.join(f'{i + 2}. `{n}`: its line;' for i, n in enumerate(names))
                write(root, 'README.md', readme.format(lines=lines))
                for rel in [n for n in files if n not in left_out]:
                    write(root, rel, files[rel])
                found = check_maps.check_cell_list(root, open(os.path.join(root, 'README.md')).read())
                self.assertEqual(len(found), len(expected), found)
                for problem, text in zip(found, expected):
                    self.assertIn(text, problem)
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/f/PAGE.cpp', files['common/f/PAGE.cpp'])
            self.assertEqual(len(check_maps.check_cell_list(root, 'An instrument kind:\n\n1. `x.h`\n')), 1,
                             'a tree with cells and no list of theirs is told')


class ReadmeRule(unittest.TestCase):
    def problems(self, readme, files, with_files=False):
        """The problems of a tree of those files; those of files the map does not name only when asked."""
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/README.md', readme)
            for rel, text in files.items():
                write(root, 'common/' + rel, text)
            return [p for p in check_maps.check(root)[1] if with_files or FILE_UNMAPPED not in p]

    def test_every_source_file_is_named(self):
        table = '| Prefix | Folder |\n|---|---|\n| `Qv*` | `basics/` |\n| `GMUSIC_*` | `music/` |\n'
        files = {'basics/QvTune.h': '#pragma once\n', 'basics/QvTune_PLAY.cpp': '', 'basics/QvTuneBook.h': '',
                 'basics/QvTune_SING.h': '', 'basics/QvTune_SING.cpp': '',
                 'music/GMUSIC_CHORD_NAME.h': '', 'music/GMUSIC_CHORD_NAME.cpp': ''}
        # (what, README text, the files the problems must name, in order)
        cases = [
            ('each by its stem, its header or its family', '### basics\n`QvTune`, `QvTuneBook.h`, `QvTune_SING`\n### music\n'
             '`GMUSIC_CHORD_*`\n' + table, []),
            ('a new file beside a named one', '### basics\n`QvTune`, `QvTune_SING`\n### music\n`GMUSIC_CHORD_*`\n' + table,
             ['basics/QvTuneBook.h']),
            # a file with a header of its own implements that one, not the header its name starts with
            ('a new header of a named header\'s family', '### basics\n`QvTune`, `QvTuneBook.h`\n### music\n'
             '`GMUSIC_CHORD_*`\n' + table, ['basics/QvTune_SING.cpp', 'basics/QvTune_SING.h']),
            ('a stem inside a longer name names nothing', '### basics\n`QvTuneBookcase`, `QvTune`, `QvTune_SING`\n### music\n'
             '`GMUSIC_CHORD_NAMES`\n' + table,
             ['basics/QvTuneBook.h', 'music/GMUSIC_CHORD_NAME.cpp', 'music/GMUSIC_CHORD_NAME.h']),
            ('a layer\'s prefix in the file-name table names no one file', '### basics\n`QvTune`, `QvTuneBook.h`, `QvTune_SING`\n'
             '### music\nthe `GMUSIC_*` files\n' + table, ['music/GMUSIC_CHORD_NAME.cpp', 'music/GMUSIC_CHORD_NAME.h']),
            ('an ending beside its family\'s stem, in its section only', '### basics\n`QvTune` (`_SING`), `QvTuneBook.h`\n'
             '### music\n`GMUSIC_CHORD` (`_NAME`)\n### other\n`_NAME`\n' + table, []),
            ('an ending away from its stem', '### basics\n`QvTune`, `QvTuneBook.h`\n### other\n`_SING`\n### music\n'
             '`GMUSIC_CHORD_*`\n' + table, ['basics/QvTune_SING.cpp', 'basics/QvTune_SING.h']),
            ('a family the file-name table tells names none in the text', '### basics\n`QvTune`, `QvTuneBook.h`, '
             '`QvTune_SING`\n### music\n`GMUSIC_CHORD_*`\n' + table.replace('`music/` |', '`music/` | `GMUSIC_CHORD_*` |'),
             ['music/GMUSIC_CHORD_NAME.cpp', 'music/GMUSIC_CHORD_NAME.h']),
        ]
        for what, readme, expected in cases:
            with self.subTest(what):
                found = [p for p in self.problems(readme, files, with_files=True) if FILE_UNMAPPED in p]
                self.assertEqual(len(found), len(expected), found)
                for problem, name in zip(found, expected):
                    self.assertIn(name, problem)

    def test_folders_and_hosts(self):
        host_h = '// A host.\n#pragma once\nclass QvTuneHost {\npublic:\n  virtual ~QvTuneHost();\n};\n'
        guard_h = ('#pragma once\ntemplate <class T>\nclass QvScopedTuneHost {\n};\n'
                   'class QvOtherHost;\n')
        # (what, README text, files, the names the problems must mention, in order)
        cases = [
            ('everything named', '### basics\n`QvTuneHost`\n', {'basics/QvTune.h': host_h}, []),
            ('a host the map lacks', '### basics\n', {'basics/QvTune.h': host_h}, ['QvTuneHost']),
            ('a template guard counts, a bare declaration does not', '`basics/QvTune.h`\n',
             {'basics/QvTune.h': guard_h}, ['QvScopedTuneHost']),
            ('a class in a comment defines nothing', '### basics\n',
             {'basics/QvTune.h': '// class QvTuneHost {\n#pragma once\n'}, []),
            ('a folder the map lacks', '### basics\n',
             {'basics/QvTune.h': '#pragma once\n', 'rhyme/QvRhyme.h': '#pragma once\n'}, ['common/rhyme/']),
            ('a sub-folder by its path or its own name', '### generic\n`generic/base/X.h`, `files/`\n',
             {'generic/base/A.h': '#pragma once\n', 'generic/files/B.h': '#pragma once\n',
              'generic/slide/C.h': '#pragma once\n'}, ['common/generic/slide/']),
        ]
        for what, readme, files, expected in cases:
            with self.subTest(what):
                found = [p for p in self.problems(readme, files) if p.startswith('common/README.md')]
                self.assertEqual(len(found), len(expected), found)
                for problem, name in zip(found, expected):
                    self.assertIn(name, problem)

    def test_counts(self):
        files = {
            'basics/QvTune.h': ('#pragma once\nclass QvTune {\n  void A();\n};\n'
                                '// Asked by the tune.\nclass QvTuneHost {\npublic:\n  virtual ~QvTuneHost();\n'
                                '  virtual int Pitch();\n  virtual void Play(int n,\n                    int m) {}\n};\n'
                                'class QvPlainTuneHost : public QvTuneHost {};\n'
                                'class QvLibraryTuneHost final : public QvTuneHost {};\n'),
            'basics/QvTune.cpp': 'void QvTune::A() {}\n',
            'basics/QvTune_PLAY.cpp': '#include "basics/QvTune.h"\nvoid QvTune::A() {}\n',
            'basics/QvTune_NOTE.cpp': '// QvTune::A() is elsewhere.\nint X() { return 0; }\n',
        }
        names = '### basics\n`QvTuneHost` `QvPlainTuneHost` `QvLibraryTuneHost`\n'
        table = ('| Interface | Declared in | What it asks |\n|---|---|---|\n'
                 '| `QvTuneHost` | `basics/QvTune.h` | {n} questions of the tune |\n\n')
        answers = 'There are {i} interfaces. {n} more `*Host` classes answer them: {r} real answers\nand {d} named defaults.\n'
        # (what, README text, the problems' expected words, in order)
        cases = [
            ('all true', '`QvTune`, in 2 .cpp files; (2 files: `_A`, `_B`)\n' + table.format(n=2)
             + answers.format(i=1, n=2, r=1, d=1), []),
            ('a class spread over fewer files than said (a comment defines nothing)', '`QvTune`, in 3 .cpp files\n',
             ['are 2']),
            ('a list longer than its count', '(2 files: `_A`, `_B`, `_C`)\n', ['listed are 3']),
            ('a table row more than said, and questions miscounted',
             table.format(n=3) + answers.format(i=2, n=2, r=1, d=1), ['rows are 1', 'of QvTuneHost are 2']),
            ('answers miscounted, then parts not adding up',
             answers.format(i=1, n=3, r=2, d=1) + answers.format(i=1, n=2, r=2, d=1) + table.format(n=2),
             ['another are 2', 'add up to 3']),
            ('a count in a form the check cannot read', 'Of the 3 .cpp files, 12 classes\n',
             ['"3 .cpp files" is a count', '"12 classes" is a count']),
        ]
        for what, readme, expected in cases:
            with self.subTest(what):
                found = [p for p in self.problems(names + readme, files) if p.startswith('common/README.md')]
                self.assertEqual(len(found), len(expected), found)
                for problem, words in zip(found, expected):
                    self.assertIn(words, problem)

    def test_every_sequencer_class_has_a_line_above_it(self):
        header = ('#pragma once\n'
                  '// Said.\nclass Said {\n};\n'
                  '// Said, above its template line.\ntemplate <class T>\nstruct Templated {\n};\n'
                  'class Declared;\n'
                  'template <class T>\nclass Bare : public Said {\n  struct Inner {\n  };\n};\n')
        found = [p for p in self.problems('### zuza\n`zuza/src/`\n', {'zuza/src/zuza/Tune.h': header,
                                                                       'basics/QvTune.h': 'class QvTune {\n};\n'})
                 if 'line above it' in p]
        self.assertEqual([p.split(': ')[1].split()[0] for p in found], ['Bare', 'Inner'], found)
        self.assertTrue(found[0].startswith('common/zuza/src/zuza/Tune.h:11:'), found)

    def test_the_tempo_range_has_one_home(self):
        home = ('#pragma once\nconstexpr int QV_BPM_MIN = 40;\nconstexpr int QV_BPM_MAX = 280;\n'
                'inline int Clamp(int n) { return n < 40 ? 40 : n > 280 ? 280 : n; }\n')
        copies = ('int A(int n) { return std::clamp(n, 40, 280); }\n'
                  'double B(double f) { return std::clamp(f, 40.0, 280.0); }\n'
                  'unsigned C(unsigned n) { return std::clamp(n, 40u, 280u); }\n'
                  'static constexpr int m_nMaxBpm = 300;\n'
                  '// A slide plays 40 to 280 beats a minute.\n'
                  'int D(int n) { return std::clamp(n, QV_BPM_MIN, QV_BPM_MAX) + 40 + 1280; }\n'
                  'float E() { return 40.5f + 280.25f; }\n')
        found = [p for p in self.problems('### music\n', {'geometry/GSITEM_ENUMS_MUSIC.h': home,
                                                          'music/GMUSIC_TEMPO.cpp': copies})
                 if 'tempo range' in p]
        self.assertEqual([p.split(':')[1] for p in found], ['1', '2', '3', '4'], found)

    def test_each_limit_has_one_home(self):
        # (limit, its home and what it may hold there, a file elsewhere, the lines of it that copy the limit)
        cases = [
            ('the default tempo', 'geometry/GSITEM_ENUMS_MUSIC.h', 'constexpr int QV_BPM_DEFAULT = 120;\n',
             'unsigned m_nBpm = 120;\n'
             'double Tempo() { return spSlide ? f : 120.0; }\n'
             'static constexpr unsigned kDefaultBpm = 120u;\n'
             'unsigned m_nBpm = QV_BPM_DEFAULT;\n'
             'float x = x0 + 120.0f;  // a tempo box 120 wide\n'
             'int n = kBpm1200 + 1120;\n', [1, 2, 3]),
            ('the default tempo', 'zuza/src/zuza/Clock.h', 'constexpr int DefaultTempo = 120;\n',
             'int tempo_ = 120;\nint tempo_ = DefaultTempo;\n', [1]),
            ('the default meter', 'music/GMUSIC_UTILS_SEQ.h', 'constexpr unsigned QV_METER_BEATS_DEFAULT = 4;\n',
             'unsigned anMeter[2] = {4, 4};\n'
             'song.insert(ZUZA::TimeSig(4, 4));\n'
             'return L" 4/4";\n'
             'sheet.Set(kMeter, L"4 / 4");\n'
             'static const wchar_t* s_k[4] = {L"1/4", L"2/4", L"3/4", L"4/4"};\n'
             'case QV_ITEMTYPE_SURFACE: return {4, 4};\n'
             '// A slide keeps 4/4.\n', [1, 2, 3, 4]),
            ('the meter range', 'music/GMUSIC_UTILS_SEQ.h', 'constexpr int QV_METER_UNIT_MAX = 64;\n',
             'if (n < 1 || n > 64 || (n & (n - 1)) != 0) return false;\n'
             'if (nShown > 99) return false;\n'
             'if (nNumerator < 1 || nNumerator > 99) throw 1;\n'
             'std::clamp(nSteps, 4, 64);\n'
             'if (nPercent > 99) return;\n', [1, 2, 3]),
            ('the MIDI data range', 'geometry/GSITEM_ENUMS_MUSIC.h', 'constexpr int QV_MIDI_DATA_MAX = 127;\n',
             'if (nNote < 0 || nNote > 127) return;\n'
             'if (n >= 0 && n <= 127) Set(n);\n'
             'return std::clamp(static_cast<int>(f * 127.0f), 0, 127);\n'
             'return std::min(127u, n);\n'
             'm_nVelocity(127),\n'
             'constexpr int kHighestNote = 127;\n'
             'QV_SYSCOLOR8_SPRING_GREEN = 127,\n'
             'for (int i = 0; i < 128; ++i) t[i] = Lerp(a, b, i / 127.5);\n'
             'if (QvIsMidiNote(n)) Set(n);\n', [1, 2, 3, 4, 5, 6]),
            ('the MIDI data range', 'zuza/src/zuza/Midi.h', 'constexpr int MidiDataMax = 127;\n',
             'if (v >= -127 && v <= 127) t = v;\nif (v > MidiDataMax) return;\n', [1]),
            ('the default velocity', 'geometry/GSITEM_TYPES.h', 'constexpr double QV_ITEMBEAT_VELOCITY_DEFAULT = 0.5;\n',
             'm_fBeat[QV_ITEMBEAT_VELOCITY] = 0.5;\n'
             '      m_fVelocity(0.5f),\n'
             'const int kMidiVelocityLow = 1;\n'
             'm_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;\n'
             'double m_fVelocity = 0.0;\n', [1, 2, 3]),
            ('the zoom range', 'generic/controllers/GGENERIC_CONTROLVIEW.h', 'static constexpr float m_fMinZoom = 0.15f;\n',
             'static constexpr float m_fMaxZoom = 0.9f;\n'
             '*pfZoom = bMin ? 0.15f : 0.9f;\n'
             'Add_Float(U, L"OrganizeViewZoom01", L"Zoom01", 0.5f);\n'
             'return fZoom * 1.5f + 0.5f;\n'
             'Step_Zoom(0.8, bAnimate);\n', [1, 2, 3]),
        ]
        for what, home, declared, copies, lines in cases:
            with self.subTest(what, home=home):
                found = [p for p in self.problems('### music\n', {home: declared, 'music/GMUSIC_USER.cpp': copies})
                         if what + ' copied' in p]
                self.assertEqual([int(p.split(':')[1]) for p in found], lines, found)
                self.assertTrue(all(p.startswith('common/music/GMUSIC_USER.cpp:') for p in found), found)

    def test_a_front_end_copy_counts(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/README.md', '### music\n')
            write(root, 'common/music/GMUSIC_TUNE.h', '#pragma once\n')
            write(root, 'linux/QvSynth.cpp', 'if (nProgram < 0 || nProgram > 127) continue;\n')
            found = [p for p in check_maps.check(root)[1] if 'copied' in p]
            self.assertEqual(len(found), 1, found)
            self.assertTrue(found[0].startswith('linux/QvSynth.cpp:1: the MIDI data range'), found)

    def test_refresh_codes_and_box_kinds_are_named(self):
        home = ('#pragma once\nenum qvFloatingBox : int { QV_FLOATINGBOX_SWITCH_BAR = 0 };\n'
                'enum qvUIUpdate : int { QV_UIUPDATE_REDRAW = 0 };\n')
        # (the line, how many times it is reported)
        lines = [
            ('QvFloatingBox::Update(7, QV_FLOATINGBOX_TIMELINE);', 1),
            ('QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, 2);', 1),
            ('QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);', 0),
            ('QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 4);', 0),
            ('Update(0, 0);', 1),
            ('spHost->UpdateFloatingBoxes(12, 0);', 1),
            ('spHost->UpdateFloatingBoxes(QV_UIUPDATE_NEED_REPOSITION, spHost->Get_eFloatingBoxWork());', 0),
            ('spHost->UpdateFloatingBox(0, QV_UIUPDATE_RESET_DISPLISTS_VIEW);', 1),
            ('spHost->UpdateFloatingBox(QV_UIUPDATE_RESET_DISPLISTS_VIEW, 5);', 1),
            ('spHost->UpdateFloatingBox(eBox, 7);', 1),
            ('spHost->UpdateFloatingBox(QV_UIUPDATE_REDRAW, 0);', 0),
            ('spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, eCode);', 0),
            ('receiver.UpdateBoxes(5);', 1),
            ('QvFloatingBoxStatics::PopFloatingBox(12);', 1),
            ('if (Get_bPopupFloatingBox(e)) return;', 0),
            ('const QvFloatingBoxInfo* p = QvFloatingBoxInfo::Get_pFloatingBoxInfo(9);', 1),
            ('if (spHost->Get_eFloatingBoxWork() != 2) return;', 1),
            ('if (m_eActiveFloatingBox >= 0 && m_eActiveFloatingBox == QV_FLOATINGBOX_SLIDES) return;', 0),
            ('constexpr int kBoxTimeline = 2, kBoxSplash = 12;', 2),
            ('constexpr int kInstrumentBox = 5, kWorkFrame3D = 3;', 2),
            ('constexpr int kTagSwitchBar = 17;', 0),
            ('constexpr int kUpdateMarkBox = 7;', 1),
            ('static constexpr int kBoxCount = 13;', 0),
            ('m_spLayout->Update(1000, 700);', 0),
            ('EXPECT_FALSE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(-1));', 0),
            ('// Update(7, 2) marks the timeline.', 0),
            ('QvFloatingBox::Update(\n    7, QV_FLOATINGBOX_TIMELINE);', 1),
            ('switch (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork()) { case 2: return 1; '
             'case QV_FLOATINGBOX_SLIDES: return 3; default: return 0; }', 1),
            ('switch (m_eActiveFloatingBox) { case 4: case 5: break; }', 2),
            ('switch (spHost->Get_eFloatingBoxWork()) { case QV_FLOATINGBOX_TIMELINE: switch (e) { case 1: break; } }', 0),
            ('switch (eMode) { case 2: break; }', 0),
        ]
        text = ''.join(f'void F{i}() {{ {line} }}\n' for i, (line, _) in enumerate(lines))
        expected = []
        n = 1
        for line, nReported in lines:
            expected += [f'common/glui/BGLUI_BOXES.cpp:{n}'] * nReported
            n += line.count('\n') + 1
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/README.md', '### basics\n### glui\n')
            write(root, 'common/basics/QvFloatingBoxEnums.h', home)
            write(root, 'common/glui/BGLUI_BOXES.cpp', text)
            write(root, 'linux/QvMainView.cpp', 'void G() { QvFloatingBox::Update(9, 0); }\n')
            write(root, 'tests/glui/BGLUI_BOXESTest.cpp', 'void T() { QvFloatingBoxStatics::PopFloatingBox(9); }\n')
            found = [p for p in check_maps.check(root)[1]
                     if 'passed as a number' in p or 'compared as a number' in p or 'constant of its own' in p
                     or 'bare case label' in p]
        self.assertEqual([p.split(': ')[0] for p in found],
                         expected + ['linux/QvMainView.cpp:1', 'tests/glui/BGLUI_BOXESTest.cpp:1'], found)

    def test_tags_boxes_guides_buttons_entries_and_flags_are_named(self):
        # (the file, the line, how many times it is reported)
        cases = [
            ('common/glui/BGLUI_VIEW.cpp', 'pFrame->m_eSpecialUI = 4;', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'if (p->m_eSpecialUI == 7 || 16 == p->m_eSpecialUI) return;', 2),
            ('common/glui/BGLUI_VIEW.cpp', 'if (eTag != 19) return;', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'constexpr int kTagDashboard = 21;', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'switch (m_eSpecialUI) { case 38: break; case QV_SPECIALUI_NONE: break; }', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'p->m_eSpecialUI = QV_SPECIALUI_CAPTION;', 0),
            ('common/glui/BGLUI_VIEW.cpp', 'enum : int { kTagsKind = 1 };', 0),
            ('common/music/GMUSIC_TUNE.cpp', 'spItem->Get_pbbox(static_cast<qvItemBBox>(5));', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'const QvBBox* p = spItem->Get_pbbox(3);', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'std::array<QvBBox, 13> m_bbox; QvBBoxSlots<13> m_slots;', 2),
            ('common/music/GMUSIC_TUNE.cpp', 'QvBBox m_abbox[13];', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'static constexpr unsigned m_nBBoxes = 13;', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'QvBBox* QvTune::Get_pbbox(qvItemBBox eKind) { return eKind < 13 ? x : y; }', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'QvBBox* QvTune::Get_pbbox(qvItemBBox eKind) { return eKind < QV_ITEMBBOX_COUNT ? x : y; }', 0),
            ('common/music/GMUSIC_TUNE.cpp', 'spItem->Get_pbbox(QV_ITEMBBOX_PLUG); spItem->Get_pbbox(static_cast<qvItemBBox>(-1));', 0),
            # An item's own array of its boxes, indexed by a number where its class is written; another
            # class's array of the same name is not one.
            ('common/music/GMUSIC_TUNE.h', 'std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox; QvBBox m_bboxKey[QV_ITEMBBOX_COUNT];', 0),
            ('common/music/GMUSIC_TUNE_DRAW.cpp', 'm_abbox[0].Draw_GL(); m_abbox[QV_ITEMBBOX_HIT].Draw_GL(); b = m_bboxKey[ 9 ];', 2),
            ('common/music/GMUSIC_STAFF.cpp', 'm_abbox[0].Draw_GL();', 0),
            ('common/glui/BGLUI_VIEW.cpp', 'r.m_eGuideX1 = 5, r.m_eGuideY2 = QV_GUIDEY_12;', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'work.m_eGuideX2 = M ? 5 : 6;', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'const float x = GuideX(2) + spLayout->GuideX(QV_GUIDEX_1);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'Place(static_cast<qvGuideY>(4));', 1),
            ('common/generic/controllers/GGENERIC_SWITCHBAR.cpp', 'if (eBox >= 10 && eBox <= QV_SWITCHBARBBOX_ACTION_LAST) {}', 1),
            ('common/generic/controllers/GGENERIC_SWITCHBAR.cpp', 'if (eBox < 0) return; Box(static_cast<qvSwitchbarBBox>(18));', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'if (eBox >= 10) return;', 0),
            ('common/music/GMUSIC_TUNE.cpp', 'if (spEntry->m_ziEntry == 3) Set_bMuted(true);', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'if (spEntry->m_ziEntry == kTuneName) Set_wszName(w);', 0),
            ('common/music/GMUSIC_TUNE_INSPECTOR.cpp', 'if (ziEntry == 1 || ziEntry != kTuneMuted) return;', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'if (ziEntry == 0) return;', 0),
            ('common/music/GMUSIC_TUNE.cpp', 'switch (spEntry->m_ziEntry) { case 3: break; case kTuneName: break; }', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'switch (ziPage * 100 + ziEntry) { case 101: case 100 + kTuneMuted: break; }', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'switch (e.m_ziEntry) { case 4: switch (eKind) { case 2: break; } }', 1),
            ('common/music/GMUSIC_TUNE_CELLS.cpp', 'void A(const QvInspectorEntry& e) { const int zi = e.m_ziEntry; '
                                                   'switch (zi) { case 5: break; }\n}', 1),
            ('common/music/GMUSIC_TUNE_CELLS.cpp', 'std::wstring B(unsigned zi) { switch (zi) { case 0: return L""; } }', 0),
            ('common/music/GMUSIC_TUNE_CELLS.cpp', 'void C(int eKind) { switch (eKind) { case 1: break; } }', 0),
            ('common/geometry/GGEO_SCENE_INSPECTOR.cpp', 'sheet.SetInspectorPageEntry_NoYes(kMain, 3, b); '
                                                         'spSheet->SetInspectorPageEntry_BeginPopupEntry(kPageMain, 1);', 2),
            ('common/geometry/GGEO_SCENE_INSPECTOR.cpp', 'sheet.SetInspectorPageEntry_NoYes(kMain, kPlainVisible, b); '
                                                         'sheet.SetInspectorPageEntry_f(kTransfo, 2 * i + 1, f);', 0),
            ('common/geometry/GGEO_SCENE_INSPECTOR.cpp', 'QvGeoUtils::SetInspectorPageEntry_ColorIndex(sheet, 0, kColor, e);', 0),
            # A bare page is reported, and a bare entry beside it once more.
            ('common/geometry/GGEO_LIGHT_INSPECTOR.cpp', 'sheet.SetInspectorPageEntry_f(1, 3, Single(v.m_fY));', 2),
            ('common/geometry/GGEO_LIGHT_INSPECTOR.cpp', 'spSheet->SetInspectorPageEntry_BeginPopupEntry(0, kMainKind);', 1),
            ('common/geometry/GGEO_LIGHT_INSPECTOR.cpp', 'sheet.SetInspectorPageEntry_f(kLightPageShadow, kShadowIconSize, f); '
                                                         'sheet.SetInspectorPageEntry_i(ziPage, kColorRed + 2 * i, n);', 0),
            ('common/geometry/GGEO_LIGHT_INSPECTOR.cpp', 'sheet.SetInspectorPageEntry_f(s.Page(), 9, f);', 1),
            ('tests/glui/BGLUI_FLOATINGBOX_TestItems.h', 'spSheet->SetInspectorPageEntry_enabled(0, i, !b);', 1),
            # The sheet's own tests number its slots.
            ('tests/geometry/QvInspectorSheetTest.cpp', 'EXPECT_TRUE(sheet.SetInspectorPageEntry_f(0, 1, 2.5));', 0),
            # A local the function copied m_ziEntry into is an entry, up to the function's end.
            ('common/images/QvDrawing_INSPECTOR.cpp', 'bool A(const QvInspectorEntry& e) { const int zi = e.m_ziEntry; '
                                                      'if (zi == 1 || zi != kVertexX) return true; return zi >= 5;\n}', 1),
            ('common/images/QvDrawing_INSPECTOR.cpp', 'bool B(int zi) { return zi == 1; }', 0),
            ('common/generic/items/GGENERIC_CAPTIONTAB.cpp', 'if (Host()->Get_fLayoutGuideX(2, &fX)) return GuideX(3, f);', 2),
            ('common/generic/items/GGENERIC_CAPTIONTAB.cpp', 'return GuideX(QV_GUIDEX_3, f) - Get_fLayoutGuideX(g, &fX);', 0),
            ('common/glui/BGLUI_VIEW.cpp', 'spItem->ApplyInspectorPageEntry(spSheet, 0, spEntry, true, false, true);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'spItem->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, '
                                           'QvItem::kSpareFlag, bFromPanel);', 0),
            ('common/glui/BGLUI_VIEW.cpp', 'bool QvTune::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> s, int z, '
                                           'boost::shared_ptr<QvInspectorEntry> e, bool bRefill, bool, bool) { return true; }', 0),
            ('tests/glui/BGLUI_VIEWTest.cpp', 'EXPECT_EQ(shot.m_eSpecialUI, 10); EXPECT_TRUE(p->Get_pbbox(static_cast<qvItemBBox>(9)));', 2),
            ('common/geometry/GSITEM_ENUMS.h', 'QvBBox m_abbox[13];', 0),
            ('common/music/GMUSIC_TUNE.cpp', '// pFrame->m_eSpecialUI = 4; Get_pbbox(static_cast<qvItemBBox>(5))', 0),
        ]
        texts, expected = {}, []
        for rel, line, nReported in cases:
            n = texts.get(rel, '').count('\n') + 1
            texts[rel] = texts.get(rel, '') + line + '\n'
            expected += [f'{rel}:{n}'] * nReported
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/README.md', '### geometry\n### glui\n### music\n### generic\n`generic/controllers/`\n')
            for rel, text in texts.items():
                write(root, rel, text)
            found = [p for p in check_maps.check(root)[1] if 'written as a number' in p]
        self.assertEqual(sorted(p.split(': ')[0] for p in found), sorted(expected), '\n'.join(found))

    def test_skin_elements_tooltips_and_view_slots_are_named(self):
        # (the file, the line, how many times it is reported)
        cases = [
            ('common/glui/BGLUI_VIEW.cpp', 'QvUIObject::Draw_GLTextureUI(72, 0, x0, y0, x1, y1, false, 1, 1, 1, nullptr, false);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'spDraw->Draw_GLTextureUI(bActive ? 115 : 116, 0, x0, y0, x1, y1, 1.0f, 1);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'Draw_GLTextureUI(bModified ? 7 : bLoaded ? 8 : 10, 0, x0, y0, x1, y1);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'Skin(118, 28, x0, y0, x1, y1); Skin(QV_SUBTEX_MISC_ICONS, 28, x0, y0, x1, y1);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'QvUniDrawer::Draw_NSToolbarItem(L"", 19, 0, true, false, x0, y0, x1, y1, true, 1);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'pCaption->m_eSubTexture = 24; if (m_eSubTexture != 0) return;', 2),
            ('common/glui/BGLUI_VIEW.cpp', 'constexpr int kSkinBar = 150, kShadowElement = 149, kSkinShadowFrame = 60;', 2),
            ('common/glui/BGLUI_VIEW.cpp', 'eSubTexture = static_cast<qvGLSubTexture>(19);', 1),
            # A frame, an icon's number within its element, is not an element.
            ('common/glui/BGLUI_VIEW.cpp', 'Skin(m_eSubTexture, 4, x0, y0, x1, y1); Draw_GLTextureUI(e, b ? 3 : 4, x0);', 0),
            ('common/glui/BGLUI_VIEW.cpp', 'QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(49), x0, y0, x1, y1, true);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'ToolTip(117 + n, box); ToolTip(QV_TOOLTIP_ACTIONS, box);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'QvUniDrawer::Draw_DotPopup_GL(true, i == 10 ? 69 : 75, QV_DIRECTION_RIGHT, x0, y0);', 1),
            ('common/glui/BGLUI_VIEW.cpp', 'constexpr int kTipBpm = 84, kToolTipActionsMenu = QV_TOOLTIP_POPUP_ACTIONS;', 1),
            # Every layer names them, the drawer's and the music's too; the registry's tests number its records.
            ('common/music/GMUSIC_TUNE.cpp', 'spDraw->Set_fToolTipBox(37, x0, y0, x1, y1, true);', 1),
            ('common/images/QvUniDrawer_UTILS.cpp', 'Tooltip(32 + (eKind - 23), x1, y1, x2, y2);', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'QvUniDrawer::Draw_ShadedIconButton(nullptr, QV_SUBTEX_MISC_ICONS, b ? 104 : 103, 42, x0);', 1),
            ('common/music/GMUSIC_TUNE.cpp', 'QvUniDrawer::Draw_ShadedIconButton(nullptr, e, 3, QV_TOOLTIP_METRONOME, x0, y0);', 0),
            ('common/generic/controllers/GGENERIC_SWITCHBAR_DRAW.cpp', 'constexpr int eToolTip_CELLS[6] = {8, 9, 10, 11, 12, 13};', 1),
            ('common/generic/controllers/GGENERIC_SWITCHBAR_DRAW.cpp', 'constexpr int s_aeToolTip[3] = {-1, QV_TOOLTIP_LOOP, -1};', 0),
            ('tests/glui/BGLUI_TOOLTIPTest.cpp', 'QvToolTip::Get_spToolTip(static_cast<qvToolTip>(131));', 0),
            ('tests/glui/BGLUI_VIEWTest.cpp', 'Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(8); Box(e)->Get_pViewControl(QV_VIEWCONTROL_ZOOM);', 1),
            ('common/glui/BGLUI_FLOATINGBOX_VIEW.cpp', 'Place(c[7], x, y, w, h); m_apViewControls[0] = p; Place(c[i], box);', 2),
            ('common/glui/BGLUI_FLOATINGBOX_VIEW.cpp', 'if (pWidget->m_iControlId == 8) return; s_awszModes[pWidget->m_iControlId - 12];', 2),
            ('common/glui/BGLUI_FLOATINGBOX_VIEW.cpp', 'if (pWidget->m_iControlId == QV_VIEWCONTROL_ZOOM_MIN) return;', 0),
            # Elsewhere a "c" is any array and a control number another set's.
            ('common/glui/BGLUI_UIAUX.cpp', 'float c[4]; c[2] = 0; m_pArrowButton->m_iControlId = 4;', 0),
        ]
        texts, expected = {}, []
        for rel, line, nReported in cases:
            n = texts.get(rel, '').count('\n') + 1
            texts[rel] = texts.get(rel, '') + line + '\n'
            expected += [f'{rel}:{n}'] * nReported
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/README.md', '### glui\n### music\n### images\n### generic\n`generic/controllers/`\n')
            for rel, text in texts.items():
                write(root, rel, text)
            found = [p for p in check_maps.check(root)[1] if 'written as a number' in p]
        self.assertEqual(sorted(p.split(': ')[0] for p in found), sorted(expected), '\n'.join(found))

    def test_an_exception_to_the_file_name_rule_is_listed(self):
        rule = ('## File names\n\n**The rule: `X_Y.cpp` without an `X_Y.h` implements the class of `X.h`**, except:\n\n'
                '- `music/GMUSIC_TUNE_XML_*.cpp` (2 files: `_READ`, `_WRITE`) implement no class.\n{}\n'
                'A few files also define some members of a neighbouring class.\n')
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/music/GMUSIC_TUNE.h', '#pragma once\nclass QvTune {\n  void Play();\n};\n')
            write(root, 'common/music/GMUSIC_SCALE.h', '#pragma once\nclass QvScale {\n  void Draw();\n};\n')
            write(root, 'common/music/GMUSIC_TUNE_PLAY.cpp', 'void QvTune::Play() {}\n')
            # Named after the tune, it implements the scale: an exception.
            write(root, 'common/music/GMUSIC_TUNE_DRAW.cpp', 'void QvScale::Draw() {}\n')
            write(root, 'common/music/GMUSIC_TUNE_XML_READ.cpp', 'namespace QvTuneXml {\nvoid Read() {}\n}\n')
            # Its own header, and a file without a prefix that has one: no exceptions.
            write(root, 'common/music/GMUSIC_CHORD_CELLS.cpp', 'void QvScale::Draw() {}\n')
            write(root, 'common/music/GMUSIC_CHORD_CELLS.h', '#pragma once\n')
            for listed, reported in [('', ['GMUSIC_TUNE_DRAW.cpp']),
                                     ('- `music/GMUSIC_TUNE_DRAW.cpp` implements `QvScale`.', [])]:
                write(root, 'common/README.md', '### music\n' + rule.format(listed))
                found = [p for p in check_maps.check(root)[1] if 'exception to the file-name rule' in p]
                self.assertEqual([os.path.basename(p.split(' is an')[0]) for p in found], reported, found)

    def test_every_reader_has_a_formats_row_and_every_read_row_a_fuzz_target(self):
        header = ('#pragma once\nenum qvFileFormat : int {\n  QV_FILEFORMAT_TUNE = 0,  // tunes\n'
                  '  QV_FILEFORMAT_CHANT,  // chants\n  QV_FILEFORMAT_COUNT\n};\n'
                  'enum qvFormatReader : int {\n  QV_FORMATREADER_NONE = 0,  // refused\n'
                  '  QV_FORMATREADER_TUNE,  // the tune reader\n  QV_FORMATREADER_CHANT,  // the chant reader\n'
                  '  QV_FORMATREADER_COUNT\n};\n')
        def row(fmt, reader, fuzz):
            return (f'template <>\nQvFileFormat FormatRow<QV_FILEFORMAT_{fmt}>() {{\n'
                    f'  QvFileFormat r = Format(QV_FILEFORMAT_{fmt}, L"{fmt}", QV_MEDIA_MIDI, QV_FORMATREADER_{reader}, {fuzz});\n'
                    '  return r;\n}\n')
        tune, chant = row('TUNE', 'TUNE', '"tune_file"'), row('CHANT', 'CHANT', '"chant_file"')
        # (what, the rows, the fuzz targets on disk and registered, the words the problems must hold)
        cases = [
            ('every reader and row in place', tune + chant, ['tune_file', 'chant_file'], []),
            ('a reader without a row', tune + row('CHANT', 'TUNE', '"tune_file"'), ['tune_file'],
             ['QV_FORMATREADER_CHANT is named by no']),
            ('a format without a row', tune, ['tune_file'],
             ['QV_FILEFORMAT_CHANT has no row', 'QV_FORMATREADER_CHANT is named by no']),
            ('a read row without a fuzz target', tune + row('CHANT', 'CHANT', 'nullptr'), ['tune_file'],
             ['QV_FILEFORMAT_CHANT names no fuzz target']),
            ('a fuzz target not registered', tune + chant, ['tune_file'], ['fuzz target chant_file, which is not']),
            ('a refused row needs none', tune + row('CHANT', 'NONE', 'nullptr'), ['tune_file'],
             ['QV_FORMATREADER_CHANT is named by no']),
        ]
        for what, rows, targets, expected in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write(root, 'common/README.md', '### generic\n`files/`\n')
                write(root, 'common/generic/files/GGENERIC_UIFILEIO_FORMATS.h', header)
                write(root, 'common/generic/files/GGENERIC_UIFILEIO_FORMATS.cpp',
                      '#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"\n' + rows)
                write(root, 'fuzz/CMakeLists.txt', ''.join(f'qv_add_fuzz({t} DEPENDS qv_generic)\n' for t in targets))
                for t in targets:
                    write(root, f'fuzz/{t}.cpp', '// A fuzz target.\n')
                found = [p for p in check_maps.check(root)[1] if 'FORMATS' in p and FILE_UNMAPPED not in p]
                self.assertEqual(len(found), len(expected), found)
                for problem, words in zip(found, expected):
                    self.assertIn(words, problem)

    def test_a_missing_readme_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/basics/QvTune.h', '#pragma once\n')
            self.assertIn('common/README.md: missing', '\n'.join(check_maps.check(root)[1]))



class DrawOnlyRule(unittest.TestCase):
    def test_the_pages_and_cells_drawing_is_held_to_the_rule(self):
        # (what, the page's or a cell's drawing file, its source, how many problems it is found with, a
        # word each must hold), the other files of the rule empty
        cases = [
            ('a cache of grounds the page writes', 'GGENERIC_SLIDE_CANVAS_DRAW.cpp',
             'namespace {\nstd::vector<QvKeptGround>& KeptGrounds() {\n  static std::vector<QvKeptGround> s_v;\n'
             '  return s_v;\n}\n}\n', 1, 'static'),
            ('masks a text cell keeps', 'GGENERIC_SLIDE_DRAW_CELL_TEXT.cpp',
             'QvKeptMasks& KeptHalos() {\n  static QvKeptMasks s_masks(16);\n  return s_masks;\n}\n', 1, 'static'),
            ('a table read only', 'GGENERIC_SLIDE_CANVAS_DRAW.cpp',
             'bool F() {\n  static const QvChannelLuminance s_luminance;\n  return true;\n}\n', 0, ''),
            ('the boxes recorded as the page draws', 'GGENERIC_SLIDE_CANVAS_DRAW.cpp',
             'bool QvSlideCanvas::DrawPage_GL() const {\n  QvUniDrawer::SaveScreenBBox(0, 0, 1, 1, p, q);\n}\n', 1, 'box'),
            ('the slide reached writable by a cell', 'GGENERIC_SLIDE_DRAW_CELL_2DINSTR.cpp',
             'QvInstrLit Get_Lit(QvSlideCell& cell, QvSlide& slide, double fBeats);\n', 1, 'QvSlide&'),
            ('the slide reached read only', 'GGENERIC_SLIDE_DRAW_CELL_2DINSTR.cpp',
             'QvInstrLit Get_Lit(QvSlideCell& cell, const QvSlide& slide, double fBeats);\n', 0, ''),
        ]
        for what, name, text, count, word in cases:
            rel = 'generic/slide/' + name
            self.assertIn(rel, check_maps.DRAW_ONLY, what)
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', r): '' for r in check_maps.DRAW_ONLY}
                sources[os.path.join(root, 'common', rel)] = text
                found = [p for p in check_maps.check_draw_only(root, sources) if name in p]
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn(word, problem)

    def test_the_drawings_held_to_no_written_static_keep_none_at_namespace_scope_either(self):
        DRAWING_NAMED = check_maps.DRAWING_FILE
        # (what, a drawing file of the rule, its source, how many problems, a word each must hold)
        cases = [
            ('a connector\'s points kept', 'music/GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp',
             'namespace {\nQvSegment s_segment;\n}\n', 1, 'namespace scope'),
            ('a staff\'s ink gathered in a kept batch', 'generic/slide/GGENERIC_SLIDE_NOTATION_DRAW.cpp',
             'namespace {\nstruct qvInkBatch {\n  bool bOpen = false;\n};\nqvInkBatch s_ink;\n'
             'std::vector<float> s_vfLedgers;\n}\n', 2, 'namespace scope'),
            ('the cell\'s drawing, its kept span', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_NOTATION.cpp',
             'float s_afDrawnSpan[2] = {0, 0};\n', 1, 'namespace scope'),
            ('a kept count, static', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_TABLE.cpp',
             'static int s_nRows = 0;\n', 1, 'namespace scope'),
            ('a table of its own', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_TABLE.cpp',
             'namespace {\nconst int s_ai[2] = {1, 2};\nconstexpr float kInset = 4.0f;\n'
             'static constexpr int kRows = 2;\n}\n', 0, ''),
            ('a function\'s kept value', 'music/GMUSIC_PATTERN_DRAW.cpp',
             'void F() {\n  static float s_fLast;\n}\n', 1, 'static'),
            ('functions and their locals', 'geometry/GSITEM_DRAW_NODES.cpp',
             'namespace {\nbool F(int n) {\n  int m = n;\n  return m == 0;\n}\n}\n'
             'QvPixelRect QvItem::Get_Rect(float x) const {\n  return {};\n}\n', 0, ''),
            ('a box recorded, not this rule\'s', 'generic/parameters/GGENERIC_CONTROLLER_SPANEL_DRAW.cpp',
             'void F() {\n  QvUniDrawer::SaveScreenBBox(0, 0, 1, 1, p, q);\n}\n', 0, ''),
        ]
        # Files the rule finds by their name alone, the list naming none of them.
        cases += [
            ('the 3D frame\'s kept pick projection', 'geometry/GGEO_GEOMETRY_DRAW.cpp',
             'namespace {\nfloat s_mProj[16] = {1, 0, 0, 0};\n}\n', 1, 'namespace scope'),
            ('a panel\'s tab boxes kept', 'generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL_DRAW.cpp',
             'namespace {\nQvBBox s_bbox_tabs[3];\n}\n', 1, 'namespace scope'),
            ('a command that sets the drawing mode', 'generic/commands/GGENERIC_COMMAND_DRAWMODE.cpp',
             'namespace {\nint s_nLast = 0;\n}\n', 0, ''),
        ]
        for what, rel, text, count, word in cases:
            if not (DRAWING_NAMED.search(rel) or rel in check_maps.NOT_A_DRAWING):
                self.assertIn(rel, check_maps.STATIC_FREE, what)
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', r): '' for r in check_maps.STATIC_FREE}
                sources[os.path.join(root, 'common', rel)] = text
                found = check_maps.check_static_free(root, sources)
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn(word, problem)
                    self.assertIn(rel, problem)

    def test_a_drawing_writes_no_class_static(self):
        # (what, the drawing's source, how many problems, the static each names); the classes'
        # statics as a header declares them
        header = ('class QvGeoUtils {\npublic:\n  static std::wstring m_wszCurrentMesh;\n  static unsigned m_anCount[3];\n'
                  '  static std::vector<int> s_vKept;\n  static const int s_kRows;\n  static constexpr int kMax = 2;\n'
                  '  static void Reset();\n  int m_nOwn = 0;\n};\n'
                  'class QvPolyMesh : public QvItem {\n  static unsigned long m_nSkipped;\n  static QvInfo s_info;\n};\n')
        cases = [
            ('assigned with its class', 'bool QvGeometry::Draw_GL(int e) {\n  QvGeoUtils::m_wszCurrentMesh = Name();\n}\n',
             1, 'QvGeoUtils::m_wszCurrentMesh'),
            ('counted by its name alone in a member of its class', 'bool QvPolyMesh::Draw_GL(int e) {\n'
             '  if (e) {\n    ++m_nSkipped;\n  }\n  return true;\n}\n', 1, 'QvPolyMesh::m_nSkipped'),
            ('an entry, a field, a change of a container, a postfix', 'void F() {\n  QvGeoUtils::m_anCount[2] += 4;\n'
             '  QvPolyMesh::s_info.m_af[0] = 1.0;\n  QvGeoUtils::s_vKept.push_back(1);\n}\n'
             'void QvPolyMesh::G() const {\n  m_nSkipped--;\n}\n', 4, '::'),
            ('its definition with its value, then a write in its class\'s member',
             'unsigned long QvPolyMesh::m_nSkipped = 0;\nvoid QvPolyMesh::Draw() {\n  m_nSkipped = 0;\n}\n', 1,
             'QvPolyMesh::m_nSkipped'),
            ('read, compared, handed on', 'int F() {\n  if (QvGeoUtils::m_anCount[0] == 0) G(QvGeoUtils::m_wszCurrentMesh);\n'
             '  return QvGeoUtils::m_anCount[1] + QvGeoUtils::s_vKept.size();\n}\n', 0, ''),
            ('a constant, a function, a member of each object', 'void QvGeoUtils::F() {\n  QvGeoUtils::Reset();\n'
             '  m_nOwn = QvGeoUtils::s_kRows + kMax;\n}\n', 0, ''),
            ('a local of the same name in another class\'s member', 'void QvItem::F() {\n  unsigned long m_nSkipped = 0;\n'
             '  m_nSkipped = 2;\n}\n', 0, ''),
            ('the output of a copy, a fill and a memory write', 'void F(const unsigned* p) {\n'
             '  std::copy(p, p + 3, QvGeoUtils::m_anCount);\n  std::fill_n(&QvGeoUtils::m_anCount[1], 2, 0u);\n'
             '  memset(QvGeoUtils::m_anCount + 1, 0, 4);\n}\n', 3, 'QvGeoUtils::m_anCount'),
            ('the source of a copy, a fill\'s value, a one-argument move', 'void F(unsigned* p, std::vector<int>& v) {\n'
             '  std::copy(QvGeoUtils::m_anCount, QvGeoUtils::m_anCount + 3, p);\n'
             '  std::fill(p, p + 3, QvGeoUtils::m_anCount[0]);\n  v = std::move(QvGeoUtils::s_vKept);\n'
             '  G(std::max(QvGeoUtils::m_anCount[0], 2u), QvGeoUtils::m_anCount);\n}\n', 0, ''),
        ]
        rel = 'geometry/GGEO_GEOMETRY_DRAW.cpp'
        for what, text, count, name in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', r): '' for r in check_maps.STATIC_FREE}
                sources[os.path.join(root, 'common', 'geometry', 'GGEO_UTILS.h')] = header
                sources[os.path.join(root, 'common', rel)] = text
                found = check_maps.check_static_free(root, sources)
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn('class static', problem)
                    self.assertIn(name, problem)
                    self.assertIn(rel, problem)

    def test_a_pending_class_static_passes_and_leaves_the_list_once_mended(self):
        rel = 'common/geometry/GGEO_GEOMETRY_DRAW.cpp'
        header = 'class QvCamera {\n  static QvId m_kActiveCamId;\n};\n'
        pending = {(rel, 'QvCamera::m_kActiveCamId')}
        # (what, the drawing's source, the problems' words)
        cases = [
            ('still written', 'void F() {\n  QvCamera::m_kActiveCamId = QvId();\n}\n', []),
            ('mended', 'void F() {\n  G(QvCamera::m_kActiveCamId);\n}\n', ['take it off']),
        ]
        for what, text, words in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', r): '' for r in check_maps.STATIC_FREE}
                sources[os.path.join(root, 'common', 'geometry', 'GGEO_CAMERA.h')] = header
                sources[os.path.join(root, rel)] = text
                found = check_maps.check_static_free(root, sources, pending)
                self.assertEqual(len(found), len(words), found)
                for problem, word in zip(found, words):
                    self.assertIn(word, problem)
                    self.assertIn('QvCamera::m_kActiveCamId', problem)

    def test_a_drawing_reaches_the_slide_shown_read_only(self):
        # (what, a file, its source, the pending (file, call) pairs, the problems' words)
        page = 'generic/slide/GGENERIC_SLIDE_DRAW_CELL.cpp'
        cases = [
            ('the lesson\'s slide, and its notation through the item host', page,
             'void F() {\n  layout.sp = QvLibrary::Get_spTargetSlide();\n  G(spHost->Get_spTargetNotation ());\n}\n',
             set(), ['Get_spTargetSlide', 'Get_spTargetNotation']),
            ('in a drawing the list does not name', 'geometry/GGEO_MESH_DRAW.cpp',
             'void F() {\n  QvLibrary::Get_spTargetSlide()->Draw();\n}\n', set(), ['Get_spTargetSlide']),
            ('the slide shown, the target\'s canvas and its kind, a comment', page,
             'void F() {\n  // not Get_spTargetSlide()\n  G(QvLibrary::Get_spShownSlide(), Get_spTargetSlideCanvas(),'
             ' Get_spTargetSlide_eSlide());\n}\n', set(), []),
            ('a command that sets the drawing mode', 'generic/commands/GGENERIC_COMMAND_DRAWMODE.cpp',
             'void F() {\n  QvLibrary::Get_spTargetSlide()->Set_nBpm(90);\n}\n', set(), []),
            ('an entry still pending', page, 'void F() {\n  G(QvLibrary::Get_spTargetNotation());\n}\n',
             {('common/' + page, 'Get_spTargetNotation')}, []),
            ('a pending entry mended', page, 'void F() {\n  G(QvLibrary::Get_spShownSlide());\n}\n',
             {('common/' + page, 'Get_spTargetNotation')}, ['take it off']),
        ]
        for what, rel, text, pending, words in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', r): '' for r in check_maps.STATIC_FREE + check_maps.DRAW_ONLY}
                sources[os.path.join(root, 'common', rel)] = text
                found = check_maps.check_target_reach(root, sources, pending)
                self.assertEqual(len(found), len(words), found)
                for problem, word in zip(found, words):
                    self.assertIn(word, problem)
                    self.assertIn(rel, problem)

    def test_a_drawing_reads_the_slide_and_keeps_no_static(self):
        # (what, the source, how many problems, a word each must hold)
        cases = [
            ('a read-only record', 'struct D {\n  const QvSlide& slide;\n};\nvoid F(const QvSlide* p) {}\n', 0, ''),
            ('a writable record', 'struct D {\n  QvSlide& slide;\n};\n', 1, 'QvSlide&'),
            ('a writable pointer', 'void F(QvSlide* pSlide) {}\n', 1, 'QvSlide*'),
            ('a comment or a string', '// QvSlide& here\nconst char* sz = "QvSlide&";\n', 0, ''),
            ('a kept constant', 'void F() {\n  static const double s_af[2] = {0, 1};\n  static constexpr int k = 2;\n}\n', 0, ''),
            ('a kept value', 'void F() {\n  static QvLayout s_last;\n}\n', 1, 'static'),
            ('a const member', 'void QvSlide::Draw_Row(int n) const {\n}\n', 0, ''),
            ('a writing member', 'void QvSlide::Draw_Row(int n) {\n}\n', 1, 'Draw_Row'),
            ('an entry that lays out first', 'bool QvSlide::DrawSlideCell_GL(float x) {\n}\n', 0, ''),
            ('a box recorded in the drawing', 'void F() {\n  QvUniDrawer::SaveScreenBBox(0, 0, 1, 1, p, q);\n}\n', 1,
             'box'),
            ('boxes recorded by a helper of its own, assigned, set or marked',
             'void Record(QvBBox& box, float x) { box = QvBBox(x, x, 0, 0, 0, 0); }\n'
             'void Rect(QvBBox* pBox, float x) {\n  if (!pBox) return;\n  pBox->SetValues(v);\n}\n'
             'void Mark(QvBBox &b) {\n  b.m_bEmpty = false;\n}\n', 3, 'box'),
            ('boxes handed on or only read', 'bool Hit(const QvBBox& box, float x) { return box.Get_b2DPointInside(x, x); }\n'
             'void Draw(QvBBox& overall) {\n  overall.Draw_GL(1);\n  G(&overall);\n}\n'
             'void Tip(QvBBox* pBox) {\n  if (pBox == nullptr) return;\n}\n', 0, ''),
            ('a record\'s writable shared pointer', 'struct T {\n  boost::shared_ptr<QvSlide> spThis;\n};\n', 1,
             'shared_ptr<QvSlide>'),
            ('the standard\'s, a weak one, a parameter', 'void F(const std::shared_ptr< QvSlide >& sp, '
             'std::weak_ptr<QvSlide> wp) {}\n', 2, 'QvSlide>'),
            ('a cast to a writable slide',
             'void F() {\n  G(boost::static_pointer_cast<QvSlide>(shared_from_this()));\n}\n', 1, 'pointer_cast<QvSlide>'),
            ('a pointer that is const, the slide not', 'void F(QvSlide* const pSlide) {}\n', 1, 'QvSlide*'),
            ('read-only shared pointers', 'struct T {\n  boost::shared_ptr<const QvSlide> spThis;\n};\n'
             'void F(const std::shared_ptr<const QvSlide>& sp, QvSlide const& s) {\n'
             '  G(boost::static_pointer_cast<const QvSlide>(shared_from_this()));\n}\n', 0, ''),
            ('held only to enter a drawing entry', 'void F() {\n'
             '  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();\n  if (!spSlide) return;\n'
             '  spSlide->DrawSlideCell_GL(0, 0, 1, 1);\n}\n', 0, ''),
            ('held to enter an entry and to write', 'void F() {\n'
             '  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();\n'
             '  spSlide->DrawSlideCell_GL(0, 0, 1, 1);\n  spSlide->Set_nBpm(90);\n}\n', 1, 'shared_ptr<QvSlide>'),
            ('held to enter an entry, then passed on', 'void F() {\n'
             '  if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide()) spSlide->Draw_AGG(0, 0, 1, 1);\n'
             '  if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide()) G(spSlide);\n}\n', 1,
             'shared_ptr<QvSlide>'),
        ]
        for what, text, count, word in cases:
            with self.subTest(what):
                found = check_maps.draw_only_hits('x.cpp', text)
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn(word, problem)

    def test_a_cell_kinds_drawing_takes_its_cell_read_only(self):
        # (what, the source, how many problems): every QvSlide::DrawSlideCell_GL_* definition, in any
        # file of the core
        cases = [
            ('a const reference', 'bool QvSlide::DrawSlideCell_GL_TEXT(float x0, const QvSlideCell& cell) {\n}\n', 0),
            ('a const pointer, unnamed', 'void QvSlide::DrawSlideCell_GL_TITLE(const QvSlideCell*, int n) const {\n}\n', 0),
            ('a shared pointer to a const cell',
             'bool QvSlide::DrawSlideCell_GL_X(boost::shared_ptr<const QvSlideCell> sp) {\n}\n', 0),
            ('a writable reference', 'bool QvSlide::DrawSlideCell_GL_TEXT(float x0, QvSlideCell& cell) {\n}\n', 1),
            ('a writable shared pointer, unnamed, over lines',
             'void QvSlide::DrawSlideCell_GL_TITLE(float,\n    boost::shared_ptr<QvSlideCell>,\n    int n) const {\n}\n', 1),
            ('a writable pointer', 'bool QvSlide::DrawSlideCell_GL_CHORD(QvSlideCell* pCell) {\n}\n', 1),
            ('a declaration alone', 'bool QvSlide::DrawSlideCell_GL_TEXT(QvSlideCell& cell);\n', 0),
            ('the entry, which lays out first', 'bool QvSlide::DrawSlideCell_GL(boost::shared_ptr<QvSlideCell> sp) {\n}\n', 0),
            ('a const shared pointer to a writable cell',
             'bool QvSlide::DrawSlideCell_GL_X(const boost::shared_ptr<QvSlideCell>& sp) {\n}\n', 1),
            # the notation the kind's drawing reads, by each of the same spellings
            ('the notation by a const shared pointer to a writable one', 'bool QvSlide::DrawSlideCell_GL_TEXT(float x0, '
             'const boost::shared_ptr<QvNotation>& spNotation, const QvSlideCell& cell) {\n}\n', 1),
            ('the notation by value, over lines', 'void QvSlide::DrawSlideCell_GL_TITLE_DIAGRAMS(float,\n'
             '    boost::shared_ptr<QvNotation> spNotation) const {\n}\n', 1),
            ('the notation by reference', 'bool QvSlide::DrawSlideCell_GL_TABLE(QvNotation& notation) {\n}\n', 1),
            ('the notation read-only, each way', 'bool QvSlide::DrawSlideCell_GL_TEXT(const boost::shared_ptr<const QvNotation>&, '
             'const QvNotation* p, boost::shared_ptr<const QvNotation> sp) {\n}\n', 0),
        ]
        for what, text, count in cases:
            with self.subTest(what):
                found = check_maps.writable_cell_hits('x.cpp', check_maps.strip_comments(text))
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn('DrawSlideCell_GL_', problem)

    def test_the_page_cells_layout_record_holds_no_writable_item(self):
        # (what, the record's body in GGENERIC_SLIDE.h, how many problems)
        cases = [
            ('a writable caption cell, after an initialised array',
             '  double acFill[4] = {0, 0, 0, 1};\n  boost::shared_ptr<QvItem> spCaptionCell;\n', 1),
            ('a writable slide, the standard\'s and a weak one',
             '  std::shared_ptr<QvSlide> spSlide;\n  boost::weak_ptr< QvSlideCell > wpCell;\n', 2),
            ('read-only pointers', '  boost::shared_ptr<const QvSlide> spLitSlide, spShownSlide;\n'
             '  boost::shared_ptr<const QvItem> spCaptionCell;\n', 0),
        ]
        for what, body, count in cases:
            with self.subTest(what):
                header = ('class QvSlide {\n  struct qvPageCellLayout {\n' + body + '  };\n'
                          '  boost::shared_ptr<QvItem> Get_spItem();\n};\n')
                found = check_maps.page_layout_hits(header)
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn('layout record', problem)

    def test_a_drawing_file_is_held_by_its_name(self):
        # (what, a file, its source, how many problems): a drawing the list does not name is held, the
        # instrument controller's among them, and a cell kind's drawing outside the drawings is held
        # all the same
        writes = 'void F(QvSlide& slide) {\n}\n'
        cases = [
            ('a new cell kind\'s drawing', 'generic/slide/GGENERIC_SLIDE_DRAW_CELL_CHORD.cpp', writes, 1),
            ('a new panel\'s drawing', 'generic/controllers/GGENERIC_CONTROLLER_MIXER_DRAW.cpp', writes, 1),
            ('the instrument controller\'s drawing', 'music/GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp', writes, 1),
            ('a command that sets the drawing mode', 'generic/commands/GGENERIC_COMMAND_DRAWMODE.cpp', writes, 0),
            ('a cell kind\'s drawing in another file', 'generic/slide/GGENERIC_SLIDE_CELL_KINDS.cpp',
             'bool QvSlide::DrawSlideCell_GL_CHORD(QvSlideCell& cell) {\n}\n', 1),
        ]
        for what, rel, text, count in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', r): '' for r in check_maps.DRAW_ONLY}
                sources[os.path.join(root, 'common', rel)] = text
                found = check_maps.check_draw_only(root, sources)
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn(rel, problem)

    def test_the_timelines_drawing_is_held_to_the_whole_rule(self):
        # (what, the Timeline's panel file, how many problems, a word each must hold): the notation
        # draw's rule, read in the Timeline's files through the header's static members
        cases = [
            ('a const member', 'void QvSlide::Draw_TimelineRuler(const qvTimelineFrame& t) const {\n}\n', 0, ''),
            ('a member that is not const', 'void QvSlide::Draw_TimelineRuler(const qvTimelineFrame& t) {\n}\n', 1,
             'Draw_TimelineRuler'),
            ('a static member', 'void QvSlide::Draw_GL_CELL_RHYMES(float x) {\n}\n', 0, ''),
            ('a written static', 'void QvSlide::Draw_SubChange(int j) const {\n  static QvChangeData s_a[512];\n}\n',
             1, 'static'),
            ('a written static in a helper', 'namespace {\nint& Rows() {\n  static int s_n = 0;\n  return s_n;\n}\n}\n',
             1, 'static'),
            ('the panel\'s entry', 'int QvSlide::Draw_GL_SLIDE_TIMELINE(float x1, float y1) {\n}\n', 0, ''),
            ('a box recorded in the drawing', 'void F() {\n  QvUniDrawer::SaveScreenBBox(0, 0, 1, 1, p, q);\n}\n', 1,
             'box'),
        ]
        header = 'class QvSlide {\n  static void Draw_GL_CELL_RHYMES(float x);\n};\n'
        panel = 'generic/slide/GGENERIC_SLIDE_DRAW_TIMELINE.cpp'
        self.assertIn(panel, check_maps.DRAW_ONLY)
        self.assertIn('generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h', check_maps.DRAW_ONLY)
        for what, text, count, word in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                sources = {os.path.join(root, 'common', rel): '' for rel in check_maps.DRAW_ONLY}
                sources[os.path.join(root, 'common', 'generic', 'slide', 'GGENERIC_SLIDE.h')] = header
                sources[os.path.join(root, 'common', panel)] = text
                found = check_maps.check_draw_only(root, sources)
                self.assertEqual(len(found), count, found)
                for problem in found:
                    self.assertIn(word, problem)
                    self.assertIn('GGENERIC_SLIDE_DRAW_TIMELINE.cpp', problem)

    def test_the_tree_keeps_the_rule(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
        sources = {}
        common = os.path.join(os.path.abspath(root), 'common')
        for dirpath, _, files in os.walk(common):
            for name in files:
                if name.endswith(('.h', '.cpp')):
                    with open(os.path.join(dirpath, name), encoding='utf-8', errors='replace') as f:
                        sources[os.path.join(dirpath, name)] = f.read()
        self.assertEqual(check_maps.check_draw_only(os.path.abspath(root), sources), [])

if __name__ == '__main__':
    unittest.main()
