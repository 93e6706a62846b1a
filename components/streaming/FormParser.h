#pragma once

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
/// Throws EParserError with the line and column of the first error.
TComponentNode ParseForm(QStringView text);
