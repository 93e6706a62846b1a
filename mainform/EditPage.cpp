// The edit enhancements page: the mask of Edit3 is the first character of Edit4.

#include "MainForm.h"

void TForm81::Edit4Change(TObject* /*Sender*/)
{
    MaskEdit3WithEdit4();
}

void TForm81::MaskEdit3WithEdit4()
{
    // An emptied Edit4 leaves the mask as it is, so Edit3 stays masked.
    if (Edit4->Text().length() > 0)
        Edit3->SetPasswordChar(Edit4->Text().left(1));
}
