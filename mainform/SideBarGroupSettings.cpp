// Handlers of the side bar's first panel: the settings that restyle every header.

#include "MainForm.h"
#include "RadioItems.h"

namespace {

// The items run Left, Center, Right while TAlignment runs left, right, centre.
constexpr TRadioItem<TAlignment> AlignmentItems[] = {
    {"Left", taLeftJustify},
    {"Center", taCenter},
    {"Right", taRightJustify},
};

// The items run opposite to TGradientDirection.
constexpr TRadioItem<TGradientDirection> GradientDirectionItems[] = {
    {"Vertical", gdVertical},
    {"Horizontal", gdHorizontal},
};

} // namespace

void TForm81::RadioGroup1Click(TObject* /*Sender*/)
{
    if (const auto alignment = SelectedItemValue(AlignmentItems, *RadioGroup1))
        CategoryPanelGroup1->SetChevronAlignment(*alignment);
}

void TForm81::RadioGroup2Click(TObject* /*Sender*/)
{
    if (const auto direction = SelectedItemValue(GradientDirectionItems, *RadioGroup2))
        CategoryPanelGroup1->SetGradientDirection(*direction);
}

void TForm81::RadioGroup3Click(TObject* /*Sender*/)
{
    if (const auto alignment = SelectedItemValue(AlignmentItems, *RadioGroup3))
        CategoryPanelGroup1->SetHeaderAlignment(*alignment);
}

void TForm81::SpinEdit2Change(TObject* /*Sender*/)
{
    if (SpinEdit2->Value() <= 0)
        return;
    CategoryPanelGroup1->SetHeaderHeight(SpinEdit2->Value());
}
