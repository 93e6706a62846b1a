#pragma once

#include "core/TypInfo.h"

#include <QByteArrayView>

/// The text of a definition stored as UTF-8 (a byte-order mark allowed). Throws
/// EParserError at the line and column of the first byte that is not UTF-8.
QString DecodeForm(QByteArrayView bytes);
