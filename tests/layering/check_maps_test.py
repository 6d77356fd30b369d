#!/usr/bin/env python3
"""The maps check's README rules, on small trees written here: a folder of common/ or a Qv*Host class
that common/README.md does not name is reported, and one it names is not; a count the README states
that the tree does not bear out is reported, and so is one in a form the check cannot read. Beside
them, the rules on the code itself: the tempo range's one home, and refresh codes and box kinds
written by name."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_maps  # noqa: E402


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


class ReadmeRule(unittest.TestCase):
    def problems(self, readme, files):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/README.md', readme)
            for rel, text in files.items():
                write(root, 'common/' + rel, text)
            return check_maps.check(root)[1]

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
        found = [p for p in self.problems('### music\n', {'music/GMUSIC_UTILS_SEQ.h': home,
                                                          'music/GMUSIC_TEMPO.cpp': copies})
                 if 'tempo range' in p]
        self.assertEqual([p.split(':')[1] for p in found], ['1', '2', '3', '4'], found)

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
            ('// Update(7, 2) marks the timeline.', 0),
            ('QvFloatingBox::Update(\n    7, QV_FLOATINGBOX_TIMELINE);', 1),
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
            found = [p for p in check_maps.check(root)[1] if 'as a number' in p or 'constant of its own' in p]
        self.assertEqual([p.split(': ')[0] for p in found], expected + ['linux/QvMainView.cpp:1'], found)

    def test_a_missing_readme_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/basics/QvTune.h', '#pragma once\n')
            self.assertIn('common/README.md: missing', '\n'.join(check_maps.check(root)[1]))


if __name__ == '__main__':
    unittest.main()
