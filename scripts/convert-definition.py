#!/usr/bin/env python3
"""Rewrites definitions from the older double-quoted form into the text form the
reader reads now, in place: strings in single quotes with control characters as #n
codes, lists of strings one to a line, comment lines left out; with --wrap, strings
longer than a line broken into parts joined by "+", as definitions are written. Anything it cannot
read as that older form (a fuzzer's mutation, say) is copied as it stands, from the
first such place on.

    scripts/convert-definition.py [--wrap] FILE...
"""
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
    return ''.join(out)


def main(args):
    wrap = '--wrap' in args
    for path in (a for a in args if a != '--wrap'):
        with open(path, 'rb') as f:
            raw = f.read()
        try:
            text = raw.decode('utf-8')
        except UnicodeDecodeError:
            continue  # bytes that are no text of the older form
        bom = text.startswith('\ufeff')
        converted = convert(text[1:] if bom else text, wrap)
        if bom:
            converted = '\ufeff' + converted
        if converted != text:
            with open(path, 'wb') as f:
                f.write(converted.encode('utf-8', 'surrogatepass'))


if __name__ == '__main__':
    main(sys.argv[1:])
