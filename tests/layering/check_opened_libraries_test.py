#!/usr/bin/env python3
"""The opened-libraries check on tables written here: a table whose library the package's list lacks
is reported, whichever way it names the file, and so is a macro the build never defines, a file
named in a way the check cannot read (but a module of ours it is told of) and such a module no table opens."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_opened_libraries as check  # noqa: E402

OPENED = {'libsndfile.so.1', 'libavcodec.so.59'}
MACROS = {'QV_SNDFILE_SONAME': 'libsndfile.so.1', 'QV_ZIP_SONAME': 'libzip.so.4', 'SNDFILE_NAME': 'libsndfile.so.1',
          'QV_ZIPLIB': 'libzip.so.4'}
MODULES = {('t.cpp', 'szModule')}


def table(files):
    return f'struct L : QvSharedLibrary {{ L() : QvSharedLibrary("x", {{{files}}}, L"missing: ") {{}} }};'


class OpenedLibraries(unittest.TestCase):
    def test_each_way_of_naming_a_file(self):
        # (what, the table's files, how many problems)
        cases = [
            ('a macro in the list', 'QV_SNDFILE_SONAME', 0),
            ('a macro the list lacks', 'QV_ZIP_SONAME', 1),
            ('a macro the build does not define', 'QV_GONE_SONAME', 1),
            ('FFmpeg in the list', 'QvFFmpegLibraryName("avcodec", LIBAVCODEC_VERSION_MAJOR)', 0),
            ('FFmpeg the list lacks', 'QvFFmpegLibraryName("swscale", LIBSWSCALE_VERSION_MAJOR)', 1),
            ('a literal the list lacks', '"libtiff.so.6"', 1),
            ('a macro of another name in the list', 'SNDFILE_NAME', 0),
            ('a macro of another name the list lacks', 'QV_ZIPLIB', 1),
            ('a module of ours, by its path', 'szModule', 0),
            ('a library by a variable', 'szLibrary', 1),
            ('a library by a call', 'Get_szLibraryPath()', 1),
            ('a library by a literal of our own wording', '"sndfile"', 1),
            ('two files, the second missing', 'QV_SNDFILE_SONAME, QvFFmpegLibraryName("swscale", 6)', 1),
        ]
        for what, files, count in cases:
            with self.subTest(what):
                found = [('t.cpp', m.group('files')) for m in check.TABLE.finditer(table(files))]
                self.assertEqual(len(found), 1)
                modules = MODULES if files == 'szModule' else set()
                self.assertEqual(len(check.check(found, MACROS, OPENED, modules)), count)

    def test_a_module_no_table_opens_is_told(self):
        found = [('t.cpp', 'QV_SNDFILE_SONAME')]
        problems = check.check(found, MACROS, OPENED, MODULES)
        self.assertEqual(len(problems), 1)
        self.assertIn('szModule', problems[0])

    def test_defines_read_from_compile_commands(self):
        commands = [{'command': 'c++ -DQV_TIFF_SONAME=\\"libtiff.so.6\\" -DOTHER=1 -DZIP_NAME=\\"libzip.so.4\\" -c a.cpp'}]
        self.assertEqual(check.defines(commands), {'QV_TIFF_SONAME': 'libtiff.so.6', 'ZIP_NAME': 'libzip.so.4'})


if __name__ == '__main__':
    unittest.main()
