#pragma once

// What the harnesses that build the real window share: one offscreen application for
// the whole run, and the window given its definition as text.

#include "application/RegisterComponents.h"
#include "core/TFont.h"
#include "mainform/MainForm.h"

#include <QApplication>

/// The application of the run, made at the first input.
inline QApplication* FuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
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
