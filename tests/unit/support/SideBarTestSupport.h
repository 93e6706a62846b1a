#pragma once

// Helpers for tests of the real window's side bar.

#include "ControlTestSupport.h"
#include "mainform/MainForm.h"

#include <vector>

/// The side bar's panels in stack order.
inline std::vector<TCategoryPanel*> Stack(const TForm81& f)
{
    return {f.CategoryPanel4, f.CategoryPanel1, f.CategoryPanel2, f.CategoryPanel3, f.CategoryPanel5};
}

/// The panels' heights in stack order.
inline std::vector<int> Heights(const TForm81& f)
{
    std::vector<int> v;
    for (const TCategoryPanel* p : Stack(f))
        v.push_back(p->Height());
    return v;
}
