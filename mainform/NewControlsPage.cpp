// The new controls page: the buttoned edit's search and clear buttons, and the link.

#include "MainForm.h"
#include "application/TApplication.h"
#include "platform/Desktop.h"

void TForm81::ButtonedEdit2Change(TObject* /*Sender*/)
{
    ShowClearButtonWhileText();
}

void TForm81::ShowClearButtonWhileText()
{
    ButtonedEdit2->RightButton()->SetVisible(ButtonedEdit2->Text().length() > 0);
}

void TForm81::ButtonedEdit2LeftButtonClick(TObject* /*Sender*/)
{
    Desktop().MessageBox(this, Application ? Application->Title() : QString(), QStringLiteral("Left Button Clicked"),
                         TMsgDlgType::mtCustom);
}

void TForm81::ButtonedEdit2RightButtonClick(TObject* /*Sender*/)
{
    ButtonedEdit2->SetText(QString());
}

void TForm81::LinkLabel1LinkClick(TObject* /*Sender*/, const QString& Link, TSysLinkType /*LinkType*/)
{
    // The result is not looked at: a failure to open costs only the attempt.
    Desktop().OpenUrl(QUrl(Link));
}
