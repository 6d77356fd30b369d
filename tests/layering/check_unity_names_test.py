#!/usr/bin/env python3
"""The unity-name check on small sources written here: what it counts as a file-scope name (anonymous
namespace, static, constants, enumerators, types, helpers) and what it must leave alone (class
members, function locals, comments and literals, other namespaces, overloads, declarations), and on
a small tree the separate list and the pending list."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_unity_names  # noqa: E402


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


class Clashes(unittest.TestCase):
    def test_pairs_of_sources(self):
        # (what, first source, second source, the clashing names)
        cases = [
            ('anonymous constants', 'namespace {\nconstexpr int kMainName = 1;\n}\n',
             'namespace {\nconstexpr int kMainName = 2;\n}  // namespace\n', ['kMainName']),
            ('a static and an anonymous helper', 'static int Clamp(int v) { return v; }\n',
             'namespace {\nint Clamp(int x) {\n  return x;\n}\n}\n', ['Clamp']),
            ('unscoped enumerators', 'enum : int { kFile = 1, kSize = 7 };\n',
             'namespace { enum Rows { kName, kFile }; }\n', ['kFile']),
            ('a scoped enum keeps its enumerators', 'enum class Kind { kFile };\n', 'int kFile = 0;\n', []),
            ('a type and its trailing variable', 'namespace { struct Row { int a; } s_aRows[] = {{1}}; }\n',
             'struct Row {\n  int b;\n};\nstatic const Row s_aRows[2] = {};\n', ['Row', 's_aRows']),
            ('class members and function locals', 'class A {\n  static constexpr int kX = 1;\n  void F();\n};\n'
             'void A::F() { static int kY = 2; enum { kZ }; }\n',
             'namespace {\nconstexpr int kOther = 3;\n}\nvoid G() { const int kX = 1, kY = 2; enum { kZ }; }\n', []),
            ('different named namespaces', 'namespace a {\nconstexpr int kX = 1;\n}\n',
             'namespace b {\nnamespace {\nconstexpr int kX = 1;\n}\n}\n', []),
            ('one named namespace, anonymous or not', 'namespace a {\nnamespace {\nconst double kPi = 3.1;\n}\n}\n',
             'namespace a {\nstatic const double kPi = 3.14;\n}\n', ['a::kPi']),
            ('overloads on another number of parameters', 'static int Twice(int n) { return 2 * n; }\n',
             'static double Twice(double f, double g) { return 2 * f; }\n', []),
            ('overloads whose defaults let one call take either',
             'Entry NewEntry(qvMedia e, const wchar_t* w = nullptr, bool b = false) { return {}; }\n',
             'namespace {\nEntry NewEntry(qvMedia e, const wchar_t* w) { return {}; }\n}\n', ['NewEntry']),
            ('one signature under other parameter names', 'static int Twice(const Foo& a, int n = 2) { return n; }\n',
             'static int Twice(const Foo& b, int m) { return m; }\n', ['Twice']),
            ('comments, literals and macros name nothing', '// constexpr int kGrey = 1;\nconst char* s = "int kGrey = 2;";\n'
             '#define DECLARE int kGrey = 3;\n', 'namespace {\nconstexpr int kGrey = 4;\n}\n', []),
            ('members defined out of their class, declarations, macro calls',
             'const int QvA::kSize = 1;\nextern const int kLimit;\nstatic int Helper(int);\nTEST(Suite, Case) {}\n',
             'const int QvB::kSize = 2;\nextern const int kLimit;\nstatic int Helper(int);\nTEST(Suite, Other) {}\n', []),
            ('a digit separator opens no literal', "namespace {\nconstexpr long kBig = 1'000'000;\n}\n",
             'namespace {\nconstexpr long kBig = 2;\n}\n', ['kBig']),
            ('several declarators, template arguments kept whole',
             'namespace {\nconst std::map<int, int> kTable = {{1, 2}};\nconst int kA = 1, kB = 2;\n}\n',
             'static const int kB = 3;\nstatic std::map<int, int> kTable;\n', ['kB', 'kTable']),
            ('a class marked final names no variable', 'class QvView final : public QvBase {\n};\n',
             'class QvOther final : public QvBase {\n};\n', []),
            ('a specialisation is not a type of its own', 'template <>\nstruct hash<A> {\n};\n',
             'template <>\nstruct hash<B> {\n};\n', []),
        ]
        for what, first, second, expected in cases:
            with self.subTest(what):
                found = check_unity_names.clashes({'a.cpp': first, 'b.cpp': second})
                self.assertEqual(sorted(name for _, _, name in found), sorted(expected), found)
                for one, other, _ in found:
                    self.assertEqual((one, other), ('a.cpp', 'b.cpp'))


class Tree(unittest.TestCase):
    def test_separate_and_pending_lists(self):
        clash = 'namespace {\nconstexpr int kGrey = 1;\n}\n'
        # (what, separate sources, pending lines, problems expected, names they must mention)
        cases = [
            ('a batched pair fails, naming both', [], [], 1, ['A.cpp', 'B.cpp', 'kGrey']),
            ('a source compiled alone clashes with nothing', ['common/lib/B.cpp'], [], 0, []),
            ('a pending clash is let pass', [], ['common/lib/A.cpp common/lib/B.cpp kGrey'], 0, []),
            ('a mended pending clash must leave the list', ['common/lib/B.cpp'],
             ['common/lib/A.cpp common/lib/B.cpp kGrey'], 1, ['no longer clashes']),
        ]
        for what, separate, pending, count, names in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write(root, 'common/lib/CMakeLists.txt', 'qv_add_library(qv_lib)\n')
                write(root, 'common/lib/A.cpp', clash)
                write(root, 'common/lib/B.cpp', clash)
                write(root, 'common/other/CMakeLists.txt', '# qv_add_library( only in a comment\n')
                write(root, 'common/other/C.cpp', clash)
                write(root, 'tests/lib/CMakeLists.txt', 'qv_add_test(lib DEPENDS qv_lib)\n')
                write(root, 'tests/lib/ATest.cpp', clash)
                write(root, 'cmake/QvUnitySeparate.cmake',
                      'set(QV_UNITY_SEPARATE\n' + ''.join(f'  {s}\n' for s in separate) + ')\n')
                write(root, check_unity_names.PENDING, '# pending\n' + ''.join(p + '\n' for p in pending))
                problems = check_unity_names.check(root)
                self.assertEqual(len(problems), count, problems)
                for name in names:
                    self.assertIn(name, problems[0])


if __name__ == '__main__':
    unittest.main()
