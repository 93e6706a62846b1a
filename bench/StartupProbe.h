#pragma once

class QWidget;

/// For start-up measurements only (built into the benchmark's copy of the program,
/// never the shipped one): prints the wall clock (nanoseconds since the epoch) once
/// `window` has painted for the first time, and ends the program.
void InstallStartupProbe(QWidget* window);
