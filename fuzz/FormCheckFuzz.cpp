// Any bytes, checked as formcheck checks a file, every error reported: each error has
// its place, and for the program's own window the checker refuses exactly what the
// program's start-up refuses, naming the same place first.

#include "Definitions.h"
#include "FuzzWindow.h"
#include "streaming/FormParser.h"

#include <QApplication>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzApplication();
    const QByteArrayView bytes(data, qsizetype(size));
    const TDefinitionCheck check = CheckDefinition(bytes);
    static const QRegularExpression place(QStringLiteral("\\(line [1-9][0-9]*, column [1-9][0-9]*\\)"));
    for (const QString& e : check.Errors)
        if (!place.match(e).hasMatch())
            __builtin_trap(); // an error without its place

    QString text;
    try {
        text = DecodeForm(bytes);
    } catch (const EReadError&) {
        if (check.Errors.isEmpty())
            __builtin_trap();
        return 0;
    }
    bool forTheProgram = false;
    try {
        forTheProgram = SameName(ParseForm(text).ClassName, u"TForm81");
    } catch (const EReadError&) {
        return 0; // a reading error: the checker's first, as asserted above
    }
    if (!forTheProgram)
        return 0;
    auto* form = new TFuzzForm;
    try {
        form->LoadDefinition(text);
        if (!check.Errors.isEmpty())
            __builtin_trap(); // refused by the checker, built by the program
    } catch (const EReadError& e) {
        if (check.Errors.isEmpty() || !check.Errors.first().contains(QStringLiteral("(line %1, column %2)").arg(e.Line).arg(e.Column)))
            __builtin_trap(); // built by the checker's word, refused by the program
    } catch (const Exception&) {
        // FormCreate's own errors: the program reports them and goes on.
    }
    delete form;
    return 0;
}
