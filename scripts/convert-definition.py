#!/usr/bin/env python3
"""Rewrites definitions from the older double-quoted form into the text form the
reader reads now, in place: strings in single quotes with control characters as #n
codes, lists of strings one to a line, comment lines left out; with --wrap, strings
longer than a line broken into parts joined by "+", as definitions are written. Anything it cannot
read as that older form (a fuzzer's mutation, say) is copied as it stands, from the
first such place on; what is in the form read now already stays as it is, so that a
file may be converted again. A file that is no UTF-8 is read and written back as
Windows-1252, as the reader takes it.

    scripts/convert-definition.py [--wrap] FILE...
    scripts/convert-definition.py --cxx FILE...

With --cxx the files are C++ sources: each string literal that holds definition text
(a record's header, or a property given a double-quoted string at the start of a
line) is rewritten in the same kind of literal. What a literal cannot say alone is
listed on standard error to be done by hand: a string split over literals or built
by code, and a "%1" placed inside a string, whose argument may need other quoting.
"""
import re
import sys


class Unreadable(Exception):
    pass


def read_escaped(text, i):
    """The string of the older form that begins at text[i] == '"', and the index after it."""
    out = []
    i += 1
    while i < len(text):
        c = text[i]
        if c in '\r\n':
            raise Unreadable
        if c == '"':
            return ''.join(out), i + 1
        if c == '\\':
            e = text[i + 1] if i + 1 < len(text) else ''
            simple = {'"': '"', '\\': '\\', 'n': '\n', 't': '\t', 'r': '\r'}
            if e in simple:
                out.append(simple[e])
                i += 2
                continue
            if e == 'u' and text.startswith('{', i + 2):
                end = text.find('}', i + 3)
                if end < 0:
                    raise Unreadable
                try:
                    code = int(text[i + 3:end], 16)
                    out.append(chr(code))
                except (ValueError, OverflowError):
                    raise Unreadable
                i = end + 1
                continue
            raise Unreadable
        out.append(c)
        i += 1
    raise Unreadable


def quoted(value):
    """`value` as runs in single quotes and #n codes for what is no printable text."""
    if value == '':
        return "''"
    parts, run = [], []
    for ch in value:
        if ch.isprintable() or ch == ' ':
            run.append("''" if ch == "'" else ch)
            continue
        if run:
            parts.append("'" + ''.join(run) + "'")
            run = []
        code = ord(ch)
        if code == 0 or 0xD800 <= code <= 0xDFFF:
            raise Unreadable
        if code > 0xFFFF:
            code -= 0x10000
            parts.append('#%d#%d' % (0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF)))
        else:
            parts.append('#%d' % code)
    if run:
        parts.append("'" + ''.join(run) + "'")
    return ''.join(parts)


def wrapped(value, indent, newline, width=64):
    """A long string as parts of about `width` characters, each on a line of its own
    below the "=", broken after a run of blanks so that none is split."""
    if len(value) <= width:
        return quoted(value)
    parts, start = [], 0
    while len(value) - start > width:
        cut = start + width
        while cut < len(value) and value[cut] == ' ':
            cut += 1
        back = cut
        while back > start and not (value[back - 1] == ' ' and value[back] != ' '):
            back -= 1
        if back > start:
            cut = back
        parts.append(value[start:cut])
        start = cut
    parts.append(value[start:])
    return newline + (' +' + newline).join(indent + quoted(p) for p in parts)


def line_indent(text, i):
    start = text.rfind('\n', 0, i) + 1
    j = start
    while j < len(text) and text[j] in ' \t':
        j += 1
    return text[start:j]


def read_string_list(text, i):
    """The strings of `("a", "b")` at text[i] == '(', and the index after it; None
    when the list holds anything else."""
    items = []
    i += 1
    while True:
        while i < len(text) and text[i] in ' \t\r\n,':
            i += 1
        if i >= len(text):
            return None
        if text[i] == ')':
            return items, i + 1
        if text[i] != '"':
            return None
        value, i = read_escaped(text, i)
        items.append(value)


