/*
 * Runs all the tests within one QApplication, after fonts and components are set up.
 */
#include "application/RegisterComponents.h"
#include "core/TFont.h"
#include "platform/FontConfiguration.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Must precede QApplication, which reads it when constructed; a non-empty value from the
    // caller wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LoadFontConfiguration();
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterComponents();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
