#pragma once

#include "core/TypInfo.h"

#include <QByteArrayView>

/// How the bytes of a definition were read.
enum class TFormEncoding { Utf8,
                           Windows1252 };

/// The text of a definition: UTF-8 where the bytes are UTF-8, and otherwise
/// Windows-1252, the form's traditional encoding. A byte-order mark declares UTF-8:
/// after one, a byte that is not UTF-8 throws EParserError at its line and column.
QString DecodeForm(QByteArrayView bytes);
/// As above, telling which encoding the bytes were read in.
QString DecodeForm(QByteArrayView bytes, TFormEncoding* encoding);