def convert(text, wrap=False):
    return convert_reporting(text, wrap)[0]


def convert_reporting(text, wrap=False):
    """As convert(), and the index from which the text was copied unread (None when
    it was read to its end)."""
    out = []
    i = 0
    at_line_start = True
    newline = '\r\n' if '\r\n' in text else ('\r' if '\r' in text and '\n' not in text else '\n')
    try:
        while i < len(text):
            c = text[i]
            if at_line_start and c in ' \t':
                out.append(c)
                i += 1
                continue
            if text.startswith('//', i):
                end = i
                while end < len(text) and text[end] not in '\r\n':
                    end += 1
                if at_line_start:
                    # the whole line goes, with its line end
                    if text.startswith('\r\n', end):
                        end += 2
                    elif end < len(text):
                        end += 1
                    while out and out[-1] in ' \t':
                        out.pop()
                    i = end
                    continue
                while out and out[-1] in ' \t':
                    out.pop()
                i = end
                continue
            at_line_start = c in '\r\n'
            if c == "'":
                # a string of the form read now, copied as it stands to its end or
                # its line's, so that a double quote inside stays one
                end = i + 1
                while end < len(text) and text[end] not in '\r\n':
                    if text[end] == "'":
                        if not text.startswith("''", end):
                            end += 1
                            break
                        end += 1
                    end += 1
                out.append(text[i:end])
                i = end
                continue
            if c == '"':
                value, i = read_escaped(text, i)
                if wrap and len(value) > 64:
                    while out and out[-1] == ' ':
                        out.pop()
                    out.append(wrapped(value, line_indent(text, i) + '  ', newline))
                else:
                    out.append(quoted(value))
                continue
            if c == '(':
                found = read_string_list(text, i)
                if found is not None:
                    items, end = found
                    if not items:
                        out.append('()')
                    else:
                        indent = line_indent(text, i) + '  '
                        out.append('(' + ''.join(newline + indent + quoted(v) for v in items) + ')')
                    i = end
                    continue
            out.append(c)
            i += 1
    except Unreadable:
        out.append(text[i:])
        return ''.join(out), i
    return ''.join(out), None


DEFINITION = re.compile(r'(^|\n)[ \t]*((object|inherited|inline)[ \t]+\w+[ \t]*:[ \t]*\w'
                        r'|[A-Za-z_][\w.]*[ \t]*=[ \t]*\(?[ \t]*")')
PREFIX = re.compile(r'(u8|u|U|L)?(R)?"')
SIMPLE_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '\\': '\\', '"': '"', "'": "'", '?': '?',
                  'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}


def cxx_literal_end(src, i, wide):
    """Reads the ordinary literal whose opening quote is src[i]: its text, the spelling
    of each character written as an escape, and the index after the closing quote."""
    data, spelt = [], {}
    i += 1
    while src[i] != '"':
        c = src[i]
        if c == '\n':
            raise Unreadable
        if c != '\\':
            data.append(c)
            i += 1
            continue
        e = src[i + 1]
        start = i
        if e in SIMPLE_ESCAPES:
            data.append(SIMPLE_ESCAPES[e])
            i += 2
            continue
        if e in '01234567':
            j = i + 1
            while j < i + 4 and src[j] in '01234567':
                j += 1
            value = int(src[i + 1:j], 8)
            i = j
        elif e == 'x':
            j = i + 2
            while src[j] in '0123456789abcdefABCDEF':
                j += 1
            value = int(src[i + 2:j], 16)
            i = j
        elif e in 'uU':
            n = 4 if e == 'u' else 8
            value = int(src[i + 2:i + 2 + n], 16)
            data.append(chr(value))
            spelt[chr(value)] = src[start:i + 2 + n]
            i += 2 + n
            continue
        else:
            raise Unreadable
        # a narrow literal's \x and octal escapes are bytes, kept apart from the text
        # as lone surrogates, which no string of a definition converts
        data.append(chr(value) if wide else chr(0xDC00 + value))
    return ''.join(data), spelt, i + 1


