// Any text, read as a spin edit's value: a number or nothing, never a crash or an overflow.

#include "controls/edits/TSpinEdit.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ParseSpinEditValue(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
