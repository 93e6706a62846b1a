#pragma once

#include "FormDecoding.h"
#include "FormNode.h"

/// Reads the text form of a definition:
///
///     object Name: TClass        // a record; children nest before its `end`
///       Path.To.Prop = value
///     end
///
/// Values: whole numbers (`-11`, `$1F`), strings in double quotes (`\"`, `\\`, `\n`,
/// `\t`, `\u{263A}` escapes; any other character stands for itself), identifiers,
/// `True`/`False`, sets `[a, b]`, lists of strings `("a", "b")`, collections
/// `<item A = 1 end item ... end>`, raw data `{0A1B ...}`. `//` starts a comment.
/// CR, LF and CRLF end a line. A value begins on the line of its `=`. Records and
/// collection items nest at most 200 deep; strings hold at most 65536 characters and
/// no NUL; names and property paths at most 255 characters.
/// Throws EParserError with the line and column of the first error; an error inside a
/// value names its component and property, as "Error reading A.Caption: ...".
TComponentNode ParseForm(QStringView text);