def cxx_spelling(text, spelt, wide):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in spelt:
            out.append(spelt[ch])
        elif ch in '\\"':
            out.append('\\' + ch)
        elif ch in '\n\t\r':
            out.append({'\n': '\\n', '\t': '\\t', '\r': '\\r'}[ch])
        elif not wide and 0xDC00 <= code <= 0xDCFF:
            out.append('\\%03o' % (code - 0xDC00))
        elif code < 0x20 or code == 0x7F:
            out.append('\\%03o' % code)
        else:
            out.append(ch)
    return ''.join(out)


def line_of(src, i):
    return src.count('\n', 0, i) + 1


def convert_literal(text, where, notes):
    """The definition text of one literal converted, with a note for what it left."""
    if not DEFINITION.search(text):
        return text
    converted, stuck = convert_reporting(text)
    if stuck is not None:
        notes.append('%s: a string the literal does not end: %s' % (where, text[stuck:].split('\n')[0]))
    elif re.search(r"'[^'\n]*%\d", converted) and converted != text:
        notes.append('%s: a placeholder inside a string; check what is put there' % where)
    return converted


def convert_cxx(src, path='', notes=None):
    """`src` with the definition text of its string literals in the form read now."""
    notes = [] if notes is None else notes
    out, i, n = [], 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            end = src.find('\n', i)
            end = n if end < 0 else end
            out.append(src[i:end])
            i = end
            continue
        if src.startswith('/*', i):
            end = src.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append(src[i:end])
            i = end
            continue
        if c == "'" and not (i and (src[i - 1].isalnum() or src[i - 1] == '_')):
            j = i + 1
            while j < n and src[j] not in "'\n":
                j += 2 if src[j] == '\\' else 1
            if j < n and src[j] == "'":
                out.append(src[i:j + 1])
                i = j + 1
                continue
        m = PREFIX.match(src, i) if c in 'u8ULR"' else None
        if m and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == '_')):
            wide = m.group(1) in ('u', 'U', 'L')
            where = '%s:%d' % (path, line_of(src, i))
            if m.group(2):
                open_paren = src.index('(', m.end())
                delimiter = src[m.end():open_paren]
                close = src.index(')' + delimiter + '"', open_paren)
                body = src[open_paren + 1:close]
                after = close + len(delimiter) + 2
                out.append(src[i:open_paren + 1] + convert_literal(body, where, notes) + src[close:after])
                i = after
                continue
            try:
                text, spelt, end = cxx_literal_end(src, m.end() - 1, wide)
            except Unreadable:
                out.append(src[i:m.end()])
                i = m.end()
                continue
            converted = convert_literal(text, where, notes)
            if converted == text:
                out.append(src[i:end])
            else:
                out.append(src[i:m.end()] + cxx_spelling(converted, spelt, wide) + '"')
            i = end
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def main(args):
    if '--cxx' in args:
        notes = []
        for path in (a for a in args if a != '--cxx'):
            with open(path, encoding='utf-8') as f:
                src = f.read()
            converted = convert_cxx(src, path, notes)
            if converted != src:
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(converted)
        for note in notes:
            print(note, file=sys.stderr)
        return
    wrap = '--wrap' in args
    for path in (a for a in args if a != '--wrap'):
        with open(path, 'rb') as f:
            raw = f.read()
        # bytes that are no UTF-8 are read as Windows-1252, and written back so; one
        # that code page leaves undefined stops the conversion of its string
        encoding = 'utf-8'
        try:
            text = raw.decode(encoding)
        except UnicodeDecodeError:
            encoding = 'cp1252'
            text = raw.decode(encoding, 'surrogateescape')
        bom = text.startswith('\ufeff')
        converted = convert(text[1:] if bom else text, wrap)
        if bom:
            converted = '\ufeff' + converted
        if converted != text:
            with open(path, 'wb') as f:
                f.write(converted.encode(encoding, 'surrogatepass' if encoding == 'utf-8' else 'surrogateescape'))


if __name__ == '__main__':
    main(sys.argv[1:])
