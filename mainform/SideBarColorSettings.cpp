// Handlers of the side bar's colour panel and of CategoryPanel2's own settings.

#include "MainForm.h"

void TForm81::ColorGrid1Click(TObject* /*Sender*/)
{
    CategoryPanelGroup1->SetGradientBaseColor(ColorGrid1->ForegroundCellColor());
    CategoryPanelGroup1->SetGradientColor(ColorGrid1->BackgroundCellColor());
}

void TForm81::ColorGrid2Click(TObject* /*Sender*/)
{
    CategoryPanelGroup1->SetChevronColor(ColorGrid2->ForegroundCellColor());
}

void TForm81::ColorGrid3Click(TObject* /*Sender*/)
{
    CategoryPanelGroup1->SetChevronHotColor(ColorGrid3->ForegroundCellColor());
}

void TForm81::ColorGrid4Change(TObject* /*Sender*/)
{
    CategoryPanel2->SetColor(ColorGrid4->ForegroundCellColor());
}

void TForm81::CheckBox1Click(TObject* /*Sender*/)
{
    // The house of ImageList1 in every state, or the chevron again.
    const int image = CheckBox1->Checked() ? 8 : -1;
    CategoryPanel2->SetCollapsedImageIndex(image);
    CategoryPanel2->SetCollapsedHotImageIndex(image);
    CategoryPanel2->SetCollapsedPressedImageIndex(image);
    CategoryPanel2->SetExpandedHotImageIndex(image);
    CategoryPanel2->SetExpandedImageIndex(image);
    CategoryPanel2->SetExpandedPressedImageIndex(image);
    CategoryPanel2->Repaint();
    CategoryPanelGroup1->Repaint();
}
