#pragma once

#include "FormDecoding.h"
#include "FormNode.h"

/// Reads the text form of a definition:
///
///     object Name: TClass         a record (or `inherited`, `inline`; `[n]` may follow
///       Path.To.Prop = value      the class); children nest before its `end`
///     end
///
/// Values: whole numbers (`-11`, `$1F`), numbers with a fraction or an exponent
/// (`1.5`, `2.5E-4`), strings (`'It''s'#13#10'next'`: quoted runs and `#n` UTF-16
/// codes written together, parts joined by `+` over lines), identifiers and
/// references (`Form1.Button1`), `True`/`False`, sets `[a, b]`, lists of any values
/// `('a' 'b')`, collections `<item A = 1 end item ... end>`, raw data `{0A1B ...}`
/// over lines. The older double-quoted strings with backslash escapes and `//`
/// comments read too. CR, LF and CRLF end a line. A value begins on the line of its
/// `=`, but for a string, list, set, collection or raw data, which may begin on the
/// next. Records, collection items and lists nest at most 200 deep; strings hold at
/// most 65536 characters and no NUL; lists at most 65536 values; names and property
/// paths at most 255 characters.
/// Throws EParserError with the line and column of the first error; an error inside a
/// value names its component and property, as "Error reading A.Caption: ...".
TComponentNode ParseForm(QStringView text);
