#!/usr/bin/env python3
"""The maps check's README rule, on small trees written here: a folder of common/ or a Qv*Host class
that common/README.md does not name is reported, and one it names is not."""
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

    def test_a_missing_readme_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'common/basics/QvTune.h', '#pragma once\n')
            self.assertIn('common/README.md: missing', '\n'.join(check_maps.check(root)[1]))


if __name__ == '__main__':
    unittest.main()
