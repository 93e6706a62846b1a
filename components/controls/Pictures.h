#pragma once

#include <QStringView>

/// The pictures compiled into the program, by name (the XPM files of
/// resources/imagelist without ".xpm"); nullptr for an unknown name. Held as XPM
/// data, so that reading one needs no image reader.
const char* const* FindPicture(QStringView name);
