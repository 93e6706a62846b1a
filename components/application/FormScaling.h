#pragma once

class TWinControl;

/// Scales a window made for one resolution to the screen's: the window font keeps its
/// point size, and the text height measured in it gives the factor for the positions,
/// sizes and own fonts of every control, and for the window's client size.
class TFormScaling {
public:
    /// Factor by which a definition made for `storedTextHeight` at `storedPpi`
    /// is scaled on a screen of `ppi` where the text height is `textHeight`.
    static double ScaleFactor(int storedPpi, int storedTextHeight, int ppi, int textHeight);

    /// Scales `window`, whose definition holds for `storedPpi` and `storedTextHeight`,
    /// to a screen of `ppi`. Nothing changes at the stored resolution.
    static void ScaleToScreen(TWinControl& window, int storedPpi, int storedTextHeight, int ppi);

private:
    static void ScaleControls(TWinControl& window, double factor);
};
