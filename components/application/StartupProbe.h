#pragma once

class QWidget;

/// For start-up measurements: when SHOWCASE_STARTUP_PROBE is set, prints the wall
/// clock (nanoseconds since the epoch) once `window` has painted for the first
/// time, and ends the program. Does nothing otherwise.
void InstallStartupProbe(QWidget* window);
