#pragma once

/// Loads the system's font configuration (with the user's, which it includes) once,
/// before the application object exists, and makes it the one Qt's font database will
/// use. Reading it this way skips the second parse that fontconfig's own default
/// start-up does, about a third of a plain window's start-up cost. Where that fails, or
/// where there is no fontconfig, it leaves everything to Qt's own start-up.
void LoadFontConfiguration();
