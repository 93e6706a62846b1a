#pragma once

class QWidget;

/// For start-up measurements only (built into the benchmark's copy of the program,
/// never the shipped one): prints the wall clock (nanoseconds since the epoch) once
/// `window` has painted for the first time, and ends the program. With
/// QT_FLOOR_QUIT_ON_SHOW set it ends at the first pass of the event loop instead; with
/// STARTUP_PROBE_CLOSE set it asks the window manager to close the window after the
/// first paint, and the program ends the way it does when its user closes it. At the
/// first paint it also prints its resident memory ("rss-kib"); with STARTUP_PROBE_RESIZE=N
/// it then widens the window in N steps of 10 px and prints their CPU time ("resize-cpu-us").
void InstallStartupProbe(QWidget* window);
