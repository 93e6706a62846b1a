// The button page: where Button1's image sits and how much room it keeps.

#include "MainForm.h"
#include "RadioItems.h"
#include "controls/buttons/TImageMargins.h"

namespace {

// The items run Left, Right, Bottom, Top, Center while TImageAlignment runs left,
// right, top, bottom, centre: by position, Bottom and Top would swap.
constexpr TRadioItem<TImageAlignment> ImageAlignmentItems[] = {
    {"Left", iaLeft},
    {"Right", iaRight},
    {"Bottom", iaBottom},
    {"Top", iaTop},
    {"Center", iaCenter},
};

} // namespace

void TForm81::RadioGroup4Click(TObject* /*Sender*/)
{
    if (const auto alignment = SelectedItemValue(ImageAlignmentItems, *RadioGroup4))
        Button1->SetImageAlignment(*alignment);
}

void TForm81::SpinEdit1Change(TObject* /*Sender*/)
{
    Button1->ImageMargins()->SetTop(SpinEdit1->Value());
    Button1->ImageMargins()->SetLeft(SpinEdit1->Value());
    Button1->ImageMargins()->SetBottom(SpinEdit1->Value());
    Button1->ImageMargins()->SetRight(SpinEdit1->Value());
}
