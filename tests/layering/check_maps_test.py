#!/usr/bin/env python3
"""The maps check's README rules, on small trees written here: a folder of common/ or a Qv*Host class
that common/README.md does not name is reported, and one it names is not; a count the README states
that the tree does not bear out is reported, and so is one in a form the check cannot read."""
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

    def test_a_missing_readme_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/basics/QvTune.h', '#pragma once\n')
            self.assertIn('common/README.md: missing', '\n'.join(check_maps.check(root)[1]))


if __name__ == '__main__':
    unittest.main()
