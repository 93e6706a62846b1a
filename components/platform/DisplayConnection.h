#pragma once

#include <QString>

#include <memory>

class QApplication;

/// Makes the application object, which connects to the display. Where no display can
/// be opened (none is set, it refuses, or the platform named is unknown), prints one
/// line that says so and which it tried, and ends the process with exit code 1, in
/// place of the platform's abort.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

/// The line printed when no display can be opened, for the environment as it is.
QString NoDisplayMessage();
