// Any bytes, loaded as the definition of the real window (offscreen): it builds, or
// fails with an EReadError that has a place; then the window is shown and destroyed.

#include "application/RegisterComponents.h"
#include "core/TFont.h"
#include "mainform/MainForm.h"
#include "streaming/FormParser.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

namespace {

QApplication* App()
{
    static int argc = 1;
    static char name[] = "loader_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        InstallFontSubstitutes();
        RegisterComponents();
        return a;
    }();
    return app;
}

/// The real window, given its definition as text.
class TFuzzForm : public TForm81 {
public:
    TFuzzForm()
        : TForm81(nullptr, TNoDefinition{}) {}
    using TForm81::LoadDefinition;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    App();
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
