#pragma once

class QWidget;

/// For start-up measurements only (built into the benchmark's copy of the program,
/// never the shipped one): prints the wall clock (nanoseconds since the epoch) once
/// `window` has painted for the first time, and ends the program. With
/// QT_FLOOR_QUIT_ON_SHOW set it ends at the first pass of the event loop instead.
void InstallStartupProbe(QWidget* window);
