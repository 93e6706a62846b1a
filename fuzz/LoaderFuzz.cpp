// Any bytes, loaded as the definition of the real window (offscreen): it builds, or
// fails with an EReadError that has a place; then the window is shown and destroyed.

#include "FuzzWindow.h"
#include "streaming/FormParser.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzApplication();
    auto* form = new TFuzzForm;
    try {
        form->LoadDefinition(DecodeForm(QByteArrayView(data, qsizetype(size))));
        form->show();
        QApplication::processEvents();
    } catch (const EReadError& e) {
        if (e.Line < 1 || e.Column < 1)
            __builtin_trap(); // every refusal has a place
    } catch (const Exception&) {
        // FormCreate's own errors: the program reports them and goes on.
    }
    delete form;
    return 0;
}
