#!/usr/bin/env python3
"""The converter of definitions in the older form, above all its C++ mode, which has
to read C++ literals right before it may rewrite one."""
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('convert', os.path.join(HERE, '..', 'scripts', 'convert-definition.py'))
convert = importlib.util.module_from_spec(spec)
spec.loader.exec_module(convert)


class CxxLiterals(unittest.TestCase):
    def test_rewrites_definition_text_in_the_literal_it_stands_in(self):
        cases = [
            ('a raw literal, escapes of the older form inside',
             'R"(object A: TX\n  Caption = "It\'s \\"x\\""\nend\n)"',
             'R"(object A: TX\n  Caption = \'It\'\'s "x"\'\nend\n)"'),
            ('an older escape written as a C++ one',
             r'"object A: TX\n  Caption = \"a\\tb\"\nend\n"',
             r'''"object A: TX\n  Caption = 'a'#9'b'\nend\n"'''),
            ('a C++ escape inside the string',
             r'"  Caption = \"a\tb\"\n"',
             r'''"  Caption = 'a'#9'b'\n"'''),
            ('a character spelt as an escape keeps its spelling',
             r'u"  Caption = \"Gr\u00FC\u00DFe\"\n"',
             r'''u"  Caption = 'Gr\u00FC\u00DFe'\n"'''),
            ('a list, one to a line',
             r'"  Items.Strings = (\"a\", \"b\")\n"',
             r'''"  Items.Strings = (\n    'a'\n    'b')\n"'''),
        ]
        for name, before, after in cases:
            with self.subTest(name):
                self.assertEqual(convert.convert_cxx(before), after)
                self.assertEqual(convert.convert_cxx(after), after, 'converting again changes nothing')

    def test_leaves_what_is_no_definition_text(self):
        for source in [
            r'EXPECT_EQ(e, "Expected \"=\" but found \"3\"");',
            r'label.SetCaption("<a HREF = \"u\">L</a>");',
            'text = \'"\' + text + "\\"\\n  Caption = \\"";',
            r'''Load("  Caption = 'say \"hi\"'\n");''',
            '// Caption = "x"\n/* Caption = "y" */',
        ]:
            with self.subTest(source):
                self.assertEqual(convert.convert_cxx(source), source)

    def test_tells_what_it_cannot_do_alone(self):
        notes = []
        source = '"  Caption = \\"" + name + "\\"\\n"'
        self.assertEqual(convert.convert_cxx(source, 'split.cpp', notes), source)
        self.assertEqual(len(notes), 1)
        self.assertTrue(notes[0].startswith('split.cpp:1: a string the literal does not end'), notes)

        notes = []
        self.assertEqual(convert.convert_cxx('\n"  Caption = \\"%1\\"\\n"', 'arg.cpp', notes), '\n"  Caption = \'%1\'\\n"')
        self.assertEqual(notes, ['arg.cpp:2: a placeholder inside a string; check what is put there'])


class Files(unittest.TestCase):
    def test_a_file_of_windows_1252_keeps_its_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'form')
            with open(path, 'wb') as f:
                f.write(b'object A: TX\r\n  Caption = "Fi\xffrst"\r\nend\r\n')
            convert.main([path])
            with open(path, 'rb') as f:
                self.assertEqual(f.read(), b"object A: TX\r\n  Caption = 'Fi\xffrst'\r\nend\r\n")


if __name__ == '__main__':
    sys.exit(unittest.main())
